#pragma once
// The action preset that puts the action camera beside and behind the bullet
// through a shot, in slow motion when the kill camera is allowed.
#include "platform/bullet_time.h"

namespace orrin {

class AP_BulletFollowPreset1 : public ActionPreset {
public:
    float ZoomMulti = 1;

    void Shoot(BulletFlight& bullet) override;
    void FirstDetected(BulletFlight& bullet, HitReceiver& target, Vec3 point) override;
    void TargetDetected(BulletFlight& bullet, HitReceiver& target, Vec3 point) override;
    void TargetHited(BulletFlight& bullet, HitReceiver& target, Vec3 point) override;

private:
    bool slowMo(const BulletFlight& bullet) const;
    void follow(ActionCamera& cam, BulletFlight& bullet, GameObject& lookAt, Vec3 offset);
};

}  // namespace orrin
