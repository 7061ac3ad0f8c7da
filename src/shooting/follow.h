#pragma once
// The follow flag of the current shot and the preset that raises it when the
// bullet's own look-ahead finds a target. When a bullet ends (hit or end of its
// life) the preset hands the view back: the follow camera gets off the bullet, the
// rifle resets its kill camera, and the flag clears.
#include "platform/bullet_time.h"

namespace orrin {

class follow : public ActionPreset {
public:
    static inline bool followChk = false;

    void FirstDetected(BulletFlight& bullet, HitReceiver& target, Vec3 point) override;
    void TargetDetected(BulletFlight& bullet, HitReceiver& target, Vec3 point) override;
    void BulletEnded(BulletFlight& bullet) override;
};

}  // namespace orrin
