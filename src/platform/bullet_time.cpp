/*
 * Flies a bullet through the physics world and lets scene presets turn its shot into camera work.
 * Each fixed step applies gravity, casts far ahead for receivers, then casts the step itself and
 * either moves, stops short or strikes. These moments go to the presets, whose default handlers
 * set flags on the action camera; the camera acts on its orders later in the frame, in real time.
 * Strike and end of life both go through finish, which tells the presets before destroying the
 * bullet.
 */
#include "platform/bullet_time.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime.h"

namespace orrin {

// ---------------------------------------------------------------- hit receiver

GameObject& HitReceiver::targetRoot() const {
    if (GameObject* r = root.get()) return *r;
    GameObject* o = &gameObject();
    while (o->transform().parent()) o = o->transform().parent();
    return *o;
}

void HitReceiver::OnHit(const RayHit& hit, BulletFlight&) {
    playHitSound(hit.point);
    defaultHit(hit);
}

void HitReceiver::playHitSound(Vec3 point) {
    if (hitSounds.empty()) return;
    const int pick = runtime().random().range(0, static_cast<int>(hitSounds.size()));
    // The sound gets its own root object, so it does not depend on the struck object staying
    // alive.
    GameObject& o = runtime().createObject("HitSound");
    o.transform().setPosition(point);
    AudioSource& source = o.addComponent<AudioSource>();
    source.spatialBlend = 1;
    source.playOneShot(hitSounds[static_cast<std::size_t>(pick)]);
    runtime().destroy(o, 2);
}

void HitReceiver::defaultHit(const RayHit& hit) {
    const GameObject* effect = hitEffect.get();
    if (!effect) return;
    GameObject& copy = runtime().instantiate(*effect, hit.point, Quat::lookRotation(hit.normal));
    runtime().destroy(copy, std::max(0.0f, effectDuration));
}

// ---------------------------------------------------------------- action camera

void ActionCamera::setActionDuration(float realSeconds) { actionEnds_ = runtime().time().realtime + realSeconds; }

void ActionCamera::startAction() { inAction_ = true; }

void ActionCamera::endAction() { inAction_ = false; }

// Without setByCamera the call changes nothing. A second call during a hold replaces both its
// scale and its end time.
void ActionCamera::slowMotion(float timeScale, float realSeconds, bool setByCamera) {
    if (!setByCamera) return;
    runtime().setTimeScale(timeScale);
    heldScale_ = timeScale;
    slowEnds_ = runtime().time().realtime + realSeconds;
}

void ActionCamera::placeAt(Vec3 point, bool glide) {
    wanted_ = point;
    glide_ = glide;
    if (!glide) transform().setPosition(point);
}

void ActionCamera::placeAtDistance(Vec3 point, float distance, bool glide) {
    // Keeps the camera on the side of the point where it already is: from (0, 0, 10) around the
    // origin, distance 4 with multiplier 0.5 gives (0, 0, 2). A camera exactly on the point has no
    // direction, so it backs off along Vec3::back().
    const Vec3 away = (transform().position() - point).normalized();
    placeAt(point + (away.sqrLength() > 0 ? away : Vec3::back()) * distance * distanceMultiplier_, glide);
}

// Mode, offset, distance multiplier, wanted place and a held slow motion carry over into the next
// shot.
void ActionCamera::resetShot() {
    inAction_ = targetDetected_ = targetHit_ = false;
    lookAt_.reset();
    lookAtRoot_.reset();
}

void ActionCamera::lateUpdate() {
    const double now = runtime().time().realtime;
    // Handled before the action test, so a slow motion still ends when the action is already over.
    if (heldScale_ && now >= slowEnds_) {
        // Only our own slow motion ends here: a pause or a panel set since keeps its scale.
        if (runtime().timeScale() == *heldScale_) runtime().setTimeScale(1);
        heldScale_.reset();
    }
    if (!inAction_) return;
    if (now >= actionEnds_) {
        inAction_ = false;
        return;
    }
    Vec3 target = wanted_;
    // Without a live target, Follow falls back to the last wanted place.
    if (mode_ == Mode::Follow)
        if (GameObject* o = lookAt_.get()) target = o->transform().position() + offset_ * distanceMultiplier_;
    const float dt = runtime().time().unscaledDeltaTime;
    // Each frame covers a share of the remaining gap, about 8% at 60 frames per second, so the
    // glide slows as it arrives.
    transform().setPosition(glide_ ? Vec3::lerp(transform().position(), target, 5 * dt) : target);
    const Vec3 look = lookAt_.get() ? lookAt_->transform().position() : lookAtPoint_;
    if ((look - transform().position()).sqrLength() > 1e-8f) transform().lookAt(look);
}

// ---------------------------------------------------------------- presets

ActionCamera* ActionPreset::camera() {
    if (!actionCamera) actionCamera = runtime().findObjectOfType<ActionCamera>();
    return actionCamera.get();
}

void ActionPreset::Shoot(BulletFlight&) {
    if (ActionCamera* cam = camera()) cam->resetShot();
}

void ActionPreset::FirstDetected(BulletFlight&, HitReceiver& target, Vec3) {
    if (ActionCamera* cam = camera()) cam->markTargetDetected(&target.targetRoot());
}

void ActionPreset::TargetDetected(BulletFlight& bullet, HitReceiver& target, Vec3 point) {
    // This is a virtual call, so a preset that overrides only FirstDetected has its override run
    // for both detections.
    FirstDetected(bullet, target, point);
}

void ActionPreset::TargetHited(BulletFlight&, HitReceiver&, Vec3 point) {
    if (ActionCamera* cam = camera()) cam->markTargetHit(point);
}

void ActionPreset::BulletEnded(BulletFlight&) {}

// ---------------------------------------------------------------- bullet

std::vector<ActionPreset*> BulletFlight::presets() const { return runtime().findObjectsOfType<ActionPreset>(); }

namespace {
// The upward angle (radians) that brings a bullet back to its line at `zero`.
float zeroAngle(float speed, float gravity, float zero) {
    // The drop at the zero range divided by that range, taken as the angle because it is tiny:
    // speed 800, gravity 9.81 and zero 200 give about 0.0015 radians. Zero or negative speed or
    // range means no raise.
    return speed > 0 && zero > 0 ? 0.5f * gravity * zero / (speed * speed) : 0.0f;
}
}  // namespace

float BulletFlight::dropBelowLine(float range) const {
    const float t = speed > 0 ? range / speed : 0;
    // With the default values this is about -0.08 at 100, 0 at 200 and 0.61 at 400.
    return 0.5f * gravity * t * t - range * std::tan(zeroAngle(speed, gravity, zeroRange));
}

void BulletFlight::onEnable() {
    // Switching the bullet off and on in flight must not aim it again or announce a second shot.
    if (started_) return;
    started_ = true;
    shotPoint_ = transform().position();
    const Vec3 forward = transform().forward();
    const Vec3 side = Vec3::cross(Vec3::up(), forward);
    // A shot straight up or down has no sideways axis to turn about, so it leaves unraised.
    const Quat raise = side.sqrLength() > 1e-8f
                           ? Quat::angleAxis(-zeroAngle(speed, gravity, zeroRange) * mathf::kRad2Deg, side.normalized())
                           : Quat::identity();
    velocity_ = (raise * forward) * speed;
    for (ActionPreset* p : presets()) p->Shoot(*this);
}

void BulletFlight::lookAhead(Vec3 direction) {
    PhysicsWorld* world = runtime().physics();
    if (!world || (firstSeen_ && targetSeen_)) return;
    // Only the nearest collider counts: one without a receiver hides any target behind it.
    const auto hit = world->raycast(transform().position(), direction, detectRange, layerMask);
    if (!hit) return;
    HitReceiver* receiver = hit->object->getComponent<HitReceiver>();
    if (!receiver) return;
    const Vec3 point = hit->point;
    const bool near = hit->distance <= targetRange;
    if (!firstSeen_) {
        firstSeen_ = true;
        for (ActionPreset* p : presets()) p->FirstDetected(*this, *receiver, point);
    }
    // Both detections can come in one step, first detection leading. A preset may have ended the
    // flight in between, hence the ended_ test.
    if (near && !targetSeen_ && !ended_) {
        targetSeen_ = true;
        for (ActionPreset* p : presets()) p->TargetDetected(*this, *receiver, point);
    }
}

void BulletFlight::fixedUpdate() { advance(runtime().deltaTime()); }

void BulletFlight::advance(float dt) {
    if (ended_) return;
    age_ += dt;
    if (age_ >= lifeTime) {
        finish();
        return;
    }
    const Vec3 from = transform().position();
    velocity_ = velocity_ + Vec3::down() * (gravity * dt);
    const Vec3 step = velocity_ * dt;
    const float length = step.length();
    // A step of zero length has no direction to cast or turn towards.
    if (length <= 0) return;
    const Vec3 direction = step / length;
    transform().setRotation(Quat::lookRotation(direction));
    lookAhead(direction);
    // A preset called from the look-ahead may have finished the bullet.
    if (ended_) return;
    PhysicsWorld* world = runtime().physics();
    const auto hit = world ? world->raycast(from, direction, length, layerMask) : std::nullopt;
    if (!hit) {
        // Clear path again, so the next collider met gets its own short stop.
        approached_ = false;
        transform().setPosition(from + step);
        return;
    }
    // One step just short of it, so the probes that look a metre ahead see it; the
    // next step strikes whatever it meets, however the cast rounds the short distance
    // (a bullet that only compared it with `approach` could stop short for ever).
    if (!approached_ && hit->distance > approach) {
        // A hit 10 units away with approach 0.5 moves the bullet 9.5 units now. A hit already
        // within approach is struck at once.
        approached_ = true;
        transform().setPosition(from + direction * (hit->distance - approach));
        return;
    }
    strike(*hit);
}

void BulletFlight::strike(const RayHit& hit) {
    struck_ = true;
    // Moved first, so presets and the receiver find the bullet at the impact point. Presets hear
    // of the hit before the receiver reacts, and of the end after that.
    transform().setPosition(hit.point);
    if (HitReceiver* receiver = hit.object->getComponent<HitReceiver>()) {
        for (ActionPreset* p : presets()) p->TargetHited(*this, *receiver, hit.point);
        receiver->OnHit(hit, *this);
    } else if (const GameObject* effect = impactEffect.get()) {
        GameObject& dust = runtime().instantiate(*effect, hit.point, Quat::lookRotation(hit.normal));
        runtime().destroy(dust, std::max(0.0f, impactEffectDuration));
    }
    finish();
}

void BulletFlight::finish() {
    if (ended_) return;
    // Set before the presets are told, so a handler that calls finish again returns at once
    // instead of recursing.
    ended_ = true;
    for (ActionPreset* p : presets()) p->BulletEnded(*this);
    if (hasObject()) runtime().destroy(gameObject());
}

}  // namespace orrin
