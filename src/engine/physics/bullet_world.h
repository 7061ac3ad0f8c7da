#pragma once
// The physics world on Bullet.
//
// - Every collider becomes one Bullet collision object, an entry (engine/bullet_entry.h);
//   a Rigidbody's entry holds the colliders that move with it.
// - Colliders are placed and entries built lazily, at the next step or query, so that
//   the fields a builder sets right after addComponent are the ones built. Each step
//   re-reads poses, shapes and Rigidbody settings and updates what changed.
// - Static and trigger entries sleep in Bullet while they do not move, so that the
//   broadphase skips them; sleeping bodies near one that moves are woken.
// - Trigger overlaps are read from the contact manifolds after each step and compared
//   with the previous step's, ordered by the colliders' registration order.
// - Rays that may run forever are cut at the far end of the world's bounds.
// - Rays walk a terrain's cells themselves, skip the cells whose heights the ray passes
//   above or below and stop at the first cell hit, testing triangles with Bullet's
//   ray-triangle test. Bullet's own walk (even with its accelerator) goes on to the end
//   of the ray and tests every cell near the ground: 4.5-5 us for a 2,000-unit shot
//   over a 512 x 512 grid against about 1 us this way.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/bullet_entry.h"
#include "platform/physics.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace orrin {

class BulletWorld final : public PhysicsWorld {
public:
    BulletWorld();
    ~BulletWorld() override;
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void step(float dt, std::vector<TriggerContact>& contacts) override;
    std::optional<RayHit> sweepCapsule(Vec3 center, float radius, float height, Vec3 direction, float distance,
                                       unsigned layerMask, const GameObject* ignore) override;
    void setGravity(Vec3 gravity) override;
    Vec3 gravity() const override { return gravity_; }

    void addCollider(Collider& collider) override;
    void removeCollider(Collider& collider) override;
    void addRigidbody(Rigidbody& body) override;
    void removeRigidbody(Rigidbody& body) override;

    // Bullet collision objects in the world now.
    int objectCount() const;

protected:
    std::optional<RayHit> castRay(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                  bool hitTriggers) override;
    std::vector<RayHit> castRayAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                   bool hitTriggers) override;

private:
    using Entry = bullet::Entry;
    struct Slot {
        Entry* entry = nullptr;  // null: waiting to be placed
        std::uint64_t id = 0;
    };
    struct Overlap {
        std::uint64_t a = 0, b = 0;  // a < b
        Collider* ca = nullptr;
        Collider* cb = nullptr;
    };
    struct PendingExit {
        std::weak_ptr<const Entity> a, b;
        Collider* ca = nullptr;
        Collider* cb = nullptr;
    };
    class PairFilter;

    // Places waiting colliders and builds unbuilt entries: run before a step or a query.
    void flush();
    void place(Collider& collider);
    Entry& newEntry(GameObject* owner, Rigidbody* body);
    void eraseEntry(Entry& e);
    // Takes a collider out of its entry (it stays registered).
    void detach(Collider& collider, Slot& slot);
    void build(Entry& e);
    void buildSingle(Entry& e);
    void buildBody(Entry& e);
    // Takes the Bullet object out of the world; invalidate() also queues a rebuild.
    void release(Entry& e);
    void invalidate(Entry& e);
    void sync(Entry& e);
    void applySettings(Entry& e);
    void pushBody(Entry& e);
    void pullBody(Entry& e);
    void collectTriggers(std::vector<TriggerContact>& contacts);
    void dropOverlaps(const Collider& collider);
    void wakeBodiesNear(const btCollisionObject& moved);
    btRigidBody& rigid(Entry& e) const;

    // The length to cast a ray of maxDistance (possibly infinite) from origin.
    float reach(Vec3 origin, float maxDistance) const;
    struct TerrainHit;
    // A terrain's nearest hit within `length` along a unit direction.
    std::optional<TerrainHit> castTerrain(const Entry& e, Vec3 origin, Vec3 dir, float length) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Entry*> unbuilt_;
    std::vector<Entry*> terrains_;  // built heightfields
    std::vector<Collider*> waiting_;
    std::vector<Collider*> replaced_;  // scratch: colliders whose trigger flag changed
    std::unordered_map<Collider*, Slot> colliders_;
    std::unordered_map<Rigidbody*, Entry*> bodies_;      // null: a second Rigidbody on one object
    std::unordered_map<const GameObject*, Entry*> bodyOf_;
    std::vector<Overlap> overlaps_, current_;
    std::vector<PendingExit> exits_;
    std::uint64_t nextId_ = 1;
    Vec3 gravity_{0, -9.81f, 0};
};

}  // namespace orrin
