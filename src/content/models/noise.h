#pragma once
// Deterministic lattice noise for generated terrain, textures and placement: the same
// inputs give the same values on every run and machine.
#include <cstdint>

namespace orrin::content::models {

// A well-mixed 32-bit hash of a lattice point and a seed.
std::uint32_t hash(int x, int z, std::uint32_t seed);
// hash() as a float in [0, 1).
float hash01(int x, int z, std::uint32_t seed);
// Smooth value noise in [0, 1] with features one unit apart. A positive `period`
// makes it tile every `period` units (for textures).
float valueNoise(float x, float z, std::uint32_t seed, int period = 0);
// Octaves of valueNoise, each twice as fine and half as strong, in [0, 1].
float fbm(float x, float z, int octaves, std::uint32_t seed, int period = 0);

}  // namespace orrin::content::models
