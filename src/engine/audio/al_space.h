#pragma once
// World coordinates (left-handed, y up, z forward) to OpenAL's (right-handed, y up,
// the listener facing -z by default): mirroring z keeps x as the listener's right.
#include <array>

#include "platform/math.h"

namespace orrin {

constexpr std::array<float, 3> toAlSpace(Vec3 v) { return {v.x, v.y, -v.z}; }

// AL_ORIENTATION: the "at" vector, then the "up" vector.
constexpr std::array<float, 6> toAlOrientation(Vec3 forward, Vec3 up) {
    const auto f = toAlSpace(forward), u = toAlSpace(up);
    return {f[0], f[1], f[2], u[0], u[1], u[2]};
}

}  // namespace orrin
