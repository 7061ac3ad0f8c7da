/*
 * Grows, measures and transforms axis-aligned boxes, and tests them against six planes taken from
 * a view-projection matrix. A mesh's local box goes through transformAabb first, because
 * fromViewProjection yields planes in the space the matrix maps from, and intersects compares the
 * two directly.
 */
#include "engine/gl/frustum.h"

#include <algorithm>
#include <cmath>

namespace orrin {

void Aabb::add(Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

float Aabb::distanceTo(Vec3 p) const {
    // For a box from 2 to 5 on one axis, p = 1 gives 1, p = 7 gives 2 and p = 3 gives 0.
    const Vec3 d{std::max({min.x - p.x, 0.0f, p.x - max.x}), std::max({min.y - p.y, 0.0f, p.y - max.y}),
                 std::max({min.z - p.z, 0.0f, p.z - max.z})};
    return d.length();
}

Aabb transformAabb(const Aabb& box, const Mat4& m) {
    // Centre moves with the matrix; the half size grows by the absolute axes.
    const Vec3 c = m.transformPoint(box.center());
    const Vec3 h = box.halfSize();
    Vec3 e;
    for (int row = 0; row < 3; ++row) {
        const float v = std::fabs(m(row, 0)) * h.x + std::fabs(m(row, 1)) * h.y + std::fabs(m(row, 2)) * h.z;
        (row == 0 ? e.x : row == 1 ? e.y : e.z) = v;
    }
    Aabb out;
    out.min = c - e;
    out.max = c + e;
    return out;
}

Frustum Frustum::fromViewProjection(const Mat4& m) {
    // Each plane is the last row plus or minus one of the others (clip -w..w).
    Frustum f;
    auto row = [&](int r, float& x, float& y, float& z, float& w) {
        x = m(r, 0);
        y = m(r, 1);
        z = m(r, 2);
        w = m(r, 3);
    };
    float r3[4], r[4];
    row(3, r3[0], r3[1], r3[2], r3[3]);
    for (int i = 0; i < 6; ++i) {
        row(i / 2, r[0], r[1], r[2], r[3]);
        // i / 2 picks the row and the parity the sign: i = 0 gives w + x >= 0, i = 3 gives w - y
        // >= 0.
        const float s = (i % 2 == 0) ? 1.0f : -1.0f;
        Vec3 n{r3[0] + s * r[0], r3[1] + s * r[1], r3[2] + s * r[2]};
        float d = r3[3] + s * r[3];
        const float len = n.length();
        if (len > 0) {
            n /= len;
            d /= len;
        }
        f.planes[i] = {n, d};
    }
    return f;
}

bool Frustum::intersects(const Aabb& box) const {
    for (const Plane& p : planes) {
        // The corner furthest along the normal: if even that one is behind the plane, the whole
        // box is.
        const Vec3 v{p.normal.x >= 0 ? box.max.x : box.min.x, p.normal.y >= 0 ? box.max.y : box.min.y,
                     p.normal.z >= 0 ? box.max.z : box.min.z};
        if (p.distance(v) < 0) return false;
    }
    return true;
}

}  // namespace orrin
