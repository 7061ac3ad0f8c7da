/*
 * Keeps a Bullet world in step with the colliders and rigid bodies of game objects, and reports
 * when trigger overlaps begin and end. An entry stands for one Bullet object: a body's entry joins
 * its object's solid convex colliders in a compound, and each other collider has a static entry of
 * its own. New components wait until flush turns them into Bullet objects. A step runs in a fixed
 * order: place and build, sync poses and settings, push velocities and forces, simulate, pull
 * results, compare overlaps.
 */
#include "engine/physics/bullet_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace orrin {

using bullet::BodySettings;
using bullet::fromBt;
using bullet::Member;
using bullet::toBt;

namespace {

// Broadphase groups. Static colliders never pair with each other: nothing would come of it.
constexpr int kStaticGroup = 1;
constexpr int kBodyGroup = 2;
constexpr int kKinematicGroup = 4;
constexpr int kTriggerGroup = 8;
constexpr int kEveryGroup = -1;

// Bullet takes a mass of zero to mean a static body, so a dynamic one never goes below this.
constexpr float kMinMass = 1e-6f;
// A dynamic body's transform further than this from the pose written back was moved by
// game code (smaller differences are the rounding of a parent's transform).
constexpr float kTeleportDistanceSq = 1e-8f;
// The dot of two unit rotations is the cosine of half the angle between them, so this is a turn of
// about 0.05 degrees; the distance above is 0.0001 units.
constexpr float kTeleportDot = 1 - 1e-7f;

btTransform transformOf(Vec3 pos, Quat rot) { return btTransform(toBt(rot), toBt(pos)); }

// Where a single-member entry's shape sits for its object's pose.
btTransform placement(const bullet::Entry& e) {
    const bullet::BuiltShape& s = e.members.front().built;
    if (s.axisAligned) return transformOf(e.pos + s.offset, Quat::identity());
    return transformOf(e.pos + e.rot * s.offset, e.rot);
}

btVector3 inertiaOf(const bullet::Entry& e, float mass) {
    if (e.members.empty()) return btVector3(0.1f, 0.1f, 0.1f) * mass;  // a 0.5-radius ball
    // Each child takes an equal share of the mass, moved to the body's origin.
    const btScalar share = mass / static_cast<btScalar>(e.members.size());
    btVector3 sum(0, 0, 0);
    for (const Member& m : e.members) {
        btVector3 local;
        m.built.shape->calculateLocalInertia(share, local);
        const Vec3 d = m.built.offset;
        // Parallel axis theorem, diagonal only: a share of 3 at offset (0, 2, 0) adds 12 about x
        // and z and nothing about y.
        sum += local + share * btVector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
    }
    return sum;
}

bool overlapLess(std::uint64_t a0, std::uint64_t b0, std::uint64_t a1, std::uint64_t b1) {
    return a0 != a1 ? a0 < a1 : b0 < b1;
}

}  // namespace

// Pairs need matching groups and never join an object with itself or its family line.
class BulletWorld::PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // Setting a filter callback replaces Bullet's own group test, so it is done here, and both
        // sides must agree: a static entry's mask admits kinematic bodies, but theirs leaves
        // statics out, so the two never pair.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const auto& ea = bullet::entryOf(*static_cast<const btCollisionObject*>(a->m_clientObject));
        const auto& eb = bullet::entryOf(*static_cast<const btCollisionObject*>(b->m_clientObject));
        return !bullet::related(ea.owner, eb.owner);
    }
};

BulletWorld::BulletWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(toBt(gravity_));
    // Sleeping static entries keep their bounds; moved ones are woken (see sync).
    world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    for (auto& [collider, slot] : colliders_) forget(*collider);
    for (auto& [body, entry] : bodies_) forget(*body);
    for (auto& e : entries_) release(*e);
}

int BulletWorld::objectCount() const { return world_->getNumCollisionObjects(); }

void BulletWorld::setGravity(Vec3 gravity) {
    gravity_ = gravity;
    world_->setGravity(toBt(gravity));  // bodies that use gravity follow
    for (auto& e : entries_)
        if (e->object && e->dynamic()) rigid(*e).activate(true);
}

// Valid only for a built entry with a body; the object of a single collider is a plain
// btCollisionObject, and this cast would be wrong for it.
btRigidBody& BulletWorld::rigid(Entry& e) const { return *static_cast<btRigidBody*>(e.object.get()); }

// ---------------------------------------------------------------- membership

void BulletWorld::addCollider(Collider& collider) {
    if (colliders_.contains(&collider)) return;
    colliders_[&collider] = Slot{nullptr, nextId_++};
    waiting_.push_back(&collider);
}

void BulletWorld::removeCollider(Collider& collider) {
    const auto it = colliders_.find(&collider);
    if (it == colliders_.end()) return;
    dropOverlaps(collider);
    if (it->second.entry) detach(collider, it->second);
    else std::erase(waiting_, &collider);
    colliders_.erase(it);
}

void BulletWorld::addRigidbody(Rigidbody& body) {
    if (bodies_.contains(&body)) return;
    GameObject* owner = &body.gameObject();
    if (bodyOf_.contains(owner)) {  // only one Rigidbody per object is simulated
        bodies_[&body] = nullptr;
        return;
    }
    Entry& e = newEntry(owner, &body);
    bodies_[&body] = &e;
    bodyOf_[owner] = &e;
    // The object's colliders are placed again, now that they may belong to the body, in
    // the order they came (the map's order changes from run to run).
    std::vector<std::pair<std::uint64_t, Collider*>> moving;
    for (auto& [collider, slot] : colliders_)
        if (slot.entry && slot.entry->owner == owner) moving.emplace_back(slot.id, collider);
    std::sort(moving.begin(), moving.end());
    for (auto& [id, collider] : moving) {
        detach(*collider, colliders_[collider]);
        waiting_.push_back(collider);
    }
}

void BulletWorld::removeRigidbody(Rigidbody& body) {
    const auto it = bodies_.find(&body);
    if (it == bodies_.end()) return;
    Entry* e = it->second;
    bodies_.erase(it);
    if (!e) return;
    bodyOf_.erase(e->owner);
    // The slots must let go of the entry before it is erased; the next flush places these
    // colliders again, without this body.
    for (Member& m : e->members) {
        colliders_[m.collider].entry = nullptr;
        waiting_.push_back(m.collider);
    }
    eraseEntry(*e);
}

void BulletWorld::place(Collider& collider) {
    Slot& slot = colliders_[&collider];
    Entry* e = nullptr;
    // Only solid convex colliders join the body's compound. Triggers, meshes and terrain get a
    // static entry even on an object with a body, and sync moves it along with the object.
    if (!collider.isTrigger && bullet::isConvex(collider.shapeKey().type))
        if (const auto it = bodyOf_.find(&collider.gameObject()); it != bodyOf_.end()) e = it->second;
    if (e) {
        invalidate(*e);
    } else {
        e = &newEntry(&collider.gameObject(), nullptr);
        e->trigger = collider.isTrigger;
    }
    Member m;
    m.collider = &collider;
    m.id = slot.id;
    e->members.push_back(std::move(m));
    slot.entry = e;
}

void BulletWorld::detach(Collider& collider, Slot& slot) {
    Entry* e = std::exchange(slot.entry, nullptr);
    if (!e) return;
    if (!e->body) {
        eraseEntry(*e);
        return;
    }
    // Release comes first: the old compound still points to the shape that dies with the member.
    invalidate(*e);  // the compound loses a child
    std::erase_if(e->members, [&](const Member& m) { return m.collider == &collider; });
}

BulletWorld::Entry& BulletWorld::newEntry(GameObject* owner, Rigidbody* body) {
    auto e = std::make_unique<Entry>();
    e->owner = owner;
    e->body = body;
    e->index = entries_.size();
    e->queued = true;
    unbuilt_.push_back(e.get());
    entries_.push_back(std::move(e));
    return *entries_.back();
}

void BulletWorld::eraseEntry(Entry& e) {
    release(e);
    if (e.queued) std::erase(unbuilt_, &e);
    const std::size_t i = e.index;
    // Swap and pop: erasing index 1 of 4 moves the last entry from 3 to 1, so its index is
    // corrected. The reference e dangles once pop_back has run.
    if (i + 1 != entries_.size()) {
        std::swap(entries_[i], entries_.back());
        entries_[i]->index = i;
    }
    entries_.pop_back();
}

// ---------------------------------------------------------------- building

void BulletWorld::flush() {
    // Placing all waiting colliders before building anything means that a body given five
    // colliders is built once, with all five in place.
    if (!waiting_.empty()) {
        std::vector<Collider*> waiting;
        waiting.swap(waiting_);
        for (Collider* c : waiting) place(*c);
    }
    while (!unbuilt_.empty()) {
        Entry* e = unbuilt_.back();
        unbuilt_.pop_back();
        e->queued = false;
        build(*e);
    }
}

// Undoes build and may be called on an entry that has no object. The order matters: out of the
// world, then the object, then the compound it points to.
void BulletWorld::release(Entry& e) {
    if (e.terrain) std::erase(terrains_, &e);
    e.terrain = false;
    if (e.object) world_->removeCollisionObject(e.object.get());
    e.object.reset();
    e.compound.reset();
}

void BulletWorld::invalidate(Entry& e) {
    release(e);
    if (!e.queued) {
        e.queued = true;
        unbuilt_.push_back(&e);
    }
}

void BulletWorld::build(Entry& e) {
    const Transform& t = e.owner->transform();
    e.pos = t.position();
    e.rot = t.rotation();
    e.scale = t.lossyScale();
    e.settled = false;
    for (Member& m : e.members) {
        // Remembers what the shape was made from; sync rebuilds when the collider's key no longer
        // equals it. Replacing built frees the old shape, so the entry must have been released
        // before.
        m.key = m.collider->shapeKey();
        m.built = bullet::buildShape(*m.collider, m.key, e.scale);
    }
    if (e.body) buildBody(e);
    else buildSingle(e);
}

void BulletWorld::buildSingle(Entry& e) {
    Member& m = e.members.front();
    if (!m.built.shape) return;  // no valid data yet; rebuilt once the key changes
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(m.built.shape.get());
    object->setWorldTransform(placement(e));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Must be set before the object is added: adding can already create pairs, and the pair filter
    // reads the entry through this pointer.
    object->setUserPointer(&e);
    world_->addCollisionObject(object.get(), e.trigger ? kTriggerGroup : kStaticGroup,
                               e.trigger ? kEveryGroup : kBodyGroup | kKinematicGroup | kTriggerGroup);
    e.object = std::move(object);
    if (m.key.type == ShapeType::Heightfield) {
        e.terrain = true;
        terrains_.push_back(&e);
    }
}

void BulletWorld::buildBody(Entry& e) {
    e.compound = std::make_unique<btCompoundShape>(false);
    // Children are added in member order, so child i of the compound is members[i]. They carry an
    // offset but no rotation, since capsules are built along their own axis.
    for (const Member& m : e.members) {
        btTransform local = btTransform::getIdentity();
        local.setOrigin(toBt(m.built.offset));
        e.compound->addChildShape(local, m.built.shape.get());
    }
    e.settings = BodySettings::of(*e.body);
    const bool kinematic = e.settings.kinematic;
    const float mass = kinematic ? 0.0f : std::max(e.settings.mass, kMinMass);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.compound.get(),
                                                  kinematic ? btVector3(0, 0, 0) : inertiaOf(e, mass));
    // The body's origin, and so its centre of mass, is the object's origin, wherever the colliders
    // sit.
    info.m_startWorldTransform = transformOf(e.pos, e.rot);
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&e);
    if (kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Velocity comes from the component, so a body rebuilt in mid-flight, after a scale change
        // for example, keeps moving.
        const RigidbodyState& s = e.body->state();
        body->setLinearVelocity(toBt(s.velocity));
        body->setAngularVelocity(toBt(s.angularVelocity));
    }
    e.object = std::move(body);
    // Runs before addRigidBody because the gravity flag must be set by then: Bullet gives world
    // gravity to a dynamic body being added unless the flag forbids it.
    applySettings(e);
    // A body without colliders pairs with nothing but still falls and moves. Kinematic bodies pair
    // only with dynamic bodies and triggers.
    const int mask = e.members.empty() ? 0 : kinematic ? kBodyGroup | kTriggerGroup : kEveryGroup;
    world_->addRigidBody(&rigid(e), kinematic ? kKinematicGroup : kBodyGroup, mask);
}

// Serves fresh bodies and live ones whose settings changed. With drag 1 the damping is 0.63, and a
// step of 0.02 s keeps e^-0.02, about 98%, of the velocity.
void BulletWorld::applySettings(Entry& e) {
    btRigidBody& b = rigid(e);
    const BodySettings& s = e.settings;
    if (!s.kinematic) {
        const float mass = std::max(s.mass, kMinMass);
        b.setMassProps(mass, inertiaOf(e, mass));
        b.updateInertiaTensor();
    }
    if (s.useGravity) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(toBt(gravity_));
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    // Bullet keeps (1 - d)^dt of the velocity per step: drag per second maps to e^-drag.
    b.setDamping(1 - std::exp(-std::max(s.drag, 0.0f)), 1 - std::exp(-std::max(s.angularDrag, 0.0f)));
    const unsigned c = s.constraints;
    auto free = [c](unsigned bit) { return (c & bit) ? btScalar(0) : btScalar(1); };
    b.setLinearFactor(btVector3(free(kFreezePositionX), free(kFreezePositionY), free(kFreezePositionZ)));
    b.setAngularFactor(btVector3(free(kFreezeRotationX), free(kFreezeRotationY), free(kFreezeRotationZ)));
    b.activate(true);
}

// ---------------------------------------------------------------- the step

void BulletWorld::sync(Entry& e) {
    const Transform& t = e.owner->transform();
    const Vec3 pos = t.position();
    const Quat rot = t.rotation();
    bool rebuild = t.lossyScale() != e.scale;
    for (const Member& m : e.members) rebuild = rebuild || !(m.collider->shapeKey() == m.key);
    if (e.body) {
        const BodySettings s = BodySettings::of(*e.body);
        if (!(s == e.settings)) {
            // Switching kinematic changes flags, group and mask, which only buildBody sets; other
            // settings can be applied to the live body.
            rebuild = rebuild || s.kinematic != e.settings.kinematic || !e.object;
            e.settings = s;
            if (!rebuild) applySettings(e);
        }
    }
    if (rebuild) {
        release(e);
        build(e);
        return;
    }
    if (!e.object) return;
    if (e.dynamic()) {
        // Small differences count as unmoved, so that the pose pullBody wrote is not sent back as
        // a teleport. The absolute value is there because q and -q are the same rotation.
        const bool moved = (pos - e.pos).sqrLength() > kTeleportDistanceSq || std::fabs(Quat::dot(rot, e.rot)) < kTeleportDot;
        if (!moved) return;
        e.pos = pos;
        e.rot = rot;
        btRigidBody& b = rigid(e);
        b.setWorldTransform(transformOf(pos, rot));
        b.setInterpolationWorldTransform(b.getWorldTransform());
        b.activate(true);
        return;
    }
    // Exact comparison is enough here, since physics never writes these poses back.
    const bool moved = !(pos == e.pos) || !(rot == e.rot);
    if (e.body) {  // kinematic: Bullet derives its velocity from the change
        if (moved) e.object->setWorldTransform(transformOf(pos, rot));
        e.pos = pos;
        e.rot = rot;
        return;
    }
    if (!moved) {
        // Awake for one step after being built, so that its first overlaps are found.
        if (e.settled) e.object->forceActivationState(ISLAND_SLEEPING);
        e.settled = true;
        return;
    }
    e.pos = pos;
    e.rot = rot;
    e.object->setWorldTransform(placement(e));
    // Sleeping objects keep their old bounds, so it must be awake for the broadphase to see the
    // move; once it rests, the branch above puts it back to sleep.
    e.object->forceActivationState(ACTIVE_TAG);
    wakeBodiesNear(*e.object);
}

// Bullet does not wake a sleeping body when what it rests on moves without physics.
void BulletWorld::wakeBodiesNear(const btCollisionObject& moved) {
    // The box covers both places: bodies that lose their support at the old one and bodies now
    // touched at the new one.
    btVector3 lo, hi;
    moved.getCollisionShape()->getAabb(moved.getWorldTransform(), lo, hi);
    if (const btBroadphaseProxy* proxy = moved.getBroadphaseHandle()) {  // still the old bounds
        lo.setMin(proxy->m_aabbMin);
        hi.setMax(proxy->m_aabbMax);
    }
    for (auto& [body, e] : bodies_) {
        if (!e || !e->object || !e->dynamic() || e->object->isActive()) continue;
        const btBroadphaseProxy* p = e->object->getBroadphaseHandle();
        if (p && TestAabbAgainstAabb2(lo, hi, p->m_aabbMin, p->m_aabbMax)) e->object->activate(true);
    }
}

void BulletWorld::pushBody(Entry& e) {
    RigidbodyState& s = e.body->state();
    if (e.object && e.dynamic()) {
        btRigidBody& b = rigid(e);
        // Only a real request wakes the body; waking it each step would keep it from ever falling
        // asleep.
        const bool wake = s.velocityChanged || s.angularVelocityChanged || s.force != Vec3{} ||
                          s.torque != Vec3{} || s.torqueImpulse != Vec3{};
        if (s.velocityChanged) b.setLinearVelocity(toBt(s.velocity));
        if (s.angularVelocityChanged) b.setAngularVelocity(toBt(s.angularVelocity));
        b.applyCentralForce(toBt(s.force));
        b.applyTorque(toBt(s.torque));
        b.applyTorqueImpulse(toBt(s.torqueImpulse));
        if (wake) b.activate(true);
    }
    // Cleared even when nothing was applied, so forces given to a kinematic or unbuilt body do not
    // pile up and strike later.
    s.force = s.torque = s.torqueImpulse = Vec3{};
    s.velocityChanged = s.angularVelocityChanged = false;
}

void BulletWorld::pullBody(Entry& e) {
    if (!e.object) return;
    btRigidBody& b = rigid(e);
    RigidbodyState& s = e.body->state();
    s.velocity = fromBt(b.getLinearVelocity());
    s.angularVelocity = fromBt(b.getAngularVelocity());
    // A kinematic body passes on the velocity Bullet derived from its motion, but its pose stays
    // with game code.
    if (!e.dynamic()) return;
    const btTransform& t = b.getWorldTransform();
    e.pos = fromBt(t.getOrigin());
    e.rot = fromBt(t.getRotation());
    e.owner->transform().setPositionAndRotation(e.pos, e.rot);
}

// Order matters: sync may replace a Bullet object, so pushBody has to come after it or the forces
// would go to the old one. With dt 0 or less nothing is simulated, but the other stages still run.
void BulletWorld::step(float dt, std::vector<TriggerContact>& contacts) {
    // A collider whose trigger flag changed is placed again.
    replaced_.clear();
    // Gathered first and moved afterwards, because detach erases from the very lists walked here.
    for (const auto& e : entries_)
        for (const Member& m : e->members)
            if (m.collider->isTrigger != e->trigger) replaced_.push_back(m.collider);
    for (Collider* c : replaced_) {
        detach(*c, colliders_[c]);
        waiting_.push_back(c);
    }
    flush();
    for (std::size_t i = 0; i < entries_.size(); ++i) sync(*entries_[i]);
    for (const auto& e : entries_)
        if (e->body) pushBody(*e);
    if (dt > 0) world_->stepSimulation(dt, 0);  // no sub-steps: the runtime runs fixed steps
    for (const auto& e : entries_)
        if (e->body) pullBody(*e);
    collectTriggers(contacts);
}

// ---------------------------------------------------------------- triggers

void BulletWorld::collectTriggers(std::vector<TriggerContact>& contacts) {
    current_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const Entry& e0 = bullet::entryOf(*m->getBody0());
        const Entry& e1 = bullet::entryOf(*m->getBody1());
        if (!e0.trigger && !e1.trigger) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Bullet also keeps points of shapes that are close but apart; a distance of 0 or less
            // is real contact.
            if (pt.getDistance() > 0) continue;
            const Member* a = bullet::memberAt(e0, pt.m_index0);
            const Member* b = bullet::memberAt(e1, pt.m_index1);
            if (!a || !b || a->collider->isDestroyed() || b->collider->isDestroyed()) continue;
            // Lower id first, so that (7, 3) and (3, 7) are one pair.
            if (b->id < a->id) std::swap(a, b);
            current_.push_back({a->id, b->id, a->collider, b->collider});
        }
    }
    auto less = [](const Overlap& x, const Overlap& y) { return overlapLess(x.a, x.b, y.a, y.b); };
    auto same = [](const Overlap& x, const Overlap& y) { return x.a == y.a && x.b == y.b; };
    // One pair can come from several contact points. Sorting brings the copies together for
    // unique, and report relies on the same order.
    std::sort(current_.begin(), current_.end(), less);
    current_.erase(std::unique(current_.begin(), current_.end(), same), current_.end());

    // Exits of colliders that left the world, then of pairs that ended, then enters.
    for (const PendingExit& x : exits_)
        if (!x.a.expired() && !x.b.expired() && !x.ca->isDestroyed() && !x.cb->isDestroyed())
            contacts.push_back({x.ca, x.cb, false});
    exits_.clear();
    // Reports what is in one sorted list and not in the other, in one pass where j only moves
    // forward. From {(1, 2), (1, 5)} without {(1, 2)} it reports just (1, 5).
    auto report = [&](const std::vector<Overlap>& from, const std::vector<Overlap>& without, bool enter) {
        std::size_t j = 0;
        for (const Overlap& o : from) {
            while (j < without.size() && less(without[j], o)) ++j;
            if (j < without.size() && same(without[j], o)) continue;
            if (o.ca->isDestroyed() || o.cb->isDestroyed()) continue;  // destroyed: no report
            contacts.push_back({o.ca, o.cb, enter});
        }
    };
    report(overlaps_, current_, false);
    report(current_, overlaps_, true);
    overlaps_.swap(current_);
}

void BulletWorld::dropOverlaps(const Collider& collider) {
    // A collider that is only disabled reports its exits at the next step; one being
    // destroyed (or torn down with its runtime) reports none.
    const bool report = !collider.isDestroyed() && !collider.weak_from_this().expired();
    // The list holds raw pointers, so pairs must go before their collider does. Taken out and put
    // back between two steps, a collider that still touches gives an exit and then an enter.
    std::erase_if(overlaps_, [&](const Overlap& o) {
        if (o.ca != &collider && o.cb != &collider) return false;
        // The weak pointers tell collectTriggers whether the raw ones may still be followed.
        if (report) exits_.push_back({o.ca->weak_from_this(), o.cb->weak_from_this(), o.ca, o.cb});
        return true;
    });
}

}  // namespace orrin
