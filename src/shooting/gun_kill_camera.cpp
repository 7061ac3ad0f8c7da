// The kill camera: the rifle leaves the scope view and a follow camera rides the
// level's last bullet to the animal in slow motion, then hands the view back.
#include "missions/orrin_levels_controller.h"
#include "platform/audio.h"
#include "platform/bullet_time.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/runtime.h"
#include "platform/tween.h"
#include "shooting/bullet_detector.h"
#include "shooting/bullet_ray_hit.h"
#include "shooting/cam_ray.h"
#include "shooting/follow.h"
#include "shooting/gun.h"
#include "shooting/hit_zones.h"
#include "shooting/smooth_follow.h"
#include "shooting/time_manager.h"
#include "state/stored_keys.h"

namespace orrin {

namespace {
const Vec3 kFollowRestPosition{-0.545f, 0.06999969f, -0.982f};
const Vec3 kFollowRestEuler{0, 27.055f, 0};
// Steps of a skipped flight: normal physics steps, and enough of them for a bullet's
// whole life (3 s at 50 a second) with room to spare.
constexpr int kSkipSteps = 1000;
// What skips a running kill camera: a click, Space or Enter.
constexpr const char* kSkipKeys[] = {"Mouse0", "Space", "Return"};

template <class T>
void enable(GameObject* o, bool on) {
    if (!o) return;
    if (T* c = o->getComponent<T>()) c->setEnabled(on);
}

bool thermalOn(Runtime& rt) { return Orrin_LevelsController::instance(rt).isInfrared; }
}  // namespace

// Takes the place of the delayed bulletOn for this shot: the bullet hangs where it was made while
// the view changes over, and GunParts starts its flight.
void Gun::takeKillShot() {
    Runtime& rt = runtime();
    Camera* follow = followCam.get();
    GameObject* followObject = follow ? &follow->gameObject() : nullptr;
    const bool slowMo = slowMoAllowed();
    if (slowMo && followObject) {
        if (const GameObject* start = followInitialPosition.get())
            followObject->transform().setPositionAndRotation(start->transform().position(), start->transform().rotation());
        follow->setEnabled(true);
    }
    if (thermalOn(rt)) enable<ColorFilter>(followObject, true);
    if (ParticleSystem* glow = fireGlow.get()) glow->play();
    Camera* normal = NormalCamera.get();
    if (!normal || !normal->enabled()) return;
    // Marks the run for followsBullet, killCameraRunning and skipKillCamera, until CamReset clears
    // it.
    followedBullet_ = bullet;
    followedSince_ = rt.time().frameCount;
    // A disabled scope camera also makes Shoot discard further shots, so `bullet` goes on naming
    // the followed one.
    normal->setEnabled(false);
    if (Camera* own = gunCam.get()) own->setEnabled(false);
    setActive(firstGun, true);
    for (const Ref<GameObject>& part : gunHideParts) setActive(part, false);
    if (GameObject* animalView = rt.find("AnimalCamera"))
        if (Camera* cam = animalView->getComponent<Camera>()) cam->setEnabled(false);
    if (slowMo)
        if (TimeManager* tm = time.get()) tm->DoSlowotion(0.01f, 300);
    // The 0.045 s move is set just under GunParts's first wait of 0.0455 s, so that the camera has
    // arrived before it is turned and tied to the bullet.
    if (followObject)
        if (const GameObject* end = followCamEndPosition.get()) tweenPosition(*followObject, end->transform().position(), 0.045f);
    if (Image* r = reticle()) r->gameObject().setActive(false);
    if (Image* aim = simpleAim.get()) aim->gameObject().setActive(false);
    startRoutine(GunParts(), "GunParts");
}

// The bullet or the camera may go during a wait, so they are looked up again afterwards and the
// later steps are guarded by alive().
Routine Gun::GunParts() {
    Runtime& rt = runtime();
    co_await WaitSeconds{0.0455};
    Camera* follow = followCam.get();
    GameObject* followObject = follow ? &follow->gameObject() : nullptr;
    if (GameObject* b = bullet.get(); b && followObject) {
        const Vec3 to = b->transform().position() - followObject->transform().position();
        // A camera less than 0.0001 from the bullet has no usable direction to look in, so it
        // keeps its rotation.
        if (to.sqrLength() > 1e-8f) tweenRotation(*followObject, Quat::lookRotation(to), 0.01f);
        followObject->transform().setParent(b);
    }
    co_await WaitSeconds{0.0001};
    const bool slowMo = slowMoAllowed();
    bulletOn();
    const auto alive = [&] { return bullet.get() && !bullet->isDestroyed() && enabled(); };
    const auto childOf = [&](int k) { return alive() ? bullet->transform().child(k) : nullptr; };
    if (slowMo) {
        if (bulletDetector* d = bulletDetector::instance.get()) d->slowMotionNow(0.004f, 400);
        co_await WaitSeconds{0.002};
        if (GameObject* c0 = childOf(0)) {
            enable<Animator>(c0, true);
            enable<AudioSource>(c0, true);
        }
        co_await WaitSeconds{0.008};
    } else {
        co_await WaitSeconds{0.008};
    }
    if (alive()) {
        enable<Animator>(childOf(1), true);
        enable<AudioSource>(childOf(0), true);
        follow = followCam.get();
        enable<AudioSource>(follow ? &follow->gameObject() : nullptr, true);
    }
    co_await WaitSeconds{0.008};
    if (alive()) {
        setActive(Ref<GameObject>(childOf(0)), false);
        setActive(Ref<GameObject>(childOf(1)), false);
    }
    if (alive()) {
        follow = followCam.get();
        GameObject* fo = follow ? &follow->gameObject() : nullptr;
        enable<SmoothFollow>(fo, true);
        enable<AudioListener>(fo, true);
        enable<AudioSource>(fo, true);
        if (Camera* normal = NormalCamera.get()) enable<AudioListener>(&normal->gameObject(), false);
        enable<BlurFocus>(fo, true);
        enable<TrailRenderer>(bullet.get(), true);
        // The slider goes to the number of zoom levels less three: 8 levels give 5.
        if (Slider* s = mainSlider.get()) s->setValue(static_cast<float>(ZoomFOVLists.size()) - 3);
        invoke("SliderValueChange", 4);
        if (slowMo)
            if (bulletDetector* d = bulletDetector::instance.get()) d->slowMotionNow(0.03f, 500);
    }
    co_await WaitSeconds{0.004};
    // Reached whether or not the bullet is still there, so the rifle's parts come back either way.
    endHandover();
    (void)rt;
}

// Reverses takeKillShot's swap of the rifle's parts. Both GunParts's end and skipKillCamera need
// it, as a stopped routine never gets to its last step.
void Gun::endHandover() {
    if (ParticleSystem* glow = fireGlow.get()) glow->stop();
    setActive(firstGun, false);
    for (const Ref<GameObject>& part : gunHideParts) setActive(part, true);
}

// A setting that was never stored counts as on; only a stored 0 turns it off.
bool Gun::killCameraOn() const {
    const Prefs& prefs = runtime().prefs();
    return !prefs.hasKey(keys::kKillCamera) || prefs.getInt(keys::kKillCamera) != 0;
}

// Call it after the shot has been turned to its aim, since the ray uses the shot's own position
// and forward. No physics world, flight, hit or zone means false, and so does a Hit_Normal
// collider, which is not a HitZone.
bool Gun::shotWouldKill(const GameObject& shot) const {
    // The zone under the crosshair as the shot leaves (the aim probe's own look is a
    // frame old), through the probe's layers.
    PhysicsWorld* world = runtime().physics();
    const BulletFlight* flight = shot.getComponent<BulletFlight>();
    if (!world || !flight) return false;
    const Transform& t = shot.transform();
    const auto hit = world->raycast(t.position(), t.forward(), camRAy::kRange, camRAy::kLayerMask);
    const auto* zone = hit && hit->object ? hit->object->getComponent<HitZone>() : nullptr;
    return zone && zone->wouldKill(flight->damage);
}

// The null test matters: with no bullet followed, a null argument would otherwise compare equal.
bool Gun::followsBullet(const GameObject* b) const { return b && followedBullet_.get() == b; }

bool Gun::killCameraRunning() const { return followedBullet_.get() && bulletInFlight(); }

bool Gun::skipPressed() const {
    // The press that fired the shot is not one that skips it.
    if (runtime().time().frameCount == followedSince_) return false;
    const Input& in = runtime().input();
    for (const char* key : kSkipKeys)
        if (in.keyDown(key)) return true;
    return false;
}

// The routine is stopped first, so it cannot switch on the follow parts for a bullet that has
// already ended. The cameras are left to lateUpdate, which swaps them back once the bullet is gone
// or followChk is cleared.
void Gun::skipKillCamera() {
    GameObject* b = followedBullet_.get();
    if (!b || b->isDestroyed()) return;
    stopRoutine("GunParts");
    endHandover();
    BulletFlight* flight = b->getComponent<BulletFlight>();
    if (!flight) return;
    // A bullet the hand-over had not started yet leaves now.
    flight->setEnabled(true);
    const std::vector<bulletRayHit*> probes = b->getComponents<bulletRayHit>();
    // The bullet's own components in their order, as a physics step runs them.
    for (int k = 0; k < kSkipSteps && !flight->ended(); ++k) {
        // Takes the normal physics step even while the world is slowed. The probes run before the
        // loop tests for the end again, so the step that ends the flight is still probed.
        flight->advance(TimeManager::kNormalFixedStep);
        for (bulletRayHit* probe : probes) probe->fixedUpdate();
    }
    // Closes a flight that is still open after the last of the kSkipSteps steps.
    if (!flight->ended()) flight->finish();
}

// Puts the cameras back on every call unless a flight holds them, so whatever ends the bullet need
// not restore the view itself.
void Gun::lateUpdate() {
    Camera* follow = followCam.get();
    if (bulletInFlight() && camDetachChk) {
        if (follow) follow->gameObject().transform().setParent(nullptr);
        camDetachChk = false;
    }
    // The local `follow` does not hide the namespace here: variables are ignored when a name
    // before `::` is looked up.
    if (follow::followChk && bulletInFlight()) return;
    if (Camera* normal = NormalCamera.get(); normal && !normal->enabled()) {
        normal->setEnabled(true);
        if (Camera* own = gunCam.get()) own->setEnabled(true);
    }
    if (follow) follow->setEnabled(false);
}

// Takes back the slow motion, the follow components, the listener and the hidden crosshair.
// Switching between the two cameras stays with lateUpdate.
void Gun::CamReset() {
    Runtime& rt = runtime();
    rt.log().write("camreset");
    followedBullet_.reset();
    bulletRayHit::Bullet_hitted = false;
    // Normal speed and the normal physics step, unless the world is being held
    // still meanwhile (a pause opened during the flight keeps its scale).
    if (rt.timeScale() > kHeldStillScale) {
        if (TimeManager* tm = time.get()) tm->DoSlowotion(1, 1);
        else rt.setTimeScale(1);
    }
    Camera* follow = followCam.get();
    GameObject* fo = follow ? &follow->gameObject() : nullptr;
    if (thermalOn(rt)) enable<ColorFilter>(fo, true);
    enable<SmoothFollow>(fo, false);
    enable<AudioListener>(fo, false);
    enable<AudioSource>(fo, false);
    if (Camera* normal = NormalCamera.get()) enable<AudioListener>(&normal->gameObject(), true);
    if (fo) {
        // Must come before the rest pose is set: a tween still running would move the camera off
        // it again.
        cancelTweens(*fo);
        fo->transform().localPosition = kFollowRestPosition;
        fo->transform().localRotation = Quat::euler(kFollowRestEuler);
    }
    if (Image* aim = simpleAim.get()) aim->gameObject().setActive(true);
}

}  // namespace orrin
