/*
 * Measures a mono clip with libebur128 and brings it to a loudness target under a peak ceiling.
 * measure() does the metering for both public functions. matchLoudness() alternates gain and
 * limiter, then settles the true peak with one last gain.
 */
#include "engine/synth/loudness.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <ebur128.h>

namespace orrin::synth {

namespace {
struct StateDeleter {
    void operator()(ebur128_state* s) const { ebur128_destroy(&s); }
};

double toDb(double linear) { return linear > 0 ? 20 * std::log10(linear) : -1e9; }

Loudness measure(const std::vector<float>& samples, int rate, int mode) {
    Loudness out;
    std::unique_ptr<ebur128_state, StateDeleter> st(ebur128_init(1, static_cast<unsigned long>(rate), mode));
    if (!st || samples.empty()) return out;
    ebur128_add_frames_float(st.get(), samples.data(), samples.size());
    // 400 ms in frames, 19200 at a rate of 48000. Without a full block the library has no finite
    // loudness to report, and a short clip would pass for silence.
    const std::size_t block = static_cast<std::size_t>(rate) * 4 / 10;
    if (samples.size() < block) {
        const std::vector<float> pad(block - samples.size(), 0.0f);
        ebur128_add_frames_float(st.get(), pad.data(), pad.size());
    }
    double lufs = 0;
    if (ebur128_loudness_global(st.get(), &lufs) == EBUR128_SUCCESS && std::isfinite(lufs)) out.integrated = lufs;
    double tp = 0;
    // The true-peak mode shares a bit with the integrated mode, so the whole mask is compared; a
    // nonzero test would also match integrated alone.
    if ((mode & EBUR128_MODE_TRUE_PEAK) == EBUR128_MODE_TRUE_PEAK && ebur128_true_peak(st.get(), 0, &tp) == EBUR128_SUCCESS)
        out.truePeak = toDb(tp);
    return out;
}

void scale(std::vector<float>& s, double db) {
    const float g = static_cast<float>(std::pow(10.0, db / 20));
    for (float& v : s) v *= g;
}
}  // namespace

Loudness measureLoudness(const std::vector<float>& samples, int rate) {
    return measure(samples, rate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
}

void matchLoudness(std::vector<float>& samples, int rate, double targetLufs, double ceilingDbtp) {
    // Inter-sample peaks sit a little above the sample peaks: the limiter aims below the
    // ceiling by this much.
    constexpr double kHeadroom = 0.6;
    const float ceiling = static_cast<float>(std::pow(10.0, (ceilingDbtp - kHeadroom) / 20));
    for (int round = 0; round < 6; ++round) {
        const Loudness now = measure(samples, rate, EBUR128_MODE_I);
        if (now.integrated <= -1e8) return;  // silence stays silence
        scale(samples, targetLufs - now.integrated);
        float peak = 0;
        for (float v : samples) peak = std::max(peak, std::fabs(v));
        if (peak <= ceiling) break;
        // Bends the peaks below the ceiling: with a ceiling of 0.832, a sample of 1.0 becomes
        // about 0.694. That also lowers the loudness, so the next round measures again.
        for (float& v : samples) v = ceiling * std::tanh(v / ceiling);
    }
    // The last word is the ceiling's: whatever the limiter left over it is scaled down.
    const Loudness final = measureLoudness(samples, rate);
    if (final.truePeak > ceilingDbtp - 0.2) scale(samples, ceilingDbtp - 0.2 - final.truePeak);
}

}  // namespace orrin::synth
