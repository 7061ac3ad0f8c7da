// The rifle's firing side: the fire action, the bullet, the recoil, and the firing
// states (cool-down, bolt, reload) advanced every frame.
#include <algorithm>

#include "platform/bullet_time.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/runtime.h"
#include "shooting/damage_manager.h"
#include "shooting/follow.h"
#include "shooting/gun.h"
#include "state/global_scripts.h"
#include "state/hunt_hud.h"
#include "state/stored_keys.h"

namespace orrin {

namespace {
constexpr double kBulletOnDelay = 0.01;
constexpr double kCaseLife = 5;
constexpr float kFade = 0.5f;

// Needs the exact green: a crosshair of another shade, or none, counts as no target.
bool isGreen(const Image* aim) { return aim && aim->color == Color::green(); }
}  // namespace

// Also true between Shoot storing the bullet and bulletOn starting its flight. The kill camera
// needs that, since it is set up around a bullet that still hangs.
bool Gun::bulletInFlight() const {
    const GameObject* b = bullet.get();
    return b && !b->isDestroyed();
}

void Gun::play(const AudioClipRef& clip) {
    if (AudioSource* s = audiosource.get(); s && clip) s->playOneShot(clip);
}

void Gun::crossFadeTo(const std::string& clip, float fade) {
    if (Animation* a = animation()) a->crossFade(clip, fade);
}

void Gun::throwCase() {
    const GameObject* shell = Shell.get();
    const GameObject* spawn = ShellSpawn.get();
    if (!shell || !spawn) return;
    Runtime& rt = runtime();
    GameObject& copy = rt.instantiate(*shell, spawn->transform().position(), spawn->transform().rotation());
    if (Rigidbody* body = copy.getComponent<Rigidbody>()) {
        body->addForce(spawn->transform().right() * 2, ForceMode::Impulse);
        const Quat spin = Quat::euler({rt.random().range(0.0f, 360.0f), rt.random().range(0.0f, 360.0f), rt.random().range(0.0f, 360.0f)});
        body->addTorque(spin.eulerAngles() * 10);
    }
    rt.destroy(copy, kCaseLife);
}

bool Gun::slowMoAllowed() const { return runtime().prefs().getInt(keys::kSlowMo) == 1; }

// Fires only from Ready and strictly more than FireRate seconds after the last shot. With an empty
// chamber the call only reaches the clip test at the end.
void Gun::Shoot() {
    Runtime& rt = runtime();
    const double now = rt.time().time;
    if (!Active || now <= timefire + FireRate || gunState != GunState::Ready) return;
    if (AmmoIn >= 1) {
        if (FPSController* motor = FPSmotor.get()) motor->stunY = KickPower;
        play(SoundGunFire);
        const Camera* view = NormalCamera.get();
        for (int n = 0; n < BulletNum; ++n) {
            const GameObject* original = static_cast<std::size_t>(temp) < Bullets.size() ? Bullets[static_cast<std::size_t>(temp)].get() : nullptr;
            if (!original || !view) continue;
            // Settled before the bullet leaves, because lateUpdate leaves the cameras alone while
            // followChk is set and the bullet exists. Raising it takes both a green crosshair and
            // the slow-motion setting.
            if (!isGreen(simpleAim.get())) follow::followChk = false;
            else if (slowMoAllowed()) follow::followChk = true;
            const Transform& eye = view->transform();
            GameObject& shot = rt.instantiate(*original, eye.position(), eye.rotation());
            const Vec3 scatter = Spread == 0 ? Vec3{}
                                             : Vec3{static_cast<float>(rt.random().range(-Spread, Spread)),
                                                    static_cast<float>(rt.random().range(-Spread, Spread)),
                                                    static_cast<float>(rt.random().range(-Spread, Spread))};
            // Offset and scatter count in thousandths of the forward vector's length: a sideways
            // 10 shifts the aim by 0.01, about 0.57 degrees.
            const Vec3 aim = eye.forward() + Vec3{Offset.x + scatter.x, Offset.y + scatter.y, scatter.z} * 0.001f;
            shot.transform().setRotation(Quat::lookRotation(aim));
            const bool cameraRunning = view->enabled();
            // A shot while the kill camera runs is neither started nor followed: it
            // goes at once instead of hanging in the air for the rest of the level.
            if (!cameraRunning) {
                rt.destroy(shot);
                continue;
            }
            // Stored before the branch below, since takeKillShot and bulletOn both find the shot
            // through this field.
            bullet = shot;
            const HuntHud& hud = HuntHud::instance(rt);
            const int level = GlobalScripts::CurrLevelIndex;
            // One kill short of the level's number: with 3 in the list, this holds once
            // KilledAnimal is 2. A level index outside the list gives false.
            const bool lastAnimal = level >= 0 && static_cast<std::size_t>(level) < hud.kills.size() &&
                                    hud.kills[static_cast<std::size_t>(level)] - DamageManager::KilledAnimal == 1;
            // The kill camera takes only the shot that may end the level: the last
            // animal, struck where the crosshair is, dies of it.
            if (follow::followChk && lastAnimal && killCameraOn() && shotWouldKill(shot)) takeKillShot();
            else invoke("bulletOn", kBulletOnDelay);
        }
        boltout = false;
        if (Animation* a = animation()) {
            a->stop();
            a->play(ShootPose);
        }
        timefire = cooldowntime = now;
        // A semi-automatic shot refills the chamber from the clip at once and stays Ready, so
        // FireRate alone paces it while the clip lasts. A bolt rifle empties the chamber and gets
        // its next round through advanceFiring.
        if (SemiAuto) {
            throwCase();
            if (Clip <= 0) gunState = GunState::ReloadRequested;
            else {
                AmmoIn = 1;
                Clip -= 1;
            }
        } else {
            gunState = GunState::CoolingDown;
            AmmoIn -= 1;
        }
    }
    // Overrides CoolingDown when the shot just fired was the last round, so the reload starts
    // without waiting for the cool-down.
    if (Clip <= 0) gunState = GunState::ReloadRequested;
}

// The rounds left in clip and chamber are dropped, not returned to AmmoPack. With the chamber
// emptied too, advanceFiring works the bolt once the new clip is in.
void Gun::Reload() {
    if (gunState != GunState::Ready) return;
    AmmoIn = 0;
    Clip = 0;
    gunState = GunState::ReloadRequested;
}

// Called by name from Shoot's invoke, so renaming it means changing that string, and directly from
// GunParts. It acts on the bullet held at that moment; one that is gone is skipped.
void Gun::bulletOn() {
    if (GameObject* b = bullet.get())
        if (BulletFlight* flight = b->getComponent<BulletFlight>()) flight->setEnabled(true);
}

// Makes at most one state change per call. A bolt rifle's round leaves Clip when the bolt starts
// and reaches AmmoIn when it ends; in between the state is not Ready, so Shoot refuses.
void Gun::advanceFiring() {
    Animation* anim = animation();
    const double now = runtime().time().time;
    FPSController* motor = FPSmotor.get();
    switch (gunState) {
        case GunState::Ready:
            if (AmmoIn > 0) break;
            if (Clip <= 0) {
                gunState = GunState::ReloadRequested;
                break;
            }
            crossFadeTo(BoltPose, kFade);
            gunState = GunState::WorkingBolt;
            if (motor && Zooming) {
                motor->localCameraRotationOffset = {0, 0, 20};
                motor->stunY = 0.2f;
            }
            play(SoundBoltStart);
            Clip -= 1;
            break;
        case GunState::CoolingDown:
            if (now >= cooldowntime + CooldownTime) gunState = GunState::Ready;
            break;
        case GunState::WorkingBolt: {
            const AnimationState* bolt = anim->state(BoltPose);
            if (!anim->isPlaying(BoltPose) && !(bolt && bolt->normalizedTime() >= 1)) crossFadeTo(BoltPose, kFade);
            // Without a bolt pose the cycle counts as finished (t = 1), so the case is thrown and
            // the round chambered in this same call.
            const float t = bolt ? bolt->normalizedTime() : 1;
            // BoltTime is a share of the clip's length, not seconds: 0.35 throws the case 35% of
            // the way in. boltout keeps the later frames of the cycle from throwing another.
            if (t > BoltTime && Shell && ShellSpawn && !boltout) {
                throwCase();
                boltout = true;
                if (motor && Zooming) {
                    motor->localCameraRotationOffset = {0, 0, -5};
                    motor->stunY = 0.1f;
                }
            }
            if (t > 0.9f) {
                gunState = GunState::Ready;
                AmmoIn = 1;
                crossFadeTo(IdlePose, 0.3f);
                play(SoundBoltEnd);
            }
            break;
        }
        case GunState::ReloadRequested:
            if (!anim->state(ReloadPose) || (AmmoPack <= 0 && !InfinityAmmo)) {
                gunState = GunState::Ready;
                break;
            }
            crossFadeTo(ReloadPose, kFade);
            gunState = GunState::Reloading;
            Zooming = false;
            play(SoundReloadStart);
            break;
        case GunState::Reloading: {
            const AnimationState* reload = anim->state(ReloadPose);
            if (!reload) {
                gunState = GunState::Ready;
                break;
            }
            if (anim->current() != ReloadPose) crossFadeTo(ReloadPose, kFade);
            if (reload->normalizedTime() > 0.8f) {
                gunState = GunState::Ready;
                if (InfinityAmmo) {
                    Clip = ClipSize;
                } else {
                    // The clip is replaced, not topped up, and must be set before AmmoPack
                    // changes. With AmmoPack 40 and ClipSize 30, the first reload gives 30 and
                    // leaves 10; the next gives 10 and leaves 0.
                    Clip = std::min(AmmoPack, ClipSize);
                    AmmoPack = AmmoPack < ClipSize ? 0 : AmmoPack - ClipSize;
                }
                if (Clip > 0) {
                    crossFadeTo(IdlePose, 0.3f);
                    play(SoundReloadEnd);
                }
            }
            break;
        }
    }
}

}  // namespace orrin
