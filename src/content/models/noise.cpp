/*
 * Turns integer grid points into repeatable pseudo-random values and blends them into smooth
 * fields. fbm layers valueNoise, which hashes the four corners of a cell; no state is kept between
 * calls.
 */
#include "content/models/noise.h"

#include <cmath>

#include "platform/math.h"

namespace orrin::content::models {

namespace {
// `%` keeps the sign of its left side, hence the second step: wrap(-1, 4) is (-1 + 4) % 4 = 3.
int wrap(int v, int period) { return period > 0 ? ((v % period) + period) % period : v; }
float smooth(float t) { return t * t * (3 - 2 * t); }
}  // namespace

std::uint32_t hash(int x, int z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(z) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// The shift keeps 24 bits, which a float holds exactly, so the largest result stays below 1
// instead of rounding up to it.
float hash01(int x, int z, std::uint32_t seed) { return static_cast<float>(hash(x, z, seed) >> 8) / 16777216.0f; }

float valueNoise(float x, float z, std::uint32_t seed, int period) {
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = mathf::truncToInt(fx), iz = mathf::truncToInt(fz);
    const float tx = smooth(x - fx), tz = smooth(z - fz);
    const auto at = [&](int dx, int dz) { return hash01(wrap(ix + dx, period), wrap(iz + dz, period), seed); };
    const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    return a + (b - a) * tz;
}

float fbm(float x, float z, int octaves, std::uint32_t seed, int period) {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += valueNoise(x, z, seed + static_cast<std::uint32_t>(o) * 101u, period) * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
        x *= 2;
        z *= 2;
        // The period doubles with the coordinates, so every octave still tiles over the same
        // stretch of the original input.
        period *= 2;
    }
    return sum / total;
}

}  // namespace orrin::content::models
