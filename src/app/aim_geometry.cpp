/*
 * Answers aiming questions from colliders, ray casts and the bullet's own flight. visiblePoint
 * builds on the other helpers: it takes the zone's middle from centreOf, then tests points around
 * it with firstStruck until one ray meets the zone before anything else.
 */
#include "app/aim_geometry.h"

#include "animals/enemy.h"
#include "platform/bullet_time.h"
#include "platform/physics.h"
#include "shooting/cam_ray.h"
#include "shooting/gun.h"

namespace orrin::app {

Vec3 centreOf(GameObject& o) {
    if (const Collider* c = o.getComponent<Collider>()) return o.transform().transformPoint(c->center);
    return o.transform().position();
}

// Uses the first of the live gun's bullets that has a BulletFlight, else a default-built one.
float dropAt(Runtime& rt, float range) {
    if (Gun* gun = Gun::live(rt))
        for (const Ref<GameObject>& b : gun->Bullets)
            if (const GameObject* t = b.get())
                if (const BulletFlight* f = t->getComponent<BulletFlight>()) return f->dropBelowLine(range);
    return BulletFlight{}.dropBelowLine(range);
}

GameObject* firstStruck(PhysicsWorld& world, Vec3 eye, Vec3 point) {
    const Vec3 to = point - eye;
    // The ray runs 5 past the point, so a surface lying slightly behind it still counts.
    const auto hit = world.raycast(eye, to.normalized(), to.length() + 5, camRAy::kLayerMask);
    return hit ? hit->object : nullptr;
}

std::optional<Vec3> visiblePoint(PhysicsWorld& world, Vec3 eye, GameObject& zone, float spread) {
    const Collider* c = zone.getComponent<Collider>();
    // Stands for zones that are neither sphere nor capsule.
    float r = 0.2f;
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(c)) r = sphere->radius;
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(c)) r = capsule->radius;
    const Vec3 centre = centreOf(zone);
    const Vec3 view = (centre - eye).normalized();
    Vec3 side = Vec3::cross(Vec3::up(), view).normalized();
    // Looking straight up or down makes the cross product zero, so another sideways axis is
    // needed.
    if (side.sqrLength() == 0) side = Vec3::right();
    const Vec3 down = Vec3::cross(view, side).normalized() * -1.0f;
    const Vec3 offsets[] = {{}, down * 0.5f, side * 0.5f, side * -0.5f, down * 0.8f, down * 0.3f + side * 0.6f,
                            down * 0.3f - side * 0.6f, down * -0.5f};
    for (const Vec3& offset : offsets) {
        // Offsets are shares of the radius: with r 0.4 and spread 1, down * 0.5 lies 0.2 below the
        // centre.
        const Vec3 point = centre + offset * (r * spread);
        if (firstStruck(world, eye, point) == &zone) return point;
    }
    return std::nullopt;
}

bool settled(const Enemy& animal) {
    if (animal.state == Enemy::kRunning) return false;
    const Transform& t = animal.transform();
    Vec3 to = animal.targetPosition - t.position();
    to.y = 0;
    Vec3 ahead = t.forward();
    ahead.y = 0;
    // Within 0.1 of its destination on the flat, the animal has no useful direction left to face,
    // so its heading is not tested.
    return to.sqrLength() < 0.01f || Vec3::angle(ahead, to) < 2;
}

}  // namespace orrin::app
