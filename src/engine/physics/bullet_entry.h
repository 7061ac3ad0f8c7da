#pragma once
// What the Bullet world keeps per collision object, shared by its step and its queries.
//
// An entry is one Bullet collision object. A Rigidbody's entry holds the non-trigger
// sphere, box and capsule colliders of its object as the children of one compound shape
// (child i is members[i]); every other collider has an entry of its own.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/bullet_shapes.h"
#include "platform/physics.h"

class btCollisionObject;
class btCompoundShape;

namespace orrin::bullet {

struct Member {
    Collider* collider = nullptr;
    std::uint64_t id = 0;  // registration order: orders trigger reports
    ShapeKey key;          // what `built` was built from
    BuiltShape built;
};

struct BodySettings {
    float mass = 1, drag = 0, angularDrag = 0;
    bool useGravity = true, kinematic = false;
    unsigned constraints = 0;
    bool operator==(const BodySettings&) const = default;

    static BodySettings of(const Rigidbody& b) {
        return {b.mass, b.drag, b.angularDrag, b.useGravity, b.isKinematic, b.constraints};
    }
};

struct Entry {
    Entry();
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    GameObject* owner = nullptr;
    Rigidbody* body = nullptr;  // set: a simulated body
    bool trigger = false;       // trigger entries hold one member
    bool terrain = false;       // a built heightfield: ray casts march along it themselves
    bool queued = false;        // waiting to be built
    bool settled = false;       // static and unmoved since the step after it was built
    std::vector<Member> members;
    // Declared after the shapes they point at, so destroyed before them.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies; null while unbuilt
    Vec3 pos, scale;  // the object's pose as last read or written back
    Quat rot;
    BodySettings settings;  // as last applied
    std::size_t index = 0;  // in the world's list

    bool dynamic() const { return body && !settings.kinematic; }
};

// Every collision object of the world points back at its entry.
Entry& entryOf(const btCollisionObject& object);
// The member behind a hit on child or triangle `part` of an entry's shape; null if none.
const Member* memberAt(const Entry& e, int part);
// Whether a query with these settings looks at the entry at all.
bool visible(const Entry& e, unsigned layerMask, bool hitTriggers);
// Whether one object is the other or one of its ancestors.
bool related(const GameObject* a, const GameObject* b);

}  // namespace orrin::bullet
