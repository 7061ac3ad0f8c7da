#pragma once
// The live particles of an effect at its current play time, computed from its fields
// alone (no state is kept between frames): particle k is born at k / emissionRate (all
// at the start for a burst) at a random point of the area box, drifts at velocity plus
// a random part of spread, and dies after `lifetime`. A looping effect has been
// emitting all along, so earlier rounds' particles are still in the air. The randomness
// is a hash of (seed, k), so the picture is the same every run.
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace orrin {

class ParticleSystem;

struct Particle {
    Vec3 position;  // world
    Vec3 velocity;  // world
    float age = 0;  // 0 born .. 1 dying
};

// Newest first, at most maxParticles. `origin`/`rotation`: the effect object's world pose.
// density < 1 keeps that share of the particles (the same ones every frame), and as
// much less of the cap.
void sampleParticles(const ParticleSystem& ps, Vec3 origin, Quat rotation, std::uint32_t seed,
                     std::vector<Particle>& out, float density = 1);

// Uniform in [0, 1) from a seed, an index and a channel.
float hashUnit(std::uint32_t seed, std::uint32_t index, std::uint32_t channel);

}  // namespace orrin
