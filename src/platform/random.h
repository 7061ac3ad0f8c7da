#pragma once
// The one random generator of a run. Seedable, so a seeded run repeats exactly.
// range(int, int) excludes the upper end; range(float, float) includes it.
#include <cstdint>

namespace orrin {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    // [lo, hi); returns lo when hi <= lo.
    int range(int lo, int hi);
    // [lo, hi], either order.
    float range(float lo, float hi);
    // [0, 1]
    float value();

private:
    std::uint64_t next();
    std::uint64_t seed_ = 0;
    std::uint64_t s_[4] = {};
};

}  // namespace orrin
