/*
 * Ties colliders and rigid bodies to the runtime's PhysicsWorld and moves characters by sweeping a
 * capsule through it. Components join the world when enabled and leave when disabled, destroyed or
 * destructed, with link_ recording whether they are in. Colliders describe their geometry as a
 * ShapeKey, while a Rigidbody gathers forces and velocity changes in state_. CharacterMotor works
 * directly instead: each move sweeps up, along and down, then writes the transform, velocity and
 * collision flags in the same call.
 */
#include "platform/physics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/runtime.h"

namespace orrin {

namespace {

// Floor for the mass used in force conversions, so that a mass of zero does not divide by zero.
constexpr float kMinMass = 1e-6f;

// Registers a component with the runtime's world, if there is one.
template <class C>
void joinWorld(C& component, detail::WorldLink& link, void (PhysicsWorld::*add)(C&)) {
    // A link already set means the component is registered, so enabling twice adds it once.
    // Without an object there is no runtime to ask.
    if (link.world || !component.hasObject()) return;
    if (PhysicsWorld* world = component.runtime().physics()) {
        link.world = world;
        (world->*add)(component);
    }
}

template <class C>
void leaveWorld(C& component, detail::WorldLink& link, void (PhysicsWorld::*remove)(C&)) {
    // Clears the link before removal, so whichever of disable, destroy and destructor comes first
    // does the work and the later ones find null. The stored world is used, not the runtime, which
    // a component without an object could not reach.
    if (PhysicsWorld* world = std::exchange(link.world, nullptr)) (world->*remove)(component);
}

}  // namespace

// ---------------------------------------------------------------- colliders

Collider::~Collider() { leaveWorld(*this, link_, &PhysicsWorld::removeCollider); }

void Collider::onEnable() { joinWorld(*this, link_, &PhysicsWorld::addCollider); }
void Collider::onDisable() { leaveWorld(*this, link_, &PhysicsWorld::removeCollider); }
void Collider::onDestroy() { leaveWorld(*this, link_, &PhysicsWorld::removeCollider); }

Rigidbody* Collider::attachedRigidbody() const {
    return hasObject() ? gameObject().getComponentInParent<Rigidbody>() : nullptr;
}

ShapeKey Collider::baseKey(ShapeType type) const {
    ShapeKey key;
    key.type = type;
    key.center = center;
    key.revision = revision_;
    return key;
}

ShapeKey SphereCollider::shapeKey() const {
    ShapeKey key = baseKey(ShapeType::Sphere);
    key.size = {radius, 0, 0};
    return key;
}

ShapeKey BoxCollider::shapeKey() const {
    ShapeKey key = baseKey(ShapeType::Box);
    key.size = size;
    return key;
}

ShapeKey CapsuleCollider::shapeKey() const {
    ShapeKey key = baseKey(ShapeType::Capsule);
    key.size = {radius, height, 0};
    key.axis = direction;
    return key;
}

// Interpolation needs at least one cell, hence two samples each way, and a height for every
// sample: a 3 by 4 grid must hold exactly 12.
bool HeightfieldCollider::valid() const {
    return width >= 2 && depth >= 2 && spacing > 0 &&
           heights.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(depth);
}

// Blends the four samples round the point; world.y, rotation and scale play no part. With origin x
// 10 and spacing 2, x = 13 gives gx 1.5: cell 1, fraction 0.5. If that cell's near corners are 0
// and 2, its far ones 4 and 6, and fz is 0.5, near is 1, far is 5 and the result is origin.y + 3.
float HeightfieldCollider::sampleHeight(Vec3 world) const {
    const Vec3 origin = (hasObject() ? transform().position() : Vec3{}) + center;
    if (!valid()) return origin.y;
    // A coordinate that is not a number (bad data upstream) reads the corner; an
    // infinite one the nearest edge, as any point outside.
    const auto grid = [&](float w, float o, int samples) {
        const float g = (w - o) / spacing;
        return std::isnan(g) ? 0.0f : mathf::clamp(g, 0.0f, static_cast<float>(samples - 1));
    };
    const float gx = grid(world.x, origin.x, width);
    const float gz = grid(world.z, origin.z, depth);
    // There is one cell fewer than samples. The index must stay at width - 2 or below because x0 +
    // 1 is read too.
    const int x0 = mathf::cellIndex(gx, width - 1);
    const int z0 = mathf::cellIndex(gz, depth - 1);
    const float fx = gx - static_cast<float>(x0);
    const float fz = gz - static_cast<float>(z0);
    auto h = [&](int x, int z) { return heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(width) + x]; };
    const float near = mathf::lerpUnclamped(h(x0, z0), h(x0 + 1, z0), fx);
    const float far = mathf::lerpUnclamped(h(x0, z0 + 1), h(x0 + 1, z0 + 1), fx);
    return origin.y + mathf::lerpUnclamped(near, far, fz);
}

ShapeKey HeightfieldCollider::shapeKey() const {
    ShapeKey key = baseKey(ShapeType::Heightfield);
    key.size = {static_cast<float>(width), static_cast<float>(depth), spacing};
    // The key borrows the vector's storage, so it must not outlive a resize. Editing heights in
    // place changes neither pointer nor count; of the key's fields only the revision can then show
    // a difference.
    key.data = heights.data();
    key.count = heights.size();
    return key;
}

// Needs whole triangles whose indices all lie within the vertices. It scans every index of a good
// mesh, so the cost grows with its size.
bool MeshCollider::valid() const {
    if (vertices.empty() || indices.empty() || indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < vertices.size(); });
}

ShapeKey MeshCollider::shapeKey() const {
    ShapeKey key = baseKey(ShapeType::Mesh);
    key.data = vertices.data();
    key.count = vertices.size();
    key.indexData = indices.data();
    key.indexCount = indices.size();
    return key;
}

// ---------------------------------------------------------------- rigid bodies

Rigidbody::~Rigidbody() { leaveWorld(*this, link_, &PhysicsWorld::removeRigidbody); }

void Rigidbody::onEnable() { joinWorld(*this, link_, &PhysicsWorld::addRigidbody); }
void Rigidbody::onDisable() { leaveWorld(*this, link_, &PhysicsWorld::removeRigidbody); }
void Rigidbody::onDestroy() { leaveWorld(*this, link_, &PhysicsWorld::removeRigidbody); }

// Raises the flag even when the value is unchanged. Impulses and velocity changes pass through
// here so that they raise it too.
void Rigidbody::setVelocity(Vec3 v) {
    state_.velocity = v;
    state_.velocityChanged = true;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    state_.angularVelocity = w;
    state_.angularVelocityChanged = true;
}

// Force and Acceleration add up in state_.force and leave the velocity alone; Impulse and
// VelocityChange alter the velocity at once. With mass 2, an acceleration of 3 adds a force of 6,
// and an impulse of 3 adds a velocity of 1.5.
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: state_.force += force; break;
        case ForceMode::Acceleration: state_.force += force * std::max(mass, kMinMass); break;
        case ForceMode::Impulse: setVelocity(state_.velocity + force / std::max(mass, kMinMass)); break;
        case ForceMode::VelocityChange: setVelocity(state_.velocity + force); break;
    }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: state_.torque += torque; break;
        // The inertia lives in the world; an acceleration over one step is a velocity change.
        case ForceMode::Acceleration:
            // With a fixed step of 0.02, a value of 10 adds 0.2 to the angular velocity.
            setAngularVelocity(state_.angularVelocity + torque * runtime().time().fixedDeltaTime);
            break;
        case ForceMode::Impulse: state_.torqueImpulse += torque; break;
        case ForceMode::VelocityChange: setAngularVelocity(state_.angularVelocity + torque); break;
    }
}

// ---------------------------------------------------------------- character motion

namespace {
// Bounds the sweeps per slide; motion still left after the last one is dropped.
constexpr int kMaxSlides = 4;
constexpr float kMinMove = 1e-5f;
constexpr float kCeilingNormalY = -0.5f;  // surfaces facing further down than this are above
}  // namespace

// Expects a unit normal, whose y is the cosine of the surface's tilt. With a slope limit of 45 the
// bound is about 0.71: a y of 0.8 is ground, 0.5 a side.
unsigned CharacterMotor::classify(Vec3 normal) const {
    if (normal.y >= std::cos(slopeLimit * mathf::kDeg2Rad)) return kCollidedBelow;
    if (normal.y <= kCeilingNormalY) return kCollidedAbove;
    return kCollidedSides;
}

// Collide and slide: move until a surface, then along it with what is left. With
// wallsOnly, surfaces too steep to walk are treated as vertical, so that pushing into
// them never lifts the capsule.
Vec3 CharacterMotor::slide(PhysicsWorld& world, Vec3 pos, Vec3 motion, bool wallsOnly, unsigned& flags) const {
    for (int i = 0; i < kMaxSlides && motion.sqrLength() > kMinMove * kMinMove; ++i) {
        const float length = motion.length();
        const Vec3 dir = motion / length;
        const auto hit = world.sweepCapsule(pos, radius, height, dir, length + skinWidth, collisionMask, &gameObject());
        if (!hit) return pos + motion;
        // Stops a skin width short of the surface. With length 1, skin 0.08 and a hit at 0.5 it
        // travels 0.42 and keeps 0.58. The clamp at zero prevents a step backwards when the
        // surface is already inside the skin.
        const float travel = mathf::clamp(hit->distance - skinWidth, 0.0f, length);
        pos += dir * travel;
        const unsigned kind = classify(hit->normal);
        flags |= kind;
        Vec3 n = hit->normal;
        if (wallsOnly && kind != kCollidedBelow) {
            const Vec3 flat{n.x, 0, n.z};
            // A normal that is almost vertical has no usable horizontal direction and is kept as
            // it is.
            if (flat.sqrLength() > 1e-6f) n = flat.normalized();
        }
        motion = dir * (length - travel);
        // Removes the part that runs into the surface: (0.3, 0, 0.4) against a wall facing (-1, 0,
        // 0) leaves (0, 0, 0.4).
        motion -= n * Vec3::dot(motion, n);
    }
    return pos;
}

// Takes a displacement for this call, not a speed.
CollisionFlags CharacterMotor::move(Vec3 motion) {
    Transform& t = transform();
    const Vec3 start = t.position();
    const Vec3 offset = t.rotation() * center;
    unsigned flags = kCollidedNone;
    Vec3 pos = start + offset;
    if (PhysicsWorld* world = runtime().physics()) {
        const Vec3 horizontal{motion.x, 0, motion.z};
        // Up by the step height (when walking) and any upward motion, so that low
        // ledges are stepped over; along the ground; then back down.
        const float lift = horizontal.sqrLength() > kMinMove * kMinMove ? stepOffset : 0.0f;
        float up = lift + std::max(motion.y, 0.0f);
        if (up > 0) {
            if (const auto hit = world->sweepCapsule(pos, radius, height, Vec3::up(), up + skinWidth, collisionMask,
                                                     &gameObject())) {
                // Under a low ceiling the capsule rises only as far as there is room.
                up = mathf::clamp(hit->distance - skinWidth, 0.0f, up);
                flags |= classify(hit->normal);
            }
            pos.y += up;
        }
        pos = slide(*world, pos, horizontal, true, flags);
        // The probe reaches a little further, to find ground the capsule rests on.
        const float drop = std::min(up, lift) + std::max(-motion.y, 0.0f);
        // The drop gives back the lift gained but not upward motion: a step of 0.3 with motion.y
        // 0.1 rises 0.4 and drops 0.3, ending 0.1 higher.
        if (const auto hit = world->sweepCapsule(pos, radius, height, Vec3::down(), drop + 2 * skinWidth,
                                                 collisionMask, &gameObject())) {
            // A hit in the extra reach sets the flags without lengthening the fall, so a capsule
            // resting one skin width above ground stays put and still reports it.
            const float travel = mathf::clamp(hit->distance - skinWidth, 0.0f, drop);
            pos.y -= travel;
            const unsigned kind = classify(hit->normal);
            flags |= kind;
            // Too steep to stand on: slide down it with what is left of the drop.
            if (kind != kCollidedBelow) pos = slide(*world, pos, Vec3::down() * (drop - travel), false, flags);
        } else {
            pos.y -= drop;
        }
    } else {
        // Without a physics world the full motion applies and no flags are set.
        pos += motion;
    }
    const Vec3 end = pos - offset;
    t.setPosition(end);
    const float dt = runtime().deltaTime();
    // Measured from the distance covered, so a blocked move reads slower than requested. Each call
    // overwrites it, and a zero frame time gives zero.
    velocity_ = dt > 0 ? (end - start) / dt : Vec3{};
    flags_ = flags;
    return static_cast<CollisionFlags>(flags);
}

}  // namespace orrin
