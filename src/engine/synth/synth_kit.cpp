/*
 * Generates and shapes the buffers of samples that the recipes are built from. Generators return a
 * new buffer sized by frameCount(); shapers such as lowpass() and strike() work in place, and
 * addAt() layers one buffer into another. loopSeam() and wrapTail() come last in a looped sound,
 * because they cut it to its final length. The toolkit's sample rate is shared by the whole
 * process, so prepareToolkit() has to run before sounds are made. A CancelScope lets its thread
 * abandon a sound halfway, by an exception thrown from frameCount() or reverb().
 */
#include "engine/synth/synth_kit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include <stk/BiQuad.h>
#include <stk/BlitSaw.h>
#include <stk/FreeVerb.h>
#include <stk/OnePole.h>
#include <stk/Plucked.h>
#include <stk/Shakers.h>
#include <stk/SineWave.h>

namespace orrin::synth {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// The toolkit's filters enter and leave a process-wide list as they are made and
// dropped: that happens under this lock.
std::mutex& toolkitLock() {
    static std::mutex lock;
    return lock;
}
struct LockedDelete {
    template <class T>
    void operator()(T* p) const {
        std::lock_guard hold(toolkitLock());
        delete p;
    }
};
// Only making and dropping are locked, not ticking, so an object must stay with one thread. The
// mutex is not recursive: nothing may be made or dropped this way while it is held.
template <class T, class... Args>
std::unique_ptr<T, LockedDelete> makeLocked(Args&&... args) {
    std::lock_guard hold(toolkitLock());
    return std::unique_ptr<T, LockedDelete>(new T(std::forward<Args>(args)...));
}

// The toolkit's Shakers picks its instrument from a note given as a frequency.
stk::StkFloat shakerNote(int type) { return 220.0 * std::pow(2.0, (type - 57) / 12.0); }
}  // namespace

namespace {
// One pointer per thread, so that calling off one thread's work leaves the others running.
thread_local const std::atomic<bool>* tCancel = nullptr;
void checkCancelled() {
    // Relaxed order is enough: the flag is only polled, and no other data is read on the strength
    // of it.
    if (tCancel && tCancel->load(std::memory_order_relaxed)) throw Cancelled{};
}
}  // namespace

// Keeps only the pointer, so the flag must outlive the scope. Leaving a scope clears it instead of
// restoring an earlier one, so scopes are not to be nested on a thread.
CancelScope::CancelScope(const std::atomic<bool>* stop) { tCancel = stop; }
CancelScope::~CancelScope() { tCancel = nullptr; }

// Every generator and most shapes ask for a length first: that is where a call-off is seen.
std::size_t frameCount(float seconds) {
    checkCancelled();
    // Rounds to the nearest frame; a negative time counts as zero.
    return static_cast<std::size_t>(std::max(0.0f, seconds) * kRate + 0.5f); }
float secondsOf(std::size_t frame) { return static_cast<float>(frame) / kRate; }

void prepareToolkit() {
    if (stk::Stk::sampleRate() != kRate) stk::Stk::setSampleRate(kRate);
    stk::Stk::showWarnings(false);
}

Samples silence(float seconds) { return Samples(frameCount(seconds), 0.0f); }

Samples whiteNoise(float seconds, std::uint32_t seed) {
    Dice dice(seed);
    Samples s(frameCount(seconds));
    for (float& v : s) v = 2 * dice.uniform() - 1;
    return s;
}

Samples shaker(int type, float seconds, float energy, std::uint32_t seed, float every) {
    std::srand(seed + 1);  // the model draws its collisions from rand()
    auto held = makeLocked<stk::Shakers>(type);
    stk::Shakers& model = *held;
    model.noteOn(shakerNote(type), energy);
    Dice dice(seed);
    // With `every` above zero the model is struck again at random. For 0.25 the first time falls
    // within 0.5 s, and later gaps run from 0.05 to 0.5 s.
    std::size_t next = every > 0 ? frameCount(dice.range(0, 2 * every)) : 0;
    Samples s(frameCount(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (every > 0 && i == next) {
            model.noteOn(shakerNote(type), energy * dice.range(0.5f, 1.0f));
            // At least one frame ahead: `next` equal to `i` would never be met again and the
            // strikes would end.
            next = i + std::max<std::size_t>(1, frameCount(dice.range(0.2f, 2.0f) * every));
        }
        s[i] = static_cast<float>(model.tick());
    }
    return s;
}

Samples sawContour(float seconds, const std::vector<float>& contour) {
    Samples s(frameCount(seconds));
    if (contour.empty()) return s;
    stk::BlitSaw saw(contour.front());
    // At least 1, so that a contour of a single point simply holds its pitch.
    const float spans = static_cast<float>(std::max<std::size_t>(1, contour.size() - 1));
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The pitch is updated every 64 frames, which saves a pow() on each sample.
        if (i % 64 == 0) {
            const float at = static_cast<float>(i) / static_cast<float>(s.size()) * spans;
            const std::size_t k = std::min(contour.size() - 1, static_cast<std::size_t>(at));
            const std::size_t next = std::min(contour.size() - 1, k + 1);
            // Moves by equal ratios, as pitch is heard: halfway from 100 to 200 Hz is 141 Hz.
            // Every point must therefore be above zero.
            saw.setFrequency(contour[k] * std::pow(contour[next] / contour[k], at - static_cast<float>(k)));
        }
        s[i] = static_cast<float>(saw.tick());
    }
    return s;
}

Samples sineGlide(float seconds, float from, float to, float vibratoRate, float vibratoDepth) {
    stk::SineWave sine;
    Samples s(frameCount(seconds));
    const float n = static_cast<float>(std::max<std::size_t>(1, s.size()));
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i % 16 == 0) {
            const float t = secondsOf(i);
            const float vibrato = 1 + vibratoDepth * std::sin(kTwoPi * vibratoRate * t);
            // The glide also goes by ratio, so neither end may be zero; the vibrato multiplies it
            // and so sways equally at any pitch.
            sine.setFrequency(from * std::pow(to / from, static_cast<float>(i) / n) * vibrato);
        }
        s[i] = static_cast<float>(sine.tick());
    }
    return s;
}

Samples pluck(float seconds, float frequency, float amplitude) {
    // The lowest frequency given here sizes the string's delay line, so it has to lie below the
    // note played.
    stk::Plucked string(std::min(50.0f, frequency * 0.5f));
    string.noteOn(frequency, amplitude);
    Samples s(frameCount(seconds));
    for (float& v : s) v = static_cast<float>(string.tick());
    return s;
}

void lowpass(Samples& s, float cutoff) {
    stk::OnePole filter;
    filter.setPole(std::exp(-kTwoPi * cutoff / kRate));  // the toolkit keeps its gain at DC at 1
    for (float& v : s) v = static_cast<float>(filter.tick(v));
}

void highpass(Samples& s, float cutoff) {
    // lowpass() works in place, so it gets a copy; subtracting that leaves what lies above the
    // cutoff.
    Samples low = s;
    lowpass(low, cutoff);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}

void bandpass(Samples& s, float centre, float q) {
    auto held = makeLocked<stk::BiQuad>();
    stk::BiQuad& filter = *held;
    // The bandwidth is centre / q: 1000 Hz at a q of 4 gives 250 Hz. A narrower band moves the
    // radius closer to 1, and the filter rings longer.
    const float radius = std::exp(-3.14159265f * (centre / std::max(0.1f, q)) / kRate);
    // `true` normalises the peak gain to 1, so q changes the width and not the level at the
    // centre.
    filter.setResonance(centre, radius, true);
    for (float& v : s) v = static_cast<float>(filter.tick(v));
}

void sweptBandpass(Samples& s, const std::vector<float>& centres, float q) {
    if (centres.empty() || s.empty()) return;
    auto held = makeLocked<stk::BiQuad>();
    stk::BiQuad& filter = *held;
    const float spans = static_cast<float>(std::max<std::size_t>(1, centres.size() - 1));
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i % 32 == 0) {
            const float at = static_cast<float>(i) / static_cast<float>(s.size()) * spans;
            const std::size_t k = std::min(centres.size() - 1, static_cast<std::size_t>(at));
            const std::size_t next = std::min(centres.size() - 1, k + 1);
            // Linear in Hz, unlike the pitch glides: halfway from 900 to 1600 is 1250. The filter
            // keeps its state between updates, so the band moves without restarting.
            const float f = centres[k] + (centres[next] - centres[k]) * (at - static_cast<float>(k));
            filter.setResonance(f, std::exp(-3.14159265f * (f / q) / kRate), true);
        }
        s[i] = static_cast<float>(filter.tick(s[i]));
    }
}

void reverb(Samples& s, float roomSize, float damping, float wet) {
    // No length is asked for here, so this slow step checks for itself.
    checkCancelled();
    stk::FreeVerb verb;
    verb.setRoomSize(roomSize);
    verb.setDamping(damping);
    verb.setEffectMix(wet);
    for (float& v : s) {
        // The sample feeds both channels, and their average is written back as one.
        verb.tick(v, v);
        v = static_cast<float>(0.5 * (verb.lastOut(0) + verb.lastOut(1)));
    }
}

void strike(Samples& s, float attack, float decay) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = secondsOf(i);
        // After the attack the level falls to 37 % in each `decay`. An attack of 0 never takes the
        // first branch, so nothing is divided by zero.
        s[i] *= t < attack ? t / attack : std::exp(-(t - attack) / decay);
    }
}

void fade(Samples& s, float in, float out) {
    const std::size_t a = std::min(s.size(), frameCount(in)), b = std::min(s.size(), frameCount(out));
    // The outermost sample at either end becomes exactly zero. Ramps longer than the buffer are
    // cut to it, and where both overlap they multiply.
    for (std::size_t i = 0; i < a; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(a);
    for (std::size_t i = 0; i < b; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(b);
}

void tremolo(Samples& s, float rate, float depth, float phase) {
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] *= 1 - depth + depth * (0.5f + 0.5f * std::sin(kTwoPi * rate * secondsOf(i) + phase));
}

void gusts(Samples& s, float period, float depth, std::uint32_t seed) {
    Dice dice(seed);
    const std::size_t step = std::max<std::size_t>(1, frameCount(period));
    float from = dice.uniform(), to = dice.uniform();
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The old target becomes the new start, so the level does not jump; the smoothing below
        // also flattens its slope at each turn.
        if (i % step == 0 && i > 0) from = to, to = dice.uniform();
        const float x = static_cast<float>(i % step) / static_cast<float>(step);
        const float smooth = x * x * (3 - 2 * x);
        s[i] *= 1 - depth + depth * (from + (to - from) * smooth);
    }
}

void gain(Samples& s, float g) {
    for (float& v : s) v *= g;
}

void addAt(Samples& into, const Samples& what, float at, float g) {
    const std::size_t start = frameCount(at);
    // Grows to fit instead of cutting off, so a late or long layer lengthens the sound.
    if (into.size() < start + what.size()) into.resize(start + what.size(), 0.0f);
    for (std::size_t i = 0; i < what.size(); ++i) into[start + i] += g * what[i];
}

void loopSeam(Samples& s, float overlap) {
    const std::size_t n = std::min(s.size() / 2, frameCount(overlap));
    if (n == 0) return;
    const std::size_t keep = s.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(n);  // equal power
        // The first frame is purely s[keep], which follows the last one kept, s[keep - 1], so the
        // jump back to the start is continuous. The head then takes over as the tail fades.
        s[i] = s[i] * std::sin(w * kTwoPi / 4) + s[keep + i] * std::cos(w * kTwoPi / 4);
    }
    // The result is shorter by the overlap; callers make the sound that much longer beforehand.
    s.resize(keep);
}

void wrapTail(Samples& s, float length) {
    const std::size_t n = frameCount(length);
    if (n == 0 || s.size() <= n) {
        s.resize(n, 0.0f);
        return;
    }
    // The modulo lets a tail longer than the loop go round several times.
    for (std::size_t i = n; i < s.size(); ++i) s[i % n] += s[i];
    s.resize(n);
}

void softClip(Samples& s, float ceiling) {
    // Quiet samples pass almost unchanged, and loud ones bend towards the ceiling without going
    // past it.
    for (float& v : s) v = ceiling * std::tanh(v / ceiling);
}

float peak(const Samples& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

float Dice::uniform() {
    state_ = state_ * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result can be 0 but
    // never reaches 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

}  // namespace orrin::synth
