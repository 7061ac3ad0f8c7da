// The grounds' weather and life, and the thermal view's hum. Each is a seamless loop.
#include <cmath>

#include "engine/synth/recipe_parts.h"

namespace orrin::synth {

namespace {
// The recipes make this much more than `length` and loopSeam() takes it off again. That works out
// only for loops of at least this length, since the overlap is capped at half the buffer.
constexpr float kSeam = 1.5f;  // seconds cross-faded over the loop point
}  // namespace

Samples forestRain(float length) {
    const float n = length + kSeam;
    Samples out = whiteNoise(n, 201);
    lowpass(out, 5000);
    highpass(out, 400);
    gain(out, 0.5f);
    Samples rumble = whiteNoise(n, 202);
    // Two passes, so that hardly any hiss is left over the low rumble.
    lowpass(rumble, 180), lowpass(rumble, 180);
    addAt(out, rumble, 0, 0.8f);
    addAt(out, shaker(21, n, 0.9f, 203, 0.25f), 0, 0.5f);
    // Heavier drops off the leaves: short bright ticks here and there.
    Dice dice(204);
    // Stopping 0.1 s early lets the last 0.04 s drip fit. A drip past the end would grow the
    // buffer and so lengthen the loop.
    for (float at = 0; at < n - 0.1f; at += dice.range(0.02f, 0.12f)) {
        // Seeded by the start time in milliseconds; the drips are at least 20 ms apart, so each
        // gets noise of its own.
        Samples drip = whiteNoise(0.04f, static_cast<std::uint32_t>(at * 1000));
        bandpass(drip, dice.range(2000, 5000), 6);
        strike(drip, 0.0005f, 0.006f);
        addAt(out, drip, at, dice.range(0.1f, 0.4f));
    }
    loopSeam(out, kSeam);
    return out;
}

Samples forestBirds(float length) {
    const float n = length + kSeam;
    Samples out = whiteNoise(n, 211);
    lowpass(out, 800);
    gain(out, 0.05f);
    Dice dice(212);
    // A call has at most five syllables, the last starting 0.36 s in, so a second's margin keeps
    // it inside the buffer.
    for (float at = 0.2f; at < n - 1; at += dice.range(0.5f, 2.2f)) {
        const float base = dice.range(2600, 4200);
        const int syllables = 2 + static_cast<int>(dice.range(0, 4));
        for (int k = 0; k < syllables; ++k) {
            Samples chirp = sineGlide(0.07f, base, base * dice.range(1.2f, 1.7f), 40, 0.03f);
            strike(chirp, 0.005f, 0.02f);
            addAt(out, chirp, at + 0.09f * static_cast<float>(k), dice.range(0.3f, 0.7f));
        }
    }
    // Crickets: a high tone pulsed thirty times a second, in trills.
    for (float at = 0.5f; at < n - 0.6f; at += dice.range(0.8f, 1.6f)) {
        Samples trill = sineGlide(0.45f, 4700, 4700);
        // Full depth takes the tone down to silence between pulses.
        tremolo(trill, 30, 1.0f);
        fade(trill, 0.05f, 0.1f);
        addAt(out, trill, at, 0.12f);
    }
    loopSeam(out, kSeam);
    return out;
}

Samples snowWind(float length) {
    const float n = length + kSeam;
    Samples body = whiteNoise(n, 221);
    Dice dice(222);
    std::vector<float> centres;
    // The sweep spreads its centres evenly over the buffer, so their number sets the pace: 13.5 s
    // gives 12 centres, one about every 1.23 s.
    for (float t = 0; t <= n; t += 1.2f) centres.push_back(dice.range(250, 900));
    sweptBandpass(body, centres, 1.5f);
    gusts(body, 1.6f, 0.7f, 223);
    Samples whistle = whiteNoise(n, 224);
    std::vector<float> high;
    for (float t = 0; t <= n; t += 2.0f) high.push_back(dice.range(900, 1600));
    sweptBandpass(whistle, high, 14);
    // A different period and seed from the body's, so that the whistle swells on its own.
    gusts(whistle, 2.3f, 0.9f, 225);
    addAt(body, whistle, 0, 0.35f);
    loopSeam(body, kSeam);
    return body;
}

Samples desertStorm(float length) {
    const float n = length + kSeam;
    Samples roar = whiteNoise(n, 231);
    lowpass(roar, 1800);
    Samples low = whiteNoise(n, 232);
    lowpass(low, 150), lowpass(low, 150);
    addAt(roar, low, 0, 1.5f);
    // Applied before the sand and hiss are added: the sand stays steady and the hiss gets gusts of
    // its own.
    gusts(roar, 1.1f, 0.8f, 233);
    Samples sand = shaker(6, n, 1.0f, 234, 0.15f);
    Samples hiss = whiteNoise(n, 235);
    highpass(hiss, 2000);
    gusts(hiss, 0.9f, 0.9f, 236);
    addAt(roar, sand, 0, 0.4f);
    addAt(roar, hiss, 0, 0.25f);
    loopSeam(roar, kSeam);
    return roar;
}

Samples thermalHum(float length) {
    constexpr float kSeamHum = 0.2f;
    // Two equal points hold the pitch still. Steady tones need only a short seam.
    Samples hum = sawContour(length + kSeamHum, {60, 60});
    lowpass(hum, 400);
    Samples whine = sineGlide(length + kSeamHum, 7800, 7800);
    addAt(hum, whine, 0, 0.04f);
    loopSeam(hum, kSeamHum);
    return hum;
}

}  // namespace orrin::synth
