/*
 * Drives the action camera through the stages of a shot. Shoot ends the running action and points
 * the camera at the bullet, the two detection stages share follow() to ride beside it, and
 * TargetHited turns the view to the struck point. Each stage touches the camera when camera()
 * yields one, and passes the call on to ActionPreset either way.
 */
#include "shooting/ap_bullet_follow_preset1.h"

#include "platform/prefs.h"
#include "platform/runtime.h"
#include "shooting/gun.h"
#include "state/stored_keys.h"

namespace orrin {

namespace {
constexpr float kActionSeconds = 10, kHitSeconds = 2;
constexpr float kDetectSlow = 0.015f, kHitSlow = 0.1f, kHitSlowSeconds = 1.6f;
constexpr float kDistanceMultiplier = 0.2f;
}  // namespace

// Slow motion belongs to the kill camera: a bullet it does not ride flies at the
// player's own pace, in the player's own view.
bool AP_BulletFollowPreset1::slowMo(const BulletFlight& bullet) const {
    // Passing the bullet's scene makes a rifle from a different scene come back null. A flight
    // without an object gets no slow motion, and is turned away before gameObject() is used for
    // the followsBullet test.
    const Gun* gun = Gun::live(runtime(), bullet.hasObject() ? bullet.gameObject().scene() : nullptr);
    if (!gun || !bullet.hasObject() || !gun->followsBullet(&bullet.gameObject())) return false;
    return runtime().prefs().getInt(keys::kSlowMo) == 1;
}

void AP_BulletFollowPreset1::Shoot(BulletFlight& bullet) {
    if (ActionCamera* cam = camera()) {
        cam->endAction();
        cam->setLookAt(&bullet.gameObject());
        cam->placeAt(bullet.transform().position(), false);
    }
    ActionPreset::Shoot(bullet);
}

void AP_BulletFollowPreset1::follow(ActionCamera& cam, BulletFlight& bullet, GameObject& lookAt, Vec3 offset) {
    cam.setFollow(true);
    cam.setLookAt(&lookAt);
    cam.setActionDuration(kActionSeconds);
    cam.setCollisionAvoidance(true);
    cam.startAction();
    if (slowMo(bullet)) cam.slowMotion(kDetectSlow, kActionSeconds, true);
    cam.setDistanceMultiplier(kDistanceMultiplier);
    const Transform& b = bullet.transform();
    // With ZoomMulti at 1 the camera stands one unit to the bullet's right and one unit behind it;
    // a larger value moves it out along both axes.
    cam.placeAt(b.position() + b.right() * ZoomMulti - b.forward() * ZoomMulti, cam.targetDetected());
    cam.setOffset(offset);
}

void AP_BulletFollowPreset1::FirstDetected(BulletFlight& bullet, HitReceiver& target, Vec3 point) {
    if (ActionCamera* cam = camera(); cam && !cam->inAction()) follow(*cam, bullet, bullet.gameObject(), {-1, 0, 0});
    ActionPreset::FirstDetected(bullet, target, point);
}

void AP_BulletFollowPreset1::TargetDetected(BulletFlight& bullet, HitReceiver& target, Vec3 point) {
    // The test here is targetHit(), not inAction() as in FirstDetected, so this stage can take
    // over an action that the first detection started and turn the view from the bullet to the
    // target.
    if (ActionCamera* cam = camera(); cam && !cam->targetHit()) follow(*cam, bullet, target.targetRoot(), {0, 1, 0});
    ActionPreset::TargetDetected(bullet, target, point);
}

void AP_BulletFollowPreset1::TargetHited(BulletFlight& bullet, HitReceiver& target, Vec3 point) {
    if (ActionCamera* cam = camera()) {
        cam->setActionDuration(kHitSeconds);
        cam->setCollisionAvoidance(true);
        cam->startAction();
        cam->setLookAt(nullptr);
        if (slowMo(bullet)) {
            cam->slowMotion(kHitSlow, kHitSlowSeconds, true);
            runtime().setTimeScale(kHitSlow);
        }
        cam->setFollow(true);
        cam->setLookAtPoint(point);
        cam->placeAtDistance(point, 5, true);
    }
    ActionPreset::TargetHited(bullet, target, point);
}

}  // namespace orrin
