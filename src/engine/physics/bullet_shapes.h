#pragma once
// Bullet shapes built from the collider components, and the conversions between the
// runtime's math types and Bullet's (the same component order and conventions).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include <memory>
#include <vector>

#include "platform/physics.h"

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace orrin::bullet {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline bool isConvex(ShapeType type) {
    return type == ShapeType::Sphere || type == ShapeType::Box || type == ShapeType::Capsule;
}

// A collider's shape together with the data Bullet reads while the shape lives.
struct BuiltShape {
    BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;
    ~BuiltShape();

    // Declared before the shape, so that they outlive it.
    std::vector<float> heights;
    // A terrain's lowest and highest sample of each cell (row-major, (width - 1) per
    // row): the ray walk skips cells the ray passes above or below without reading them.
    struct HeightSpan {
        float lo, hi;
    };
    std::vector<HeightSpan> cells;
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;

    std::unique_ptr<btCollisionShape> shape;  // null: nothing to build (no or bad data)
    Vec3 offset;               // from the object's origin to the shape's origin
    bool axisAligned = false;  // offset in world axes and no rotation (terrain)
};

// Builds the shape of `key` (from `collider`'s data) at the object's world scale.
BuiltShape buildShape(const Collider& collider, const ShapeKey& key, Vec3 scale);

}  // namespace orrin::bullet
