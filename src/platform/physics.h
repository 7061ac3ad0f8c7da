#pragma once
// Physics: colliders, trigger volumes, rigid bodies, a character-motion controller,
// ray casts and the world that steps them. The world behind this interface is an
// engine service; game code sees this header only.
//
// How the components meet the world:
// - A collider is in the world while it is enabled on an object active in the hierarchy
//   and the runtime has a world attached (attach it before objects are created).
// - The world reads shapes and poses from the components at every physics step, so
//   fields set right after addComponent take effect. A collider added since the last
//   step is also read before the next query; other moves of a transform show in
//   queries from the next step on. Heights or mesh data edited in place need refresh();
//   a changed isTrigger takes effect at the next step.
// - A Rigidbody simulates the non-trigger sphere, box and capsule colliders of its own
//   object as one body (its centre of mass at the object's origin) and writes its pose
//   back to the transform after each step; a second Rigidbody on one object is ignored.
//   Every other collider (static ones, triggers, terrain, colliders on child objects)
//   follows its transform.
// - Collider sizes scale with the object's world scale. A heightfield is axis-aligned:
//   its object's position plus `center` is the corner of sample (0, 0); rotation and
//   scale do not apply to it.
// - Triggers report a pair once when the overlap begins and once when it ends. Pairs
//   need a trigger on one side; colliders of one object, or of an object and one of its
//   descendants, never pair. A collider that is disabled reports its exits at the next
//   step; a destroyed one reports none (its partner is told nothing).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace orrin {

class Collider;
class PhysicsWorld;
class Rigidbody;

// Bit i stands for layer i; ray casts skip layer 2 unless asked.
inline constexpr unsigned kAllLayers = ~0u;
inline constexpr unsigned kIgnoreRaycastLayer = 2;
inline constexpr unsigned kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

struct TriggerContact {
    Collider* self = nullptr;
    Collider* other = nullptr;
    bool enter = true;  // false: exit
};

struct RayHit {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    Vec3 point;
    Vec3 normal;  // faces the ray's origin
    float distance = 0;
};

namespace detail {
// The world a component is registered with; copies of a component start unregistered.
struct WorldLink {
    PhysicsWorld* world = nullptr;
    WorldLink() = default;
    WorldLink(const WorldLink&) {}
    WorldLink& operator=(const WorldLink&) { return *this; }
};
}  // namespace detail

// ---------------------------------------------------------------- colliders

enum class ShapeType { Sphere, Box, Capsule, Heightfield, Mesh };

// The parameters a world builds a collider's shape from. The world compares keys at
// each step and rebuilds the shape when one changed.
struct ShapeKey {
    ShapeType type = ShapeType::Sphere;
    Vec3 center;
    // sphere: (radius, 0, 0); box: size; capsule: (radius, height, 0);
    // heightfield: (width, depth, spacing)
    Vec3 size;
    int axis = 1;  // capsule direction
    const void* data = nullptr;  // heights or vertices
    std::size_t count = 0;
    const void* indexData = nullptr;  // mesh indices
    std::size_t indexCount = 0;
    unsigned revision = 0;
    bool operator==(const ShapeKey&) const = default;
};

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center;  // offset from the object's origin, in its local space

    ~Collider() override;

    // The nearest Rigidbody on this object or a parent (what a hit belongs to), or null.
    Rigidbody* attachedRigidbody() const;
    // Whether the collider is registered with a world now.
    bool inWorld() const { return link_.world != nullptr; }
    // Rebuild the shape at the next step: needed after editing heights or mesh data in place.
    void refresh() { ++revision_; }

    virtual ShapeKey shapeKey() const = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    // The key fields every collider shares.
    ShapeKey baseKey(ShapeType type) const;
    unsigned revision_ = 0;

private:
    friend class PhysicsWorld;
    detail::WorldLink link_;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ShapeKey shapeKey() const override;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    ShapeKey shapeKey() const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // axis of the length: 0 x, 1 y, 2 z
    ShapeKey shapeKey() const override;
};

// Terrain from a grid of height samples; static (a Rigidbody does not move it).
class HeightfieldCollider : public Collider {
public:
    int width = 0;  // samples along x
    int depth = 0;  // samples along z
    float spacing = 1.0f;
    std::vector<float> heights;  // row-major: heights[z * width + x]

    // Bilinear height of the grid under a world point (the nearest edge outside it);
    // the base height (the corner's y) without a valid grid. Reads the transform and
    // the samples only: no world needed. Collisions and rays split each cell into two
    // triangles along the diagonal from (x + 1, z) to (x, z + 1); inside a cell they
    // differ from this by at most |h00 + h11 - h10 - h01| / 4.
    float sampleHeight(Vec3 world) const;
    bool valid() const;
    ShapeKey shapeKey() const override;
};

// A triangle mesh; static only (a Rigidbody does not move it).
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    bool valid() const;
    ShapeKey shapeKey() const override;
};

// ---------------------------------------------------------------- rigid bodies

enum class ForceMode {
    Force,           // newtons over the next step
    Acceleration,    // like Force, ignoring mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // at once, ignoring mass
};

enum RigidbodyConstraints : unsigned {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// What a Rigidbody and its world exchange around each step.
struct RigidbodyState {
    Vec3 velocity;         // as of the last step, plus changes since
    Vec3 angularVelocity;  // radians per second about world axes
    Vec3 force;            // to apply during the next step
    Vec3 torque;
    Vec3 torqueImpulse;    // to apply before the next step
    bool velocityChanged = false;
    bool angularVelocityChanged = false;
};

class Rigidbody : public Component {
public:
    // Settings are read at each step.
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;  // follows its transform and pushes dynamic bodies
    float drag = 0.0f;         // linear damping per second
    float angularDrag = 0.05f;
    unsigned constraints = kFreezeNone;

    ~Rigidbody() override;

    Vec3 velocity() const { return state_.velocity; }
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const { return state_.angularVelocity; }
    void setAngularVelocity(Vec3 w);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    bool inWorld() const { return link_.world != nullptr; }

    // For the physics world.
    RigidbodyState& state() { return state_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    RigidbodyState state_;
    detail::WorldLink link_;
};

// ---------------------------------------------------------------- character motion

enum CollisionFlags : unsigned {
    kCollidedNone = 0,
    kCollidedSides = 1u << 0,
    kCollidedAbove = 1u << 1,
    kCollidedBelow = 1u << 2,
};

// Moves its object as an upright capsule that slides along what it touches, climbs
// ledges up to stepOffset and slopes up to slopeLimit, and never passes through solid
// colliders. Colliders of its own object and its descendants are ignored, triggers
// too. Give the object a collider as well if rays and triggers should see it.
class CharacterMotor : public Component {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    Vec3 center{0, 1, 0}; // capsule centre in the object's local space
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;  // gap kept to surfaces
    float slopeLimit = 45.0f; // degrees; steeper surfaces count as walls
    unsigned collisionMask = kAllLayers;

    // Moves by `motion` (world units) as far as the world allows. Without a world
    // the object moves freely.
    CollisionFlags move(Vec3 motion);
    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    CollisionFlags collisionFlags() const { return static_cast<CollisionFlags>(flags_); }
    // Distance actually moved by the last move() over the frame's deltaTime.
    Vec3 velocity() const { return velocity_; }

private:
    Vec3 slide(PhysicsWorld& world, Vec3 from, Vec3 motion, bool wallsOnly, unsigned& flags) const;
    unsigned classify(Vec3 normal) const;

    unsigned flags_ = kCollidedNone;
    Vec3 velocity_;
};

// ---------------------------------------------------------------- the world

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;

    // One fixed step; trigger enter and exit pairs found in it are appended. Every
    // collider named in them is alive until the runtime has dispatched them.
    virtual void step(float dt, std::vector<TriggerContact>& contacts) = 0;

    // The closest hit along a ray (direction of any length), or none. A ray starting
    // inside a convex collider does not hit it.
    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = INFINITY,
                                  unsigned layerMask = kDefaultRaycastLayers, bool hitTriggers = false) {
        return castRay(origin, direction, maxDistance, layerMask, hitTriggers);
    }
    // Every collider the ray hits, once each (its nearest hit), nearest first.
    std::vector<RayHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = INFINITY,
                                   unsigned layerMask = kDefaultRaycastLayers, bool hitTriggers = false) {
        return castRayAll(origin, direction, maxDistance, layerMask, hitTriggers);
    }
    // The first solid (non-trigger) collider an upright capsule centred at `center`
    // meets moving `distance` along `direction` (unit length). Surfaces it touches
    // while moving away from or along them do not count. Colliders of `ignore` and
    // its descendants are skipped.
    virtual std::optional<RayHit> sweepCapsule(Vec3 center, float radius, float height, Vec3 direction,
                                               float distance, unsigned layerMask,
                                               const GameObject* ignore) = 0;

    virtual void setGravity(Vec3 gravity) = 0;
    virtual Vec3 gravity() const = 0;

    // Membership, driven by the components' enable and disable hooks.
    virtual void addCollider(Collider& collider) = 0;
    virtual void removeCollider(Collider& collider) = 0;
    virtual void addRigidbody(Rigidbody& body) = 0;
    virtual void removeRigidbody(Rigidbody& body) = 0;

protected:
    virtual std::optional<RayHit> castRay(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                          bool hitTriggers) = 0;
    virtual std::vector<RayHit> castRayAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                           bool hitTriggers) = 0;
    // A world that goes away first tells its members, so they never call back into it.
    static void forget(Collider& c) { c.link_.world = nullptr; }
    static void forget(Rigidbody& b) { b.link_.world = nullptr; }
};

}  // namespace orrin
