#pragma once
// Loudness after EBU R128 (libebur128): integrated loudness in LUFS and true peak in
// dBTP of a mono clip, and matching a clip to a loudness target under a peak ceiling.
#include <vector>

namespace orrin::synth {

struct Loudness {
    double integrated = -1e9;  // LUFS; -1e9 for silence
    double truePeak = -1e9;    // dBTP
};

// A clip shorter than one 400 ms gating block is measured as one block holding it.
Loudness measureLoudness(const std::vector<float>& samples, int rate);

// Scales `samples` to `targetLufs` and keeps the true peak under `ceilingDbtp`: where
// the gain alone would push the peak over, a soft limiter takes the peaks down and the
// gain is found again (the loudness lands within a few tenths of a LU).
void matchLoudness(std::vector<float>& samples, int rate, double targetLufs, double ceilingDbtp);

}  // namespace orrin::synth
