// Ray casts and capsule sweeps of the Bullet world.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/bullet_world.h"

namespace orrin {

using bullet::fromBt;
using bullet::Member;
using bullet::toBt;

namespace {

// Floor for the radius of a swept capsule, so that zero or negative radii still give a valid
// shape.
constexpr float kMinRadius = 1e-4f;
// Terrain is cast in pieces of this length, each half again as long as the last.
constexpr float kFirstTerrainPiece = 16.0f;
// Each piece after the first starts this far before the end of the last one, so a surface right at
// the joint is not missed by both.
constexpr float kPieceOverlap = 1e-3f;
// A sweep ignores surfaces it moves along or away from (cosine between the normal and
// the direction above this), so that a shape resting against one can slide.
constexpr float kAlongSurface = -1e-3f;

const btCollisionObject& objectOf(const btBroadphaseProxy* proxy) {
    return *static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// The member behind a hit, or null when the hit is to be skipped.
const Member* memberHit(const btCollisionObject& object, const btCollisionWorld::LocalShapeInfo* info) {
    // The triangle index selects the member within the entry; hits that come without shape info
    // use index 0. A collider already marked destroyed may still have its shape in the world, so
    // it is skipped here.
    const Member* m = bullet::memberAt(bullet::entryOf(object), info ? info->m_triangleIndex : 0);
    return m && !m->collider->isDestroyed() ? m : nullptr;
}

// Bullet reports some normals in the object's own space. Only the rotation is applied, as a normal
// has no position.
btVector3 worldNormal(const btCollisionObject& object, const btVector3& normal, bool inWorldSpace) {
    return inWorldSpace ? normal : object.getWorldTransform().getBasis() * normal;
}

// Terrain is left to castTerrains().
struct RayQuery : btCollisionWorld::RayResultCallback {
    RayQuery(unsigned mask, bool triggers) : layerMask(mask), hitTriggers(triggers) {}
    // Replaces Bullet's own group and mask test, since the base version is not called: layers and
    // triggers are decided by visible() alone.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const bullet::Entry& e = bullet::entryOf(objectOf(proxy));
        return !e.terrain && bullet::visible(e, layerMask, hitTriggers);
    }
    unsigned layerMask;
    bool hitTriggers;
};

struct ClosestRay : RayQuery {
    using RayQuery::RayQuery;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorldSpace) override {
        const Member* m = memberHit(*r.m_collisionObject, r.m_localShapeInfo);
        // Returning the old fraction leaves the ray as long as it was, so a skipped hit does not
        // hide what lies behind it.
        if (!m) return m_closestHitFraction;
        member = m;
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        normal = worldNormal(*r.m_collisionObject, r.m_hitNormalLocal, inWorldSpace);
        return r.m_hitFraction;
    }
    const Member* member = nullptr;
    btVector3 normal;
};

// Since the closest fraction is never lowered, hits arrive in no useful order and one mesh may add
// several; castRayAll() sorts and thins them.
struct AllRays : RayQuery {
    using RayQuery::RayQuery;
    struct Hit {
        btScalar fraction;
        const Member* member;
        btVector3 normal;
    };
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorldSpace) override {
        if (const Member* m = memberHit(*r.m_collisionObject, r.m_localShapeInfo)) {
            m_collisionObject = r.m_collisionObject;
            hits.push_back({r.m_hitFraction, m, worldNormal(*r.m_collisionObject, r.m_hitNormalLocal, inWorldSpace)});
        }
        return m_closestHitFraction;  // keep going: every hit is wanted
    }
    std::vector<Hit> hits;
};

struct CapsuleSweep : btCollisionWorld::ConvexResultCallback {
    CapsuleSweep(unsigned mask, const GameObject* skip, const btVector3& dir)
        : layerMask(mask), ignore(skip), direction(dir) {}
    // Unlike the ray queries this lets terrain through, so sweeps meet it in the ordinary world
    // test. The walk up the parents means that ignoring an object also ignores everything below
    // it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const bullet::Entry& e = bullet::entryOf(objectOf(proxy));
        if (!bullet::visible(e, layerMask, false)) return false;
        for (const GameObject* o = e.owner; o; o = o->transform().parent())
            if (o == ignore) return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorldSpace) override {
        const Member* m = memberHit(*r.m_hitCollisionObject, r.m_localShapeInfo);
        const btVector3 n = worldNormal(*r.m_hitCollisionObject, r.m_hitNormalLocal, inWorldSpace);
        // Moving down (0,-1,0) onto a floor with normal (0,1,0) gives -1, a hit; moving along it
        // by (1,0,0) gives 0, which is above the limit, so the sweep goes on at its old length.
        if (!m || n.dot(direction) > kAlongSurface) return m_closestHitFraction;
        member = m;
        m_closestHitFraction = r.m_hitFraction;
        normal = n;
        point = r.m_hitPointLocal;  // in world space for convex casts
        return r.m_hitFraction;
    }
    unsigned layerMask;
    const GameObject* ignore;
    btVector3 direction;
    const Member* member = nullptr;
    btVector3 normal, point;
};

// The part [t0, t1] of the ray inside a box; false if it misses.
bool clipToBox(const btVector3& lo, const btVector3& hi, Vec3 origin, Vec3 dir, float& t0, float& t1) {
    // t0 and t1 come in as the caller's range and are only ever narrowed, one axis at a time.
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
    for (int i = 0; i < 3; ++i) {
        // Almost parallel to this pair of faces: dividing would blow up, and the ray can only be
        // inside if its origin already lies between them.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        // For faces at 10 and 20, an origin of 0 and direction 1 give 10 and 20; an origin of 30
        // and direction -1 give 20 and 10, hence the swap.
        float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    return t0 <= t1;
}

btTransform at(Vec3 p) { return btTransform(btQuaternion::getIdentity(), toBt(p)); }

// A near-zero normal is passed on as it is, because normalizing it would divide by its length.
RayHit makeHit(const Member& m, Vec3 point, const btVector3& normal, float distance) {
    return {m.collider, &m.collider->gameObject(), point, fromBt(normal.fuzzyZero() ? normal : normal.normalized()),
            distance};
}

}  // namespace

// Turns an infinite distance into a finite one, which the end point of a Bullet ray needs. An
// empty world gives 0, which the callers take as no hit.
float BulletWorld::reach(Vec3 origin, float maxDistance) const {
    if (std::isfinite(maxDistance)) return maxDistance;
    if (world_->getNumCollisionObjects() == 0) return 0;
    // No hit lies further than the corner of the world's bounds furthest from the origin.
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    const btVector3 o = toBt(origin);
    // Takes the farther face on each axis. With bounds from -10 to 10 and an origin of (30,0,0)
    // this is (40,10,10), so the reach is about 42.4 plus 1 of margin.
    btVector3 far = (o - lo).absolute();
    far.setMax((hi - o).absolute());
    return far.length() + 1;
}

// The distance is in world units along the unit direction, not a fraction. castRay() also keeps
// its best hit on other objects in this form.
struct BulletWorld::TerrainHit {
    float distance;
    const Member* member;
    btVector3 normal;
};

std::optional<BulletWorld::TerrainHit> BulletWorld::castTerrain(const Entry& e, Vec3 origin, Vec3 dir,
                                                                 float length) const {
    btCollisionObject& object = *e.object;
    btVector3 lo, hi;
    // The ray is first cut to the terrain's bounds, so no pieces are spent on the empty stretch
    // before or behind it.
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    float t0 = 0, t1 = length;
    if (!clipToBox(lo, hi, origin, dir, t0, t1)) return std::nullopt;
    // Pieces are cast in order, so the first that hits holds the nearest hit.
    for (float t = t0, piece = kFirstTerrainPiece; t < t1; t += piece, piece *= 1.5f) {
        // A stretch from 0 to 100 is cast as 0-16, 16-40, 40-76 and 76-100, the last cut short at
        // t1.
        const float from = std::max(t - kPieceOverlap, 0.0f), to = std::min(t + piece, t1);
        // The filter is wide open because the callers have already applied visible().
        // rayTestSingle() goes straight to the shape, so the refusal of terrain in
        // needsCollision() does not get in the way.
        ClosestRay query(kAllLayers, true);
        btCollisionWorld::rayTestSingle(at(origin + dir * from), at(origin + dir * to), &object,
                                        object.getCollisionShape(), object.getWorldTransform(), query);
        // The fraction counts within this piece only: 0.25 of a piece from 16 to 40 is a distance
        // of 22.
        if (query.member) return TerrainHit{from + query.m_closestHitFraction * (to - from), query.member, query.normal};
    }
    return std::nullopt;
}

std::optional<RayHit> BulletWorld::castRay(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                          bool hitTriggers) {
    flush();
    const float length = direction.length();
    // Written as negated comparisons so that NaN is turned away as well as zero and negative
    // values.
    if (!(length > mathf::kEpsilon) || !(maxDistance > 0)) return std::nullopt;
    const Vec3 dir = direction / length;
    const float distance = reach(origin, maxDistance);
    if (!(distance > 0)) return std::nullopt;
    // Terrain first: its hit shortens the ray the broadphase has to walk.
    std::optional<TerrainHit> best;
    for (const Entry* e : terrains_) {
        if (!bullet::visible(*e, layerMask, hitTriggers)) continue;
        // Each terrain is searched only as far as the best hit so far, so a later one can replace
        // it only by being no farther.
        if (auto hit = castTerrain(*e, origin, dir, best ? best->distance : distance)) best = hit;
    }
    const float reachable = best ? best->distance : distance;
    ClosestRay query(layerMask, hitTriggers);
    world_->rayTest(toBt(origin), toBt(origin + dir * reachable), query);
    // The world ray ended at the terrain hit, so whatever it found is not behind that and takes
    // its place. Its fraction is of the shortened ray: 0.5 with terrain at 40 means 20.
    if (query.member) best = TerrainHit{query.m_closestHitFraction * reachable, query.member, query.normal};
    if (!best) return std::nullopt;
    return makeHit(*best->member, origin + dir * best->distance, best->normal, best->distance);
}

std::vector<RayHit> BulletWorld::castRayAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                           bool hitTriggers) {
    flush();
    std::vector<RayHit> out;
    const float length = direction.length();
    if (!(length > mathf::kEpsilon) || !(maxDistance > 0)) return out;
    const Vec3 dir = direction / length;
    const float distance = reach(origin, maxDistance);
    if (!(distance > 0)) return out;
    AllRays query(layerMask, hitTriggers);
    world_->rayTest(toBt(origin), toBt(origin + dir * distance), query);
    // One hit per collider, its nearest; so a terrain only needs to give its nearest.
    for (const Entry* e : terrains_)
        if (bullet::visible(*e, layerMask, hitTriggers))
            if (const auto hit = castTerrain(*e, origin, dir, distance))
                query.hits.push_back({hit->distance / distance, hit->member, hit->normal});
    // Terrain distances were divided by the full length above, so all fractions share one scale.
    // Equal fractions fall back to the member id, which keeps the order repeatable.
    std::sort(query.hits.begin(), query.hits.end(), [](const AllRays::Hit& a, const AllRays::Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.member->id < b.member->id;
    });
    // Relies on the sort: the first hit met for a collider is its nearest, and later ones are
    // dropped.
    for (const AllRays::Hit& h : query.hits) {
        const bool seen =
            std::any_of(out.begin(), out.end(), [&](const RayHit& r) { return r.collider == h.member->collider; });
        if (seen) continue;
        const float d = h.fraction * distance;
        out.push_back(makeHit(*h.member, origin + dir * d, h.normal, d));
    }
    return out;
}

std::optional<RayHit> BulletWorld::sweepCapsule(Vec3 center, float radius, float height, Vec3 direction,
                                               float distance, unsigned layerMask, const GameObject* ignore) {
    flush();
    if (!(distance > 0) || direction.sqrLength() < mathf::kEpsilon * mathf::kEpsilon) return std::nullopt;
    const Vec3 dir = direction.normalized();
    const float r = std::max(radius, kMinRadius);
    // Bullet wants the length between the cap centres, not the full height: height 2 with radius
    // 0.5 gives 1. A height below twice the radius leaves a sphere.
    btCapsuleShape shape(r, std::max(height - 2 * r, 0.0f));
    const btTransform from(btQuaternion::getIdentity(), toBt(center));
    const btTransform to(btQuaternion::getIdentity(), toBt(center + dir * distance));
    CapsuleSweep query(layerMask, ignore, toBt(dir));
    world_->convexSweepTest(&shape, from, to, query);
    if (!query.member) return std::nullopt;
    // The distance is how far the centre travelled, while the point is where the surfaces touch,
    // so the two do not measure the same thing.
    return makeHit(*query.member, fromBt(query.point), query.normal, query.m_closestHitFraction * distance);
}

}  // namespace orrin
