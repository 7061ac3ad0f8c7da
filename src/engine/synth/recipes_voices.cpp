// Animal voices: one source-filter model (a saw at the voice's pitch and breath noise,
// through two formants), shaped per kind of animal and per utterance.
#include <algorithm>
#include <array>
#include <cstring>

#include "engine/synth/recipe_parts.h"

namespace orrin::synth {

namespace {

// A new kind needs its own case in callOf(), or it is voiced as a Grunt.
enum class Kind { Roar, Trumpet, Grunt, Bellow, Whinny, Howl, Yap };

// Species of one kind share everything but the pitch, which scales the kind's contour: a Lion's
// call peaks at 115 * 1.2 = 138 Hz, before the small shift animalVoice() adds.
struct Profile {
    const char* species;
    Kind kind;
    float pitch;  // Hz
};

// Species the game has; others are voiced by the last entry.
const Profile kProfiles[] = {
    {"Elephant", Kind::Trumpet, 330}, {"Rhinoceros", Kind::Grunt, 75}, {"Hippopotamus", Kind::Grunt, 62},
    {"Lion", Kind::Roar, 115},        {"Bear", Kind::Roar, 90},        {"Gorilla", Kind::Roar, 105},
    {"Deer", Kind::Bellow, 420},      {"Stag", Kind::Bellow, 170},     {"Zebra", Kind::Whinny, 480},
    {"Wolf", Kind::Howl, 430},        {"Fox", Kind::Yap, 720},         {"Boar", Kind::Grunt, 115},
    {"Pig", Kind::Grunt, 180},        {"Animal", Kind::Grunt, 140},
};

// Describes one utterance and how often it is repeated. A Grunt call of three times 0.4 s with
// gaps of 0.2 s takes 1.6 s.
struct Shape {
    float seconds;
    std::array<float, 4> contour;  // times the voice's pitch
    float breath;                  // 0 voiced .. 1 all breath
    float f1, f2;                  // formants, Hz
    float rattle, rattleDepth;     // amplitude flutter
    float attack, decay;           // the envelope's rise and fall (time constant)
    float grit;                    // saturation 0..1
    int repeats;
    float gap;                     // between repeats, s
};

Shape callOf(Kind kind) {
    switch (kind) {
        case Kind::Roar: return {1.6f, {0.8f, 1.2f, 1.0f, 0.6f}, 0.35f, 600, 1400, 18, 0.3f, 0.08f, 0.6f, 0.6f, 1, 0};
        case Kind::Trumpet: return {1.3f, {0.8f, 1.3f, 1.25f, 1.0f}, 0.15f, 1100, 2600, 0, 0, 0.05f, 0.5f, 0.7f, 1, 0};
        case Kind::Grunt: return {0.4f, {1.0f, 1.1f, 0.9f, 0.8f}, 0.5f, 400, 1000, 30, 0.5f, 0.02f, 0.15f, 0.4f, 3, 0.2f};
        case Kind::Bellow: return {1.1f, {0.9f, 1.2f, 1.1f, 0.7f}, 0.25f, 700, 1800, 0, 0, 0.1f, 0.45f, 0.2f, 1, 0};
        case Kind::Whinny: return {0.5f, {1.4f, 1.0f, 1.3f, 0.8f}, 0.3f, 900, 2200, 12, 0.4f, 0.02f, 0.25f, 0.2f, 2, 0.12f};
        case Kind::Howl: return {2.0f, {0.8f, 1.05f, 1.0f, 0.75f}, 0.1f, 800, 1200, 5, 0.1f, 0.3f, 0.8f, 0.0f, 1, 0};
        case Kind::Yap: return {0.16f, {1.2f, 1.0f, 0.9f, 0.8f}, 0.3f, 1200, 2800, 0, 0, 0.005f, 0.06f, 0.3f, 3, 0.14f};
    }
    // Reached only by a value outside the enum. Grunt has its own case, so the call goes just one
    // level deep.
    return callOf(Kind::Grunt);
}

// Starts from the kind's call and overrides only what the utterance changes. The formants are
// never touched, which keeps the animal recognisable.
Shape shapeOf(Kind kind, Utterance what, float length) {
    Shape s = callOf(kind);
    switch (what) {
        case Utterance::Call: break;
        case Utterance::Alarm:  // short, high, breathy: a snort or bark
            // A cap, not a fixed value: a Roar drops from 1.6 to 0.35 s, a Yap keeps its 0.16 s.
            s.seconds = std::min(0.35f, s.seconds);
            for (float& c : s.contour) c *= 1.4f;
            s.breath = std::min(1.0f, s.breath + 0.3f);
            s.attack = 0.005f, s.decay = 0.1f, s.repeats = std::min(s.repeats, 2), s.gap = 0.1f;
            break;
        case Utterance::Death:
            s.seconds = length * 0.9f;
            s.contour = {s.contour[0], s.contour[1] * 0.9f, 0.7f, 0.45f};
            s.breath = std::min(1.0f, s.breath + 0.25f);
            s.rattle = 7, s.rattleDepth = 0.5f, s.decay = length * 0.3f, s.repeats = 1;
            break;
        case Utterance::Growl:
            // The additional 0.4 s is what animalVoice() cross-fades away to close the loop; both
            // places must use the same figure.
            s.seconds = length + 0.4f;
            s.contour = {0.5f, 0.55f, 0.5f, 0.5f};
            s.breath = std::max(0.45f, s.breath);
            // A decay of 100 s is practically level over a clip, so the two ends of the loop match
            // in loudness.
            s.rattle = 23, s.rattleDepth = 0.6f, s.grit = 0.8f, s.attack = 0.1f, s.decay = 100, s.repeats = 1;
            break;
        case Utterance::Attack:
            s.seconds = std::min(length, 0.6f);
            s.contour = {0.8f, 1.15f, 1.0f, 0.7f};
            s.grit = 1, s.attack = 0.01f, s.decay = 0.25f, s.repeats = 1;
            break;
    }
    return s;
}

Samples utter(const Shape& sh, float pitch, std::uint32_t seed) {
    std::vector<float> contour;
    // sawContour() takes ratios between neighbouring points, so they must stay above zero. The
    // floor is a guard: the lowest the table reaches is about 29 Hz, in the Hippopotamus's death.
    for (float c : sh.contour) contour.push_back(std::max(20.0f, c * pitch));
    Samples voiced = sawContour(sh.seconds, contour);
    Samples breath = whiteNoise(sh.seconds, seed);
    Samples src(voiced.size());
    // `breath` trades one source for the other: at 0.5 the mix is half the saw and 0.3 of the
    // noise.
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = (1 - sh.breath) * voiced[i] + sh.breath * 0.6f * breath[i];
    // Each formant filters its own copy. One after the other, they would leave only what both
    // bands let through.
    Samples a = src, b = src;
    bandpass(a, sh.f1, 4);
    bandpass(b, sh.f2, 5);
    // A little of the unfiltered source is kept, so that sound outside the two bands is not lost.
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = a[i] + 0.6f * b[i] + 0.15f * src[i];
    if (sh.rattle > 0) tremolo(src, sh.rattle, sh.rattleDepth);
    strike(src, sh.attack, sh.decay);
    // The exponential fall never quite reaches zero; this brings the end to silence.
    fade(src, 0, std::min(0.15f, sh.seconds * 0.3f));
    if (sh.grit > 0) {
        const float drive = 1 + 6 * sh.grit;
        // The signal is scaled to a known peak first, so `grit` saturates equally whatever the
        // filters left over: 0.6 gives a drive of 4.6. The floor avoids dividing by zero on
        // silence. With no grit the level stays as it is.
        float p = std::max(1e-6f, peak(src));
        gain(src, drive / p);
        softClip(src, 1);
    }
    return src;
}

}  // namespace

Samples animalVoice(float length, const std::string& species, Utterance what) {
    // The last entry is the fallback, so it must stay last. Only an exact match of the whole name
    // replaces it.
    const Profile* profile = &kProfiles[std::size(kProfiles) - 1];
    for (const Profile& p : kProfiles)
        if (species == p.species) profile = &p;
    const Shape sh = shapeOf(profile->kind, what, length);
    // Built from fixed values, so a voice comes out with the same breath noise each time. Names of
    // equal length share a seed; pitch and kind still tell them apart.
    const std::uint32_t seed = static_cast<std::uint32_t>(std::strlen(profile->species) * 31 + static_cast<int>(what));
    Samples out = silence(length);
    float at = 0;
    for (int n = 0; n < sh.repeats; ++n) {
        // The pitch alternates 4 % above and below: a Fox at 720 Hz yaps at about 749, 691 and 749
        // Hz.
        const float wobble = 1 + 0.04f * static_cast<float>(n % 2 ? -1 : 1);
        addAt(out, utter(sh, profile->pitch * wobble, seed + static_cast<std::uint32_t>(n)), at, n == 0 ? 1.0f : 0.85f);
        at += sh.seconds + sh.gap;
    }
    if (what == Utterance::Growl) {
        // Fixes the buffer at exactly 0.4 s over, so that the seam leaves `length`.
        out.resize(frameCount(length + 0.4f), 0.0f);
        loopSeam(out, 0.4f);
    }
    return out;
}

}  // namespace orrin::synth
