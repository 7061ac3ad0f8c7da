// Ray casts and capsule sweeps of the Bullet world.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"

namespace orrin {

using bullet::fromBt;
using bullet::Member;
using bullet::toBt;

namespace {

// Floor for a sweep's radius, so that zero or a negative number still makes a capsule.
constexpr float kMinRadius = 1e-4f;
// Slack when deciding whether the ray passes a terrain cell's height range.
constexpr float kCellSlack = 1e-3f;
// A sweep ignores surfaces it moves along or away from (cosine between the normal and
// the direction above this), so that a shape resting against one can slide.
constexpr float kAlongSurface = -1e-3f;

const btCollisionObject& objectOf(const btBroadphaseProxy* proxy) {
    return *static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// The member behind a hit, or null when the hit is to be skipped.
const Member* memberHit(const btCollisionObject& object, const btCollisionWorld::LocalShapeInfo* info) {
    // For a compound, Bullet puts the child's number in m_triangleIndex; without shape info the
    // first member is meant. Colliders already destroyed but still in the world are skipped.
    const Member* m = bullet::memberAt(bullet::entryOf(object), info ? info->m_triangleIndex : 0);
    return m && !m->collider->isDestroyed() ? m : nullptr;
}

// Only the rotation is applied, since a normal is a direction and must not be moved by the
// object's position.
btVector3 worldNormal(const btCollisionObject& object, const btVector3& normal, bool inWorldSpace) {
    return inWorldSpace ? normal : object.getWorldTransform().getBasis() * normal;
}

// Terrain is left to castTerrain().
struct RayQuery : btCollisionWorld::RayResultCallback {
    RayQuery(unsigned mask, bool triggers) : layerMask(mask), hitTriggers(triggers) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Asked before the exact shape test, so layers and triggers are sorted out cheaply.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const bullet::Entry& e = bullet::entryOf(objectOf(proxy));
        return !e.terrain && bullet::visible(e, layerMask, hitTriggers);
    }
    unsigned layerMask;
    bool hitTriggers;
};

struct ClosestRay : RayQuery {
    using RayQuery::RayQuery;
    // The returned fraction shortens the ray for the rest of the test, so later hits are nearer.
    // Returning the old fraction for a skipped member leaves the ray as long as before.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorldSpace) override {
        const Member* m = memberHit(*r.m_collisionObject, r.m_localShapeInfo);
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

struct AllRays : RayQuery {
    using RayQuery::RayQuery;
    // The fraction is of the whole ray, from 0 at the origin to 1 at its end; castRayAll()
    // converts terrain distances to match.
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
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const bullet::Entry& e = bullet::entryOf(objectOf(proxy));
        // Triggers never stop a sweep. Terrain is not excluded as it is for rays, so Bullet's own
        // test answers for it here.
        if (!bullet::visible(e, layerMask, false)) return false;
        // Walks up from the hit object, so `ignore` shields its whole subtree. A null `ignore`
        // matches nothing, because the loop ends at null.
        for (const GameObject* o = e.owner; o; o = o->transform().parent())
            if (o == ignore) return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorldSpace) override {
        const Member* m = memberHit(*r.m_hitCollisionObject, r.m_localShapeInfo);
        const btVector3 n = worldNormal(*r.m_hitCollisionObject, r.m_hitNormalLocal, inWorldSpace);
        // A surface that faces the motion has a negative dot product. Moving along +x, a floor
        // with normal +y gives 0 and is passed over, while a wall with normal -x gives -1 and
        // stops the sweep.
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
    // Starts from the caller's t0 and t1 and narrows them axis by axis, so both must be set
    // beforehand. What is left is the stretch between all three pairs of planes.
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of planes, where a division would be meaningless: the origin lies
        // between them or the ray misses.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        // For planes at 2 and 5, an origin at 7 and direction -1 give 5 and 2, which are swapped
        // so that entry comes before exit.
        float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    return t0 <= t1;
}

// A zero normal has no direction and is passed on as it is, since normalising it would divide by
// zero.
RayHit makeHit(const Member& m, Vec3 point, const btVector3& normal, float distance) {
    return {m.collider, &m.collider->gameObject(), point, fromBt(normal.fuzzyZero() ? normal : normal.normalized()),
            distance};
}

}  // namespace

// Replaces an infinite distance by a finite one, because the ray's end point has to be computed.
// The callers have already refused NaN and anything not above zero; an empty world gives 0, which
// they take as no hit.
float BulletWorld::reach(Vec3 origin, float maxDistance) const {
    if (std::isfinite(maxDistance)) return maxDistance;
    if (world_->getNumCollisionObjects() == 0) return 0;
    // No hit lies further than the corner of the world's bounds furthest from the origin.
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    const btVector3 o = toBt(origin);
    // Takes the further face on each axis. From the origin with bounds of -10 to 20 on every axis,
    // that is (20, 20, 20), a length of about 34.6; the added 1 keeps the corner itself within the
    // ray.
    btVector3 far = (o - lo).absolute();
    far.setMax((hi - o).absolute());
    return far.length() + 1;
}

// Holds a distance in world units, where Bullet's callbacks give fractions of the ray. castRay()
// also uses it for hits that are not terrain.
struct BulletWorld::TerrainHit {
    float distance;
    const Member* member;
    btVector3 normal;
};

namespace {

// Keeps the nearest of the triangles it is shown (Bullet's ray-triangle test).
struct TriangleHit : btTriangleRaycastCallback {
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    // Bullet compares each triangle with m_hitFraction, so storing the new fraction makes a
    // further triangle go unreported.
    btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
        normal = n;
        return m_hitFraction = fraction;
    }
    btVector3 normal;
};

}  // namespace

std::optional<BulletWorld::TerrainHit> BulletWorld::castTerrain(const Entry& e, Vec3 origin, Vec3 dir,
                                                                 float length) const {
    const Member& m = e.members.front();
    if (m.collider->isDestroyed()) return std::nullopt;
    // For terrain the key's size holds the sample counts in x and y and the sample spacing in z,
    // not the extents of a box.
    const int width = static_cast<int>(m.key.size.x), depth = static_cast<int>(m.key.size.y);
    const float spacing = m.key.size.z;
    const std::vector<float>& heights = m.built.heights;
    btVector3 lo, hi;
    e.object->getCollisionShape()->getAabb(e.object->getWorldTransform(), lo, hi);
    // Clipping to the terrain's bounds lets the walk begin at the first cell the ray can touch
    // instead of at a distant origin.
    float t = 0, end = length;
    if (!clipToBox(lo, hi, origin, dir, t, end)) return std::nullopt;

    // The grid walk, in cells: sample (0, 0) is the corner at the object's position.
    const Vec3 corner = e.pos + m.key.center;
    // With the corner at x = 100 and a spacing of 2, an origin at x = 105 gives gx = 2.5, the
    // middle of cell 2.
    const float gx = (origin.x - corner.x) / spacing, gz = (origin.z - corner.z) / spacing;
    const float dx = dir.x / spacing, dz = dir.z / spacing;  // cells per unit of distance
    // A side of n samples has n - 1 cells, hence the subtraction.
    auto cellAt = [](float g, int cells) { return mathf::cellIndex(g, cells - 1); };
    int x = cellAt(gx + dx * t, width), z = cellAt(gz + dz * t, depth);
    const int stepX = dx > 0 ? 1 : -1, stepZ = dz > 0 ? 1 : -1;
    auto boundary = [](float g, float d, int cell, int step) {  // distance to the cell's next edge
        if (std::fabs(d) < 1e-12f) return INFINITY;
        return (static_cast<float>(cell + (step > 0 ? 1 : 0)) - g) / d;
    };
    // Both are distances along the ray from its origin, comparable with t. For gx = 2.5 and dx =
    // 0.5 the first edge lies at 1, and acrossX adds 2 for each further cell. An axis the ray does
    // not move along gets infinity.
    float nextX = boundary(gx, dx, x, stepX), nextZ = boundary(gz, dz, z, stepZ);
    const float acrossX = std::fabs(dx) < 1e-12f ? INFINITY : 1 / std::fabs(dx);
    const float acrossZ = std::fabs(dz) < 1e-12f ? INFINITY : 1 / std::fabs(dz);

    // Spans the full length and not the clipped part, so a fraction times `length` is the distance
    // from the origin in whichever cell it is found.
    TriangleHit test(toBt(origin), toBt(origin + dir * length));
    auto vertex = [&](int vx, int vz) {
        const float h = heights[static_cast<std::size_t>(vz) * static_cast<std::size_t>(width) + vx];
        return btVector3(corner.x + spacing * vx, corner.y + h, corner.z + spacing * vz);
    };
    while (t <= end) {
        // The ray is inside the current cell from t to here, which bounds its height there by the
        // two end points.
        const float leave = std::min({nextX, nextZ, end});
        // Only a cell whose heights span the ray's there can hold a hit.
        const float y0 = origin.y + dir.y * t, y1 = origin.y + dir.y * leave;
        const btVector3 v[4] = {vertex(x, z), vertex(x + 1, z), vertex(x, z + 1), vertex(x + 1, z + 1)};
        const float cellLo = std::min({v[0].y(), v[1].y(), v[2].y(), v[3].y()});
        const float cellHi = std::max({v[0].y(), v[1].y(), v[2].y(), v[3].y()});
        if (std::max(y0, y1) >= cellLo - kCellSlack && std::min(y0, y1) <= cellHi + kCellSlack) {
            // Bullet's triangulation of a cell, so that rays agree with collisions.
            btVector3 first[3] = {v[0], v[2], v[1]}, second[3] = {v[1], v[2], v[3]};
            test.processTriangle(first, 0, 0);
            test.processTriangle(second, 0, 1);
            // Cells come in order along the ray: the first one hit holds the nearest hit.
            if (test.m_hitFraction < 1) return TerrainHit{test.m_hitFraction * length, &m, test.normal};
        }
        // Moves to the neighbour whose edge comes first. On a tie z steps first and x follows at
        // the same t, so a ray through a corner also visits a cell it only touches. A vertical ray
        // has both edges at infinity, so t becomes infinite and the walk ends after one cell.
        if (nextX < nextZ) {
            x += stepX;
            t = nextX;
            nextX += acrossX;
            // The last cell is width - 2: with 3 samples the cells are 0 and 1.
            if (x < 0 || x > width - 2) break;
        } else {
            z += stepZ;
            t = nextZ;
            nextZ += acrossZ;
            if (z < 0 || z > depth - 2) break;
        }
    }
    return std::nullopt;
}

std::optional<RayHit> BulletWorld::castRay(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                          bool hitTriggers) {
    flush();
    const float length = direction.length();
    // Written as negated comparisons so that NaN, for which every comparison is false, is refused
    // as well.
    if (!origin.isFinite() || !(length > mathf::kEpsilon) || !std::isfinite(length) || !(maxDistance > 0))
        return std::nullopt;  // a ray from bad numbers meets nothing
    const Vec3 dir = direction / length;
    const float distance = reach(origin, maxDistance);
    if (!(distance > 0)) return std::nullopt;
    // Terrain first: its hit shortens the ray the broadphase has to walk.
    std::optional<TerrainHit> best;
    for (const Entry* e : terrains_) {
        if (!bullet::visible(*e, layerMask, hitTriggers)) continue;
        // Each terrain is searched only up to the best hit so far, so whatever it returns is
        // nearer and may replace it.
        if (auto hit = castTerrain(*e, origin, dir, best ? best->distance : distance)) best = hit;
    }
    const float reachable = best ? best->distance : distance;
    ClosestRay query(layerMask, hitTriggers);
    world_->rayTest(toBt(origin), toBt(origin + dir * reachable), query);
    // The fraction refers to the shortened ray: with terrain hit at 40, a fraction of 0.25 is a
    // distance of 10. That ray ends at the terrain, so a hit by Bullet lies no further away.
    if (query.member) best = TerrainHit{query.m_closestHitFraction * reachable, query.member, query.normal};
    if (!best) return std::nullopt;
    return makeHit(*best->member, origin + dir * best->distance, best->normal, best->distance);
}

std::vector<RayHit> BulletWorld::castRayAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                           bool hitTriggers) {
    flush();
    std::vector<RayHit> out;
    const float length = direction.length();
    if (!origin.isFinite() || !(length > mathf::kEpsilon) || !std::isfinite(length) || !(maxDistance > 0)) return out;
    const Vec3 dir = direction / length;
    const float distance = reach(origin, maxDistance);
    if (!(distance > 0)) return out;
    AllRays query(layerMask, hitTriggers);
    // Uses the full distance, since hits behind a terrain are wanted too.
    world_->rayTest(toBt(origin), toBt(origin + dir * distance), query);
    // One hit per collider, its nearest; so a terrain only needs to give its nearest.
    for (const Entry* e : terrains_)
        if (bullet::visible(*e, layerMask, hitTriggers))
            if (const auto hit = castTerrain(*e, origin, dir, distance))
                query.hits.push_back({hit->distance / distance, hit->member, hit->normal});
    // Nearest first is what makes the first hit kept per collider its nearest. Equal distances
    // fall back on registration order, so the result does not depend on the order of Bullet's
    // reports.
    std::sort(query.hits.begin(), query.hits.end(), [](const AllRays::Hit& a, const AllRays::Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.member->id < b.member->id;
    });
    for (const AllRays::Hit& h : query.hits) {
        const bool seen =
            std::any_of(out.begin(), out.end(), [&](const RayHit& r) { return r.collider == h.member->collider; });
        // A compound or a triangle mesh can report one collider several times; the later, further
        // hits are dropped here.
        if (seen) continue;
        const float d = h.fraction * distance;
        out.push_back(makeHit(*h.member, origin + dir * d, h.normal, d));
    }
    return out;
}

std::optional<RayHit> BulletWorld::sweepCapsule(Vec3 center, float radius, float height, Vec3 direction,
                                               float distance, unsigned layerMask, const GameObject* ignore) {
    flush();
    // The squared length is compared with the squared epsilon, which spares a square root.
    if (!(distance > 0) || !std::isfinite(distance) || !center.isFinite() || !direction.isFinite() ||
        direction.sqrLength() < mathf::kEpsilon * mathf::kEpsilon)
        return std::nullopt;
    const Vec3 dir = direction.normalized();
    const float r = std::max(radius, kMinRadius);
    // `height` includes both caps, while Bullet wants only the distance between their centres: a
    // height of 1.8 with radius 0.3 gives 1.2. A height under two radii gives 0, which is a
    // sphere.
    btCapsuleShape shape(r, std::max(height - 2 * r, 0.0f));
    // Without rotation the capsule stands upright along y, and the same rotation at both ends
    // keeps it from turning on the way.
    const btTransform from(btQuaternion::getIdentity(), toBt(center));
    const btTransform to(btQuaternion::getIdentity(), toBt(center + dir * distance));
    CapsuleSweep query(layerMask, ignore, toBt(dir));
    world_->convexSweepTest(&shape, from, to, query);
    if (!query.member) return std::nullopt;
    // The distance is how far the centre travels before contact, not how far the contact point
    // lies from it.
    return makeHit(*query.member, fromBt(query.point), query.normal, query.m_closestHitFraction * distance);
}

}  // namespace orrin
