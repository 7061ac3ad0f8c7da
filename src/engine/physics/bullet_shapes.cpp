/*
 * Turns a collider's key, data and world scale into a Bullet shape plus the offset that places it.
 * buildShape switches on the key's type: primitives take their sizes from the key alone, while
 * terrain and meshes copy their arrays from the collider into the result. Bullet reads those
 * arrays in place, so they must stay unchanged while the shape lives. A null shape in the result
 * means the data was invalid or of another collider type.
 */
#include "engine/physics/bullet_shapes.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace orrin::bullet {

namespace {

// Floor for radii and box half extents, so a zero size or scale still gives a shape with volume.
constexpr float kMinSize = 1e-4f;
constexpr float kBoxMargin = 0.04f;

Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

float component(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 2 ? v.z : v.y; }

std::unique_ptr<btCollisionShape> capsule(float radius, float height, int axis) {
    // Bullet's capsule height leaves out the two caps: height 2 with radius 0.5 gives a cylinder
    // of 1. A height below the diameter gives 0, which is a sphere.
    const float cylinder = std::max(height - 2 * radius, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

void buildHeightfield(BuiltShape& out, const HeightfieldCollider& terrain) {
    if (!terrain.valid()) return;
    out.heights = terrain.heights;
    // Dereferencing these needs at least one sample, so the valid() check has to come first.
    // Heights from 2 to 10 put the shape's origin at y 6 above the collider's centre.
    const auto [lo, hi] = std::minmax_element(out.heights.begin(), out.heights.end());
    const float minH = *lo, maxH = *hi;
    const auto w = static_cast<std::size_t>(terrain.width), d = static_cast<std::size_t>(terrain.depth);
    out.cells.reserve((w - 1) * (d - 1));
    for (std::size_t z = 0; z + 1 < d; ++z)
        for (std::size_t x = 0; x + 1 < w; ++x) {
            const float* row = &out.heights[z * w + x];
            const float* next = row + w;
            out.cells.push_back({std::min({row[0], row[1], next[0], next[1]}), std::max({row[0], row[1], next[0], next[1]})});
        }
    auto shape = std::make_unique<btHeightfieldTerrainShape>(terrain.width, terrain.depth,
                                                             static_cast<const float*>(out.heights.data()),
                                                             btScalar(minH), btScalar(maxH), 1, false);
    shape->setLocalScaling(btVector3(terrain.spacing, 1, terrain.spacing));
    // No buildAccelerator(): only Bullet's own ray walk uses it, and rays walk terrain
    // themselves (see BulletWorld::castTerrain).
    // Bullet centres the grid on its bounds; the collider's origin is sample (0, 0).
    out.offset = terrain.center + Vec3{0.5f * static_cast<float>(terrain.width - 1) * terrain.spacing,
                                       0.5f * (minH + maxH),
                                       0.5f * static_cast<float>(terrain.depth - 1) * terrain.spacing};
    out.axisAligned = true;
    out.shape = std::move(shape);
}

void buildMesh(BuiltShape& out, const MeshCollider& mesh, Vec3 scale) {
    if (!mesh.valid()) return;
    out.vertices.reserve(mesh.vertices.size() * 3);
    for (const Vec3& v : mesh.vertices) {
        // Scale is baked into the vertices with its sign, so a negative scale mirrors the mesh.
        const Vec3 s = Vec3::scale(v, scale);
        out.vertices.insert(out.vertices.end(), {s.x, s.y, s.z});
    }
    out.indices.assign(mesh.indices.begin(), mesh.indices.end());
    // Keeps pointers into both vectors, so they must be full before this; growing them later would
    // leave Bullet reading freed memory.
    out.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.indices.size() / 3), out.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh.vertices.size()), out.vertices.data(), static_cast<int>(3 * sizeof(float)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
    out.offset = Vec3::scale(mesh.center, scale);
}

}  // namespace

// Defaulted here because the header only forward-declares the Bullet types that the unique_ptr
// members must delete.
BuiltShape::BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;
BuiltShape::~BuiltShape() = default;

BuiltShape buildShape(const Collider& collider, const ShapeKey& key, Vec3 scale) {
    BuiltShape out;
    const Vec3 s = absScale(scale);
    // The offset keeps the scale's sign while sizes use its magnitude. Terrain and mesh builders
    // replace this value.
    out.offset = Vec3::scale(key.center, scale);
    switch (key.type) {
        case ShapeType::Sphere:
            out.shape = std::make_unique<btSphereShape>(std::max(key.size.x * std::max({s.x, s.y, s.z}), kMinSize));
            break;
        case ShapeType::Box: {
            const Vec3 half = Vec3::scale(key.size, s) * 0.5f;
            const Vec3 h{std::max(half.x, kMinSize), std::max(half.y, kMinSize), std::max(half.z, kMinSize)};
            // A smallest half extent of 0.1 gives a margin of 0.01; from 0.4 upwards it stays at
            // 0.04.
            auto box = std::make_unique<btBoxShape>(toBt(h));
            // Bullet keeps the margin inside the box; thin boxes need a thinner one.
            box->setMargin(std::min(kBoxMargin, 0.1f * std::min({h.x, h.y, h.z})));
            out.shape = std::move(box);
            break;
        }
        case ShapeType::Capsule: {
            const int axis = std::clamp(key.axis, 0, 2);
            // The larger scale of the two other axes widens the radius. For axis 1, scale (2, 3,
            // 1) and size (0.5, 2), the radius is 1, the height 6 and the cylinder 4.
            const float across = std::max(component(s, (axis + 1) % 3), component(s, (axis + 2) % 3));
            const float radius = std::max(key.size.x * across, kMinSize);
            out.shape = capsule(radius, key.size.y * component(s, axis), axis);
            break;
        }
        case ShapeType::Heightfield:
            // Terrain is not given the scale, so the object's scale does not affect it.
            if (const auto* terrain = dynamic_cast<const HeightfieldCollider*>(&collider)) buildHeightfield(out, *terrain);
            break;
        case ShapeType::Mesh:
            if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) buildMesh(out, *mesh, scale);
            break;
    }
    return out;
}

}  // namespace orrin::bullet
