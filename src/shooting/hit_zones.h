#pragma once
// An animal's hit zones: colliders the bullet strikes. A damaging zone turns the
// bullet's damage, times its multiplier, into damage on the animal's DamageManager,
// with its suffix choosing the dead body and the score rule; Hit_Normal only shows
// the hit.
#include "platform/bullet_time.h"
#include "shooting/damage_manager.h"

namespace orrin {

class HitZone : public HitReceiver {
public:
    int Suffix = 0;
    float DamageMult = 1;
    Ref<DamageManager> damageManage;

    void start() override;
    void OnHit(const RayHit& hit, BulletFlight& bullet) override;

    // The damage a bullet of `bulletDamage` deals through this zone.
    int damageFor(int bulletDamage) const;
    // Whether such a bullet striking this zone kills a living animal.
    bool wouldKill(int bulletDamage) const;

protected:
    HitZone(int suffix, float mult) : Suffix(suffix), DamageMult(mult) {}
};

class Hit_Body : public HitZone {
public:
    Hit_Body() : HitZone(0, 1) {}
};
class Hit_Head : public HitZone {
public:
    Hit_Head() : HitZone(2, 3) {}
};
class Hit_Brain : public HitZone {
public:
    Hit_Brain() : HitZone(2, 3) {}
};
class Hit_Heart : public HitZone {
public:
    Hit_Heart() : HitZone(2, 3) {}
};
class Hit_Lungs : public HitZone {
public:
    Hit_Lungs() : HitZone(2, 3) {}
};
class Hit_Normal : public HitReceiver {};

}  // namespace orrin
