/*
 * Passes a bullet's hit on to the animal's DamageManager, and tells beforehand, through the same
 * damageFor, whether a shot would kill.
 */
#include "shooting/hit_zones.h"

namespace orrin {

void HitZone::start() {
    if (!damageManage) damageManage = targetRoot().getComponent<DamageManager>();
}

int HitZone::damageFor(int bulletDamage) const { return static_cast<int>(DamageMult * static_cast<float>(bulletDamage)); }

// Also works before start has filled damageManage. With hp 100, a bullet of 40 at multiplier 3
// leaves 100 - 120, a kill; hp 0 gives false.
bool HitZone::wouldKill(int bulletDamage) const {
    const DamageManager* dm = damageManage.get();
    if (!dm && hasObject()) dm = targetRoot().getComponent<DamageManager>();
    return dm && dm->hp >= 1 && static_cast<long long>(dm->hp) - damageFor(bulletDamage) <= 0;
}

void HitZone::OnHit(const RayHit& hit, BulletFlight& bullet) {
    const float distance = Vec3::distance(bullet.shotPoint(), hit.point);
    if (DamageManager* dm = damageManage.get()) {
        const int damage = damageFor(bullet.damage);
        const Vec3 velocity = bullet.transform().forward() * static_cast<float>(bullet.hitForce);
        dm->ApplyDamage(damage, velocity, distance, Suffix);
    }
    HitReceiver::OnHit(hit, bullet);
}

}  // namespace orrin
