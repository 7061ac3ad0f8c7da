// The rifle, its bullet and what the bullet strikes.
#include <cmath>

#include "engine/synth/recipe_parts.h"

namespace orrin::synth {

namespace {

// A burst of `seconds` of noise, band-shaped and struck.
Samples burst(float seconds, std::uint32_t seed, float lowCut, float highCut, float attack, float decay) {
    Samples s = whiteNoise(seconds, seed);
    // A cut of 0 switches that filter off. The upper cut is applied twice for a steeper slope than
    // the single pass of the lower one.
    if (highCut > 0) lowpass(s, highCut), lowpass(s, highCut);
    if (lowCut > 0) highpass(s, lowCut);
    strike(s, attack, decay);
    return s;
}

// A metallic tick: noise through a narrow resonance.
Samples tick(float centre, float q, float decay, std::uint32_t seed) {
    // Eight time constants bring the level down to about 0.0003, so the end of the noise can be
    // cut without a click.
    Samples s = whiteNoise(decay * 8, seed);
    bandpass(s, centre, q);
    strike(s, 0.0003f, decay);
    return s;
}

// Noise in a moving band, with no struck onset: it rises over the first 30 %, holds, and falls
// over the last 30 %, which is heard as a scrape.
Samples slide(float seconds, float from, float to, std::uint32_t seed) {
    Samples s = whiteNoise(seconds, seed);
    sweptBandpass(s, {from, to}, 4);
    fade(s, seconds * 0.3f, seconds * 0.3f);
    return s;
}

// The glide spans all of `seconds`, but the envelope usually dies much sooner, so mostly the start
// of it is heard. From 110 to 42 Hz over 0.6 s with a decay of 0.06 s, the pitch is still about
// 100 Hz after one time constant.
Samples thump(float seconds, float from, float to, float decay) {
    Samples s = sineGlide(seconds, from, to);
    strike(s, 0.002f, decay);
    return s;
}

}  // namespace

// A higher `c` makes the shot darker, deeper and longer. At 0 the blast is cut at 2600 Hz and
// decays in 0.05 s; at 3 it is cut at 1460 Hz and decays in 0.134 s. From 7 on the cut would be
// negative, which burst() takes as no filter at all.
Samples rifleShot(float length, int c) {
    const float k = static_cast<float>(c);
    Samples out = silence(length);
    addAt(out, burst(0.03f, 11, 2500, 0, 0.0004f, 0.004f), 0, 1.0f);                        // the crack
    addAt(out, burst(0.8f, 12, 0, 2600 - 380 * k, 0.001f, 0.05f + 0.028f * k), 0, 2.2f);   // the blast
    addAt(out, thump(0.6f, 110 - 14 * k, 42, 0.06f + 0.035f * k), 0, 0.8f + 0.25f * k);    // the thump
    reverb(out, 0.55f + 0.05f * k, 0.6f, 0.16f);  // open air: a short, faint room
    fade(out, 0, 0.08f);
    return out;
}

Samples rifleEcho(float length, int c) {
    const float k = static_cast<float>(c);
    Samples out = silence(length);
    // One blast is made and reused for each return; its 12 ms attack takes off the sharp edge of
    // the shot.
    const Samples blast = burst(0.7f, 21, 60, 900 - 90 * k, 0.012f, 0.09f + 0.03f * k);
    // The seed depends only on the class, so the spacing of the returns differs between classes
    // but is the same each time a clip is made.
    Dice dice(22 + static_cast<std::uint32_t>(c));
    // The valley returns the blast from several walls, each later and weaker.
    float at = 0.02f, g = 1;
    // The gains run 1, 0.72, 0.52, 0.37, 0.27, 0.19. The last return starts at 0.82 s at the
    // latest and lasts 0.7 s, so addAt() may grow the buffer beyond a short `length`.
    for (int n = 0; n < 6; ++n, g *= 0.72f) {
        addAt(out, blast, at, g);
        at += dice.range(0.07f, 0.16f);
    }
    reverb(out, 0.86f, 0.45f, 0.55f);
    fade(out, 0.005f, length * 0.4f);
    return out;
}

Samples killCamShot(float length) {
    Samples out = silence(length);
    addAt(out, burst(0.2f, 31, 1200, 0, 0.002f, 0.03f), 0, 0.6f);
    // This layer and the thump last 2 s, so the buffer is at least that long whatever `length`
    // says, and the closing fade counts back from the buffer's real end.
    addAt(out, burst(2.0f, 32, 0, 700, 0.01f, 0.35f), 0, 2.5f);
    addAt(out, thump(2.0f, 60, 28, 0.5f), 0, 1.4f);
    reverb(out, 0.92f, 0.5f, 0.45f);
    fade(out, 0, length * 0.3f);
    return out;
}

Samples boltUp(float length) {
    Samples out = silence(length);
    addAt(out, tick(3200, 8, 0.008f, 41), 0, 1);
    // Only 4 ms after the first tick, so the two fuse into one click with a brighter edge.
    addAt(out, tick(5100, 10, 0.005f, 42), 0.004f, 0.5f);
    addAt(out, slide(0.14f, 1500, 2800, 43), 0.03f, 0.5f);
    // Lands just as the slide ends, at 0.03 + 0.14 = 0.17 s: the bolt reaching its stop.
    addAt(out, tick(2400, 6, 0.01f, 44), 0.17f, 0.7f);
    return out;
}

Samples boltDown(float length) {
    Samples out = silence(length);
    // The sweep falls here, where boltUp() has it rise, and it comes before the main tick, not
    // after.
    addAt(out, slide(0.14f, 2800, 1400, 51), 0, 0.5f);
    addAt(out, tick(2200, 6, 0.012f, 52), 0.15f, 1.0f);
    addAt(out, tick(4200, 9, 0.006f, 53), 0.152f, 0.6f);
    addAt(out, tick(1700, 5, 0.01f, 54), 0.2f, 0.7f);
    return out;
}

Samples magazineOut(float length) {
    Samples out = silence(length);
    addAt(out, tick(1800, 5, 0.008f, 61), 0, 1.0f);
    Samples low = slide(0.2f, 700, 1100, 62);
    addAt(out, low, 0.03f, 0.6f);
    // The slide is over at 0.23 s; the short gap before this tick sets it apart as a separate
    // event.
    addAt(out, tick(1300, 4, 0.012f, 63), 0.26f, 0.8f);
    return out;
}

Samples magazineIn(float length) {
    Samples out = silence(length);
    addAt(out, slide(0.16f, 900, 1400, 71), 0, 0.5f);
    addAt(out, tick(1500, 4, 0.014f, 72), 0.18f, 1.0f);
    // Starts 2 ms after the lower tick, so the pair is heard as one seating click; the tick at
    // 0.23 s stands alone.
    addAt(out, tick(2900, 7, 0.008f, 73), 0.182f, 0.7f);
    addAt(out, tick(2100, 6, 0.01f, 74), 0.23f, 0.8f);
    return out;
}

Samples shellCase(float length) {
    Samples out = silence(length);
    // It flies a moment first, then bounces: each bounce strikes the case's resonances.
    const float bounces[][2] = {{0.30f, 1.0f}, {0.43f, 0.45f}, {0.52f, 0.25f}, {0.57f, 0.12f}};
    std::uint32_t seed = 81;
    for (const auto& b : bounces) {
        for (float f : {3900.0f, 6200.0f, 8700.0f}) {
            // The seed moves on for each ring, 81 to 92 in all, so no two bounces repeat the same
            // noise.
            Samples ring = whiteNoise(0.3f, seed++);
            // A q of 60 leaves a band only 65 Hz wide around 3900 Hz, so the noise comes out
            // almost as a pitch.
            bandpass(ring, f, 60);
            strike(ring, 0.0003f, 0.05f);
            addAt(out, ring, b[0], b[1]);
        }
    }
    return out;
}

Samples bulletFlyBy(float length) {
    Samples out = silence(length);
    addAt(out, burst(0.02f, 91, 1800, 0, 0.0002f, 0.002f), 0, 0.4f);  // the bow wave's snap
    Samples hiss = whiteNoise(length, 92);
    // The band falls from 5200 to 2600 Hz in the first half and on to 1400 Hz in the second, like
    // the pitch of something rushing past.
    sweptBandpass(hiss, {5200, 2600, 1400}, 2);
    strike(hiss, 0.01f, length * 0.2f);
    addAt(out, hiss, 0.002f, 0.8f);
    return out;
}

Samples bulletWhoosh(float length) {
    // The extra half second is used up by loopSeam() below, which leaves `length`. The two
    // overlaps have to stay equal.
    Samples out = whiteNoise(length + 0.5f, 101);
    lowpass(out, 220);
    lowpass(out, 260);
    tremolo(out, 2.0f, 0.35f);
    loopSeam(out, 0.5f);
    return out;
}

// Each surface layers a short hit with scattered debris. The debris is capped by `length`, but the
// hits have fixed durations, and addAt() grows the buffer to hold them: on Ground a `length` of
// 0.2 s still gives 0.4 s.
Samples impact(float length, Surface surface) {
    Samples out = silence(length);
    switch (surface) {
        case Surface::Ground:
            addAt(out, burst(0.4f, 121, 0, 350, 0.002f, 0.04f), 0, 1.5f);
            addAt(out, shaker(9, std::min(length, 0.5f), 0.8f, 122), 0.005f, 0.5f);
            break;
        case Surface::Rock: {
            addAt(out, burst(0.05f, 131, 1500, 0, 0.0003f, 0.004f), 0, 1.0f);
            // The vibrato sways the falling pitch by 1 % thirty times a second, about 33 Hz either
            // way at the start.
            Samples whine = sineGlide(0.6f, 3300, 1700, 30, 0.01f);
            strike(whine, 0.01f, 0.15f);
            addAt(out, whine, 0.01f, 0.35f);
            addAt(out, shaker(11, std::min(length, 0.5f), 0.7f, 132), 0.0f, 0.6f);
            break;
        }
        case Surface::Wood:
            for (float f : {520.0f, 1150.0f}) {
                // The same seed for both resonances makes them parts of a single knock.
                Samples knock = whiteNoise(0.3f, 141);
                bandpass(knock, f, 8);
                strike(knock, 0.0005f, 0.03f);
                addAt(out, knock, 0, 1.0f);
            }
            addAt(out, shaker(8, std::min(length, 0.5f), 0.6f, 142), 0.004f, 0.5f);
            break;
        case Surface::Water: {
            Samples splash = whiteNoise(0.5f, 151);
            bandpass(splash, 1400, 0.8f);
            strike(splash, 0.01f, 0.12f);
            addAt(out, splash, 0, 1.0f);
            // Rises in pitch, unlike the other hits, but its short decay lets only the beginning
            // be heard.
            Samples plunk = sineGlide(0.2f, 900, 1500);
            strike(plunk, 0.002f, 0.04f);
            addAt(out, plunk, 0.01f, 0.4f);
            addAt(out, shaker(21, std::min(length, 0.9f), 0.6f, 152), 0.05f, 0.6f);
            break;
        }
        case Surface::Animal:
            addAt(out, burst(0.3f, 161, 0, 600, 0.001f, 0.025f), 0, 1.2f);
            addAt(out, thump(0.3f, 90, 60, 0.05f), 0, 0.8f);
            break;
    }
    return out;
}

}  // namespace orrin::synth
