/*
 * Rebuilds a particle picture from the system's play time and a hash, keeping nothing between
 * calls. sampleParticles works out how many particles one round emits, then walks from the current
 * round back through earlier ones. Its emit step draws each particle's offset and drift from
 * hashUnit, one channel per random number. A particle's index alone picks its numbers, so the same
 * index repeats its path in each round.
 */
#include "engine/gl/particle_field.h"

#include <algorithm>
#include <cmath>

#include "platform/render.h"

namespace orrin {

float hashUnit(std::uint32_t seed, std::uint32_t index, std::uint32_t channel) {
    // A 32-bit finaliser over the mixed inputs: cheap and well spread.
    std::uint32_t h = seed * 0x9E3779B9u ^ index * 0x85EBCA6Bu ^ channel * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Dropping 8 bits leaves 24, which a float holds exactly, so the largest result is 16777215 /
    // 16777216 and never rounds up to 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

void sampleParticles(const ParticleSystem& ps, Vec3 origin, Quat rotation, std::uint32_t seed,
                     std::vector<Particle>& out, float density) {
    out.clear();
    const bool thinned = density < 1;
    const int cap = thinned ? static_cast<int>(std::ceil(static_cast<float>(ps.maxParticles) * std::max(density, 0.0f)))
                            : ps.maxParticles;
    if (cap <= 0 || ps.lifetime <= 0 || ps.emissionRate <= 0) return;
    const float t = ps.playTime();
    const bool rounds = ps.loop && ps.duration > 0;  // a wrapping clock: earlier rounds overlap this one
    // Particles one round emits; a non-wrapping clock emits up to now.
    const float window = ps.duration > 0 ? ps.duration : t + 1e-4f;
    const int perRound = ps.burst ? std::min(cap, std::max(1, static_cast<int>(std::ceil(ps.emissionRate * window))))
                                  : static_cast<int>(std::ceil(ps.emissionRate * window));

    auto emit = [&](int k, float age) {
        auto r = [&](std::uint32_t channel) { return hashUnit(seed, static_cast<std::uint32_t>(k), channel); };
        // Thinned-out particles are skipped before push_back, so they don't use up the cap.
        if (thinned && r(6) >= density) return;
        const Vec3 offset{ps.area.x * (r(0) - 0.5f), ps.area.y * (r(1) - 0.5f), ps.area.z * (r(2) - 0.5f)};
        const Vec3 drift{ps.spread.x * (2 * r(3) - 1), ps.spread.y * (2 * r(4) - 1), ps.spread.z * (2 * r(5) - 1)};
        const Vec3 v = rotation * (ps.velocity + drift);
        out.push_back({origin + rotation * offset + v * age, v, age / ps.lifetime});
    };
    // With lifetime 5 and duration 2 this gives 4 rounds, starting at 0, -2, -4 and -6; at time 0
    // the last one's youngest particles are about 4 old and still alive.
    const int maxRounds = rounds ? static_cast<int>(std::ceil(ps.lifetime / ps.duration)) + 1 : 1;
    for (int m = 0; m < maxRounds && static_cast<int>(out.size()) < cap; ++m) {
        const float roundStart = -static_cast<float>(m) * (rounds ? ps.duration : 0.0f);
        if (ps.burst) {
            const float age = t - roundStart;
            if (age >= ps.lifetime) break;
            for (int k = 0; k < perRound && static_cast<int>(out.size()) < cap; ++k) emit(k, age);
            continue;
        }
        // Newest first: the last one born by now, back to the round's first.
        const int newest = std::min(perRound - 1, static_cast<int>(std::floor((t - roundStart) * ps.emissionRate)));
        for (int k = newest; k >= 0 && static_cast<int>(out.size()) < cap; --k) {
            const float age = t - (roundStart + static_cast<float>(k) / ps.emissionRate);
            // Ages rise as k falls, so the first expired particle ends the round.
            if (age >= ps.lifetime) break;
            if (age >= 0) emit(k, age);
        }
    }
}

}  // namespace orrin
