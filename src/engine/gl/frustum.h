#pragma once
// Axis-aligned boxes and view frustums: what the renderer culls with.
#include "platform/math.h"

namespace orrin {

struct Aabb {
    Vec3 min{1e30f, 1e30f, 1e30f};
    Vec3 max{-1e30f, -1e30f, -1e30f};

    bool valid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    void add(Vec3 p);
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 halfSize() const { return (max - min) * 0.5f; }
    // Distance from p to the nearest point of the box (0 inside).
    float distanceTo(Vec3 p) const;
};

// The box round `box` after transforming it by m (an affine matrix).
Aabb transformAabb(const Aabb& box, const Mat4& m);

struct Plane {
    Vec3 normal;  // points inside
    float d = 0;
    float distance(Vec3 p) const { return Vec3::dot(normal, p) + d; }
};

// The six planes of a view-projection matrix (OpenGL clip space).
struct Frustum {
    Plane planes[6];

    static Frustum fromViewProjection(const Mat4& viewProj);
    // False only when the box lies wholly outside one plane (a cheap, conservative test).
    bool intersects(const Aabb& box) const;
};

}  // namespace orrin
