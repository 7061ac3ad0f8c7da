/*
 * Raises the shared follow flag when a bullet finds a target and lowers it when the bullet ends,
 * after the view has been handed back to the rifle.
 */
#include "shooting/follow.h"

#include "platform/runtime.h"
#include "shooting/gun.h"

namespace orrin {

void follow::FirstDetected(BulletFlight& bullet, HitReceiver& target, Vec3 point) {
    followChk = true;
    ActionPreset::FirstDetected(bullet, target, point);
}

void follow::TargetDetected(BulletFlight& bullet, HitReceiver& target, Vec3 point) {
    followChk = true;
    ActionPreset::TargetDetected(bullet, target, point);
}

void follow::BulletEnded(BulletFlight& bullet) {
    ActionPreset::BulletEnded(bullet);
    // Only a rifle that lives in this scene is touched.
    if (Gun* gun = Gun::live(runtime(), bullet.hasObject() ? bullet.gameObject().scene() : nullptr)) {
        // The camera is detached first, since a child of the bullet would be removed along with
        // it.
        if (Camera* cam = gun->followCam.get())
            if (cam->gameObject().transform().parent()) cam->gameObject().transform().setParent(nullptr);
        gun->CamReset();
    }
    followChk = false;
}

}  // namespace orrin
