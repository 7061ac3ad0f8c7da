#pragma once
// Small building blocks the sound recipes are written in: noise, tones and physical
// models from the Synthesis ToolKit, filtered, shaped and mixed as mono float buffers.
// The toolkit keeps its sample rate and a list of its filters process-wide: every
// recipe runs at kRate, and the kit makes and drops the toolkit's filters under one
// lock, so recipes can run on several threads at once. White noise comes from a
// generator of the clip's own (the toolkit's draws on the C library's shared rand()),
// so a clip comes out the same however many are made at once; the shaker models still
// draw their grains from rand().
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orrin::synth {

inline constexpr int kRate = 44100;
using Samples = std::vector<float>;

// Making a clip can be called off from another thread: while a CancelScope is alive on
// a thread, the kit's calls on it throw Cancelled once `*stop` reads true.
struct Cancelled {};
class CancelScope {
public:
    explicit CancelScope(const std::atomic<bool>* stop);
    ~CancelScope();
    CancelScope(const CancelScope&) = delete;
    CancelScope& operator=(const CancelScope&) = delete;
};

std::size_t frameCount(float seconds);
float secondsOf(std::size_t frame);
// Sets the toolkit's rate; call before any recipe runs.
void prepareToolkit();

// ---- sources
Samples silence(float seconds);
Samples whiteNoise(float seconds, std::uint32_t seed);
// A physical model of shaken or struck objects (PhISEM): `type` as the toolkit numbers
// them (Crunch 9, Big Rocks 10, Little Rocks 11, Water Drops 21, Sticks 8, Sand Paper 6...).
// With `every` > 0 the objects are shaken again at random gaps of up to twice that.
Samples shaker(int type, float seconds, float energy, std::uint32_t seed, float every = 0);
// A band-limited sawtooth whose pitch moves through `contour` (Hz, spread evenly over
// the buffer, exponential between the points).
Samples sawContour(float seconds, const std::vector<float>& contour);
// A sine gliding from `from` to `to` Hz, optional vibrato (rate Hz, depth as a ratio).
Samples sineGlide(float seconds, float from, float to, float vibratoRate = 0, float vibratoDepth = 0);
// A plucked string (Karplus-Strong) at `frequency`.
Samples pluck(float seconds, float frequency, float amplitude);

// ---- filters (in place)
void lowpass(Samples& s, float cutoff);
void highpass(Samples& s, float cutoff);
// Resonant band-pass: peak at `centre`, bandwidth centre / q.
void bandpass(Samples& s, float centre, float q);
// A band-pass whose centre moves along `centres` (Hz, spread evenly over the buffer).
void sweptBandpass(Samples& s, const std::vector<float>& centres, float q);
void reverb(Samples& s, float roomSize, float damping, float wet);

// ---- shapes and mixing
// Linear rise over `attack`, then exponential fall with time constant `decay`.
void strike(Samples& s, float attack, float decay);
// Linear fades at both ends.
void fade(Samples& s, float in, float out);
// Multiplies by 1 - depth + depth * (0.5 + 0.5 sin(2 pi rate t + phase)).
void tremolo(Samples& s, float rate, float depth, float phase = 0);
// Multiplies by a smooth random gust curve (values 1-depth .. 1) that changes every `period` s.
void gusts(Samples& s, float period, float depth, std::uint32_t seed);
void gain(Samples& s, float g);
// Adds `what` into `into` starting at `at` seconds, growing `into` when needed.
void addAt(Samples& into, const Samples& what, float at, float g = 1);
// Makes the buffer loop without a seam: its last `overlap` seconds are cross-faded into
// its start and cut off.
void loopSeam(Samples& s, float overlap);
// Folds everything past `length` seconds back onto the start (a reverb tail of the
// loop's end rings on over its beginning), then cuts there.
void wrapTail(Samples& s, float length);
// Soft saturation that keeps |x| below `ceiling`.
void softClip(Samples& s, float ceiling);
float peak(const Samples& s);

// A small deterministic random source for placing events (chirps, drops, bounces).
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float uniform();  // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint32_t state_;
};

}  // namespace orrin::synth
