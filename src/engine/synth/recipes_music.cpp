// Interface sounds, the result stings and the music.
#include <cmath>

#include "engine/synth/recipe_parts.h"

namespace orrin::synth {

namespace {

// Twelve semitones double the frequency, counted from 440 Hz at number 69: note(57) is 440 * 2^-1
// = 220 Hz.
float note(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// Two steady sines share one envelope, so the overtone dies away with the main tone. Its ratio of
// 2.76 is not a whole number, which makes the result ring like metal rather than like a string.
Samples bell(float seconds, float frequency, float decay) {
    Samples s = sineGlide(seconds, frequency, frequency);
    Samples upper = sineGlide(seconds, frequency * 2.76f, frequency * 2.76f);
    addAt(s, upper, 0, 0.3f);
    strike(s, 0.002f, decay);
    return s;
}

// A chord held by low-passed saws with a slow rise and fall.
Samples pad(float seconds, const std::vector<int>& notes, float cutoff) {
    Samples out = silence(seconds);
    for (int n : notes) {
        // The contour drifts up by 0.3 % over the whole pad, about 5 cents (220 Hz ends at
        // 220.66), so the held note is not quite static.
        Samples v = sawContour(seconds, {note(n), note(n) * 1.003f});
        addAt(out, v, 0, 0.3f);
    }
    // One pass falls by only 6 dB per octave; the second doubles the slope.
    lowpass(out, cutoff), lowpass(out, cutoff);
    fade(out, seconds * 0.25f, seconds * 0.35f);
    return out;
}

}  // namespace

Samples click(float length) {
    Samples out = silence(length);
    for (float f : {1800.0f, 3400.0f}) {
        // Both passes use the same seed, so the two resonances are excited by the same noise and
        // are heard as one click.
        Samples k = whiteNoise(0.06f, 301);
        bandpass(k, f, 6);
        strike(k, 0.0005f, 0.008f);
        addAt(out, k, 0, 1.0f);
    }
    return out;
}

Samples coin(float length) {
    Samples out = silence(length);
    addAt(out, bell(0.1f, note(83), 0.05f), 0, 0.8f);
    // The second note enters before the first has ended, and is shortened by its start time so
    // that it stops exactly at `length`.
    addAt(out, bell(length - 0.07f, note(88), 0.12f), 0.07f, 1.0f);
    return out;
}

Samples checkpoint(float length) {
    Samples out = silence(length);
    const int notes[] = {79, 83, 86};
    // Each bell is shortened by its own delay, so that all of them end together: for one second
    // they last 1.0, 0.9 and 0.8 s.
    for (int k = 0; k < 3; ++k) addAt(out, bell(length - 0.1f * k, note(notes[k]), 0.25f), 0.1f * k, 1.0f);
    return out;
}

Samples rewardBanner(float length) {
    Samples out = silence(length);
    const int notes[] = {76, 80, 83, 88};
    for (int k = 0; k < 4; ++k) addAt(out, pluck(length - 0.06f * k, note(notes[k]), 0.8f), 0.06f * k, 1.0f);
    Samples sparkle = whiteNoise(0.4f, 311);
    highpass(sparkle, 6000);
    strike(sparkle, 0.01f, 0.1f);
    addAt(out, sparkle, 0.2f, 0.3f);
    reverb(out, 0.6f, 0.5f, 0.25f);
    return out;
}

Samples successSting(float length) {
    Samples out = pad(length, {48, 55, 64, 67}, 1500);
    const int notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) addAt(out, pluck(length - 0.12f * k, note(notes[k]), 0.9f), 0.12f * k, 1.2f);
    reverb(out, 0.75f, 0.4f, 0.3f);
    // The plucks and the reverb still sound at the last frame, so the fade has to come after both
    // or the clip would stop with a click.
    fade(out, 0, 0.3f);
    return out;
}

Samples failureSting(float length) {
    Samples out = silence(length);
    // Both saws sink by the same ratio, about one semitone, so the fifth between them stays in
    // tune all the way down.
    Samples low = sawContour(length, {note(50), note(50) * 0.94f});
    Samples fifth = sawContour(length, {note(57), note(57) * 0.94f});
    addAt(low, fifth, 0, 0.7f);
    lowpass(low, 600), lowpass(low, 600);
    fade(low, 0.2f, length * 0.5f);
    addAt(out, low, 0, 0.6f);
    const int notes[] = {69, 65, 62};
    for (int k = 0; k < 3; ++k) addAt(out, pluck(length - 0.3f * k, note(notes[k]), 0.9f), 0.3f * k, 1.0f);
    reverb(out, 0.8f, 0.5f, 0.3f);
    fade(out, 0, 0.3f);
    return out;
}

Samples menuMusic(float length) {
    // Six chords over the loop; the reverb of the last rings on over the first.
    const std::vector<std::vector<int>> chords = {{57, 60, 64}, {53, 57, 60}, {48, 55, 64},
                                                  {55, 59, 62}, {57, 60, 64}, {52, 56, 59}};
    const float bar = length / static_cast<float>(chords.size());
    // reverb() adds no frames of its own; the extra three seconds give its tail room to ring
    // before it is folded back.
    Samples out = silence(length + 3);
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const float at = bar * static_cast<float>(c);
        addAt(out, pad(bar * 1.15f, chords[c], 900), at, 1.0f);
        addAt(out, pad(bar, {chords[c][0] - 12}, 300), at, 0.9f);
        for (int k = 0; k < 6; ++k) {
            // The first three steps play the chord, the next three repeat it an octave up: {57,
            // 60, 64} gives 57, 60, 64, 69, 72, 76.
            const int n = chords[c][static_cast<std::size_t>(k % 3)] + (k >= 3 ? 12 : 0);
            addAt(out, pluck(0.8f, note(n), 0.5f), at + bar * static_cast<float>(k) / 6, 0.5f);
        }
    }
    reverb(out, 0.8f, 0.5f, 0.3f);
    // This must follow the reverb: folding first would cut away the space the tail rings in.
    wrapTail(out, length);
    return out;
}

Samples briefingMusic(float length) {
    Samples out = silence(length + 3);
    addAt(out, pad(length + 1, {38, 45, 50}, 350), 0, 1.4f);
    const float beat = 0.8f;
    // The beat carries on evenly across the loop point only when `length` is a whole number of
    // beats.
    for (float at = 0; at < length; at += beat) {
        Samples drum = sineGlide(0.5f, 85, 48);
        strike(drum, 0.003f, 0.12f);
        addAt(out, drum, at, 0.9f);
    }
    const int motif[] = {74, 77, 76, 69, 74, 72};
    // The notes lie 2.5 beats, or 2 s, apart: the first at 1.6 s, the last at 11.6 s.
    for (int k = 0; k < 6; ++k) addAt(out, pluck(2.0f, note(motif[k]), 0.6f), beat * (2 + 2.5f * static_cast<float>(k)), 0.5f);
    tremolo(out, 0.25f, 0.2f);
    reverb(out, 0.85f, 0.5f, 0.35f);
    wrapTail(out, length);
    return out;
}

}  // namespace orrin::synth
