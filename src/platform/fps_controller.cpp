/*
 * Turns input into a view rotation, a walking move and calls on the held weapon. Look adds scaled
 * pixels to the stored yaw and pitch, LookAt clamps the pitch and stores both, and applyView lays
 * kick, sway and offset on top, leaving the stored look unchanged. An update eases the effects,
 * looks, then walks, so the move follows the yaw of the same frame.
 */
#include "platform/fps_controller.h"

#include <cmath>

#include "platform/runtime.h"

namespace orrin {

namespace {
constexpr float kKickRecovery = 6;    // per second: how fast the view comes back down
constexpr float kOffsetRecovery = 4;  // per second
constexpr float kNoiseDegrees = 0.08f;
}  // namespace

void FPSController::HideGun(bool show) {
    if (Camera* cam = gunCamera.get()) cam->setEnabled(show);
}

Vec3 FPSController::velocity() const {
    // Along the ground: standing on a slope is standing still.
    if (const CharacterMotor* m = motor.get()) return {m->velocity().x, 0, m->velocity().z};
    return {};
}

void FPSController::start() {
    if (!motor) motor = getComponent<CharacterMotor>();
    yaw_ = transform().localEulerAngles().y;
    if (GameObject* v = view.get()) {
        float x = v->transform().localEulerAngles().x;
        // A view tilted 10 degrees up can read as 350; it becomes -10 here and a pitch of 10
        // below.
        if (x > 180) x -= 360;
        pitch_ = -x;
    }
    begun_ = true;
}

void FPSController::Look(Vec2 pixels) {
    const float dx = pixels.x * lookDegreesPerPixel * sensitivityXMult;
    const float dy = pixels.y * lookDegreesPerPixel * sensitivityYMult;
    LookAt(yaw_ + dx, pitch_ + dy);
}

void FPSController::LookAt(float yaw, float pitch) {
    pitch = mathf::clamp(pitch, minPitch, maxPitch);
    // Taken after the clamp and before the stored angles change, so pushing up at maxPitch reports
    // no pitch change.
    rotationDif = {-(pitch - pitch_), mathf::deltaAngle(yaw_, yaw), 0};
    yaw_ = yaw;
    pitch_ = pitch;
    applyView();
}

void FPSController::applyView() {
    transform().localRotation = Quat::euler({0, yaw_, 0});
    GameObject* v = view.get();
    if (!v) return;
    float noiseX = 0, noiseY = 0;
    if (Noise) {
        noiseX = kNoiseDegrees * std::sin(noiseTime_ * 1.3f);
        noiseY = kNoiseDegrees * std::sin(noiseTime_ * 0.7f + 1);
    }
    const Vec3 euler{-(pitch_ + kick_) + noiseX + offset_.x, noiseY + offset_.y, offset_.z};
    v->transform().localRotation = Quat::euler(euler);
}

void FPSController::update() {
    if (!begun_) start();
    Runtime& rt = runtime();
    const float real = rt.time().unscaledDeltaTime;
    // The kick and the roll come in at once and ease out in real time, so a slowed
    // world still sees the rifle settle.
    if (stunY != 0) {
        kick_ += stunY;
        stunY = 0;
    }
    // Exponential decay does not depend on frame rate: 0.1 s leaves about 55%, in one step or two.
    kick_ *= std::exp(-kKickRecovery * real);
    if (localCameraRotationOffset != Vec3::zero()) {
        offset_ = localCameraRotationOffset;
        localCameraRotationOffset = {};
    }
    offset_ *= std::exp(-kOffsetRecovery * real);
    noiseTime_ += real;

    // LookAt is skipped when there is no look input, so the last turn would otherwise linger for
    // the weapon.
    rotationDif = {};
    const Vec2 look = rt.input().look();
    if (look.x != 0 || look.y != 0) Look(look);
    else applyView();

    const Input& in = rt.input();
    direction = {static_cast<float>(in.action("StrafeRight")) - static_cast<float>(in.action("StrafeLeft")), 0,
                 static_cast<float>(in.action("Forward")) - static_cast<float>(in.action("Backward"))};
    CharacterMotor* m = motor.get();
    if (!m || !canMove) return;
    const float dt = rt.deltaTime();
    Vec3 move = transform().rotation() * direction;
    // Forward plus strafe has length 1.41 and is cut to 1, so diagonals are no faster.
    if (move.sqrLength() > 1) move = move.normalized();
    move = move * (walkSpeed * dt);
    // Pressed to the ground every frame, so the motor's velocity is always this frame's.
    move.y -= (m->isGrounded() ? 0.5f : 5.0f) * dt;
    m->move(move);
}

// Null when the handle is empty or its component is not a WeaponTarget.
WeaponTarget* FPSWeaponHandler::target() const { return dynamic_cast<WeaponTarget*>(weapon.get()); }

void FPSWeaponHandler::update() {
    WeaponTarget* w = target();
    if (!w || runtime().timeScale() <= kHeldStill) return;
    const Input& in = runtime().input();
    if (in.actionDown("Fire")) w->Shoot();
    if (in.actionDown("Scope")) w->Scope();
    if (in.actionDown("Reload")) w->Reload();
    // Key and wheel together give one step, and a scroll of 3 still zooms by 1.
    if (in.actionDown("ZoomIn") || in.scroll() > 0) w->ZoomDelta(1);
    if (in.actionDown("ZoomOut") || in.scroll() < 0) w->ZoomDelta(-1);
}

}  // namespace orrin
