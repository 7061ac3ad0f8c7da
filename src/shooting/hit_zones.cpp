/*
 * Passes a strike on to the animal's DamageManager, which start looks up unless it is already set,
 * and then to the base HitReceiver, even without a manager.
 */
#include "shooting/hit_zones.h"

namespace orrin {

void HitZone::start() {
    if (!damageManage) damageManage = targetRoot().getComponent<DamageManager>();
}

void HitZone::OnHit(const RayHit& hit, BulletFlight& bullet) {
    const float distance = Vec3::distance(bullet.shotPoint(), hit.point);
    if (DamageManager* dm = damageManage.get()) {
        // The cast drops the fraction: 1.5 times 25 gives 37.
        const int damage = static_cast<int>(DamageMult * static_cast<float>(bullet.damage));
        const Vec3 velocity = bullet.transform().forward() * static_cast<float>(bullet.hitForce);
        dm->ApplyDamage(damage, velocity, distance, Suffix);
    }
    HitReceiver::OnHit(hit, bullet);
}

}  // namespace orrin
