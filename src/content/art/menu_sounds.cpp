#include "content/art/menu_sounds.h"

#include <cmath>
#include <cstdint>

#include "platform/math.h"

namespace orrin::content {

namespace {

AudioClipRef clipOf(const char* name, int frequency, std::vector<float> samples) {
    AudioClipRef clip = makeClip(name, static_cast<float>(samples.size()) / static_cast<float>(frequency));
    clip->frequency = frequency;
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace

AudioClipRef clickClip() {
    constexpr int kRate = 44100;
    std::vector<float> s(static_cast<std::size_t>(kRate * 0.06));
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        noise = noise * 1664525u + 1013904223u;
        const float n = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2 - 1;
        s[i] = (0.5f * std::sin(2 * mathf::kPi * 1800 * t) + 0.25f * n) * std::exp(-t * 90);
    }
    return clipOf("Click", kRate, std::move(s));
}

AudioClipRef menuMusicClip() {
    // Eight seconds that loop cleanly: every partial completes whole cycles.
    constexpr int kRate = 22050;
    constexpr float kLength = 8;
    const float chord[] = {110.0f, 164.875f, 220.0f, 277.125f};  // A, E, A, C# (whole cycles in 8 s)
    std::vector<float> s(static_cast<std::size_t>(kRate * kLength));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0;
        for (int k = 0; k < 4; ++k) {
            const float swell = 0.6f + 0.4f * std::sin(2 * mathf::kPi * (t / kLength) * (k + 1) + k);
            v += swell * std::sin(2 * mathf::kPi * chord[k] * t);
        }
        s[i] = 0.12f * v;
    }
    return clipOf("MenuMusic", kRate, std::move(s));
}

}  // namespace orrin::content
