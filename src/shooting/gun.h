#pragma once
// The player's rifle, on the first-person rifle model of the gameplay scene: idle
// sway, the scope (zoom levels, slider, buttons, reticle by level), look
// sensitivity, firing with the bolt cycle and reloading (gun_firing.cpp), and the
// kill camera that follows the level's last bullet (gun_kill_camera.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fps_controller.h"
#include "platform/render.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace orrin {

class TimeManager;

// Where the rifle is in its firing cycle.
enum class GunState : int {
    Ready = 0,            // a shot may go
    CoolingDown = 1,      // just fired; the bolt waits
    WorkingBolt = 2,      // the bolt is worked and the case thrown
    ReloadRequested = 3,  // the magazine is empty or a reload was asked
    Reloading = 4,
};

class Gun : public Component, public WeaponTarget {
public:
    bool Active = true;
    std::vector<Ref<GameObject>> Bullets;  // templates
    Ref<GameObject> Shell;                 // template
    Ref<GameObject> ShellSpawn;
    Ref<Camera> NormalCamera;
    float FireRate = 0.2f;
    float KickPower = 10;
    std::vector<float> ZoomFOVLists;
    int IndexZoom = 0;
    Vec2 Offset;
    float CooldownTime = 0.8f;
    float BoltTime = 0.35f;
    bool HideGunWhileZooming = true;
    AudioClipRef SoundGunFire, SoundBoltEnd, SoundBoltStart, SoundReloadStart, SoundReloadEnd;
    float MouseSensitive = 1;
    bool Zooming = false;
    bool SemiAuto = false;
    bool InfinityAmmo = true;
    int BulletNum = 1;
    int Spread = 0;
    int Clip = 30;
    int ClipSize = 30;
    int AmmoIn = 1;
    int AmmoPack = 90;
    float MouseSensitiveZoom = 0.5f;
    bool boltout = false;
    double timefire = 0;
    GunState gunState = GunState::Ready;
    Ref<AudioSource> audiosource;
    float fovTemp = 60;
    double cooldowntime = 0;
    Quat rotationTemp;
    Vec3 positionTemp;
    std::string IdlePose = "Idle", ShootPose = "Shoot", ReloadPose = "Reload", BoltPose = "Bolt";
    Ref<FPSController> FPSmotor;
    std::vector<Ref<Image>> crossHairOwnUse;  // three scope reticles
    Ref<Image> simpleAim;
    Ref<Slider> mainSlider;
    Ref<Camera> followCam, gunCam;
    Ref<GameObject> bullet;
    Ref<GameObject> firstGun;
    std::vector<Ref<GameObject>> gunHideParts;
    Ref<GameObject> followCamEndPosition;
    Ref<GameObject> followInitialPosition;
    Ref<ParticleSystem> fireGlow;
    Ref<TimeManager> time;
    int temp = 0;

    // The kill camera is asked to let go of the bullet.
    static inline bool camDetachChk = false;

    Gun();

    static Gun& instance(Runtime& rt);
    // The live rifle (of `scene` when one is given), or null, never a fresh stand-in:
    // what an ending bullet may touch.
    static Gun* live(Runtime& rt, const Scene* scene = nullptr);

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void lateUpdate() override;

    // ---- scope ----
    void SetActive(bool active) override;
    void sliderValue();
    void ZoomButton();
    void ZoomButton1();
    void ZoomDelta(int plus) override;
    void Zoom();
    void ZoomToggle() override;
    void OffsetAdjust(Vec2 adjust) override;
    void Scope() override;  // the scope button of the controls: opens or closes it
    void SliderValueChange();
    // The scope, its zoom slider and the crosshair leave the screen: a result panel
    // covers the hunt.
    void HideScopeView();
    // The scope reticle of the current level (CurrLevelIndex mod 3); null when unset.
    Image* reticle() const;
    int reticleIndex() const;

    // ---- firing (gun_firing.cpp) ----
    void Shoot() override;
    void Reload() override;
    void bulletOn();
    bool bulletInFlight() const;

    // ---- kill camera (gun_kill_camera.cpp) ----
    void CamReset();
    // The kill camera is riding `bullet`: only then does its flight run in slow motion.
    bool followsBullet(const GameObject* bullet) const;
    bool killCameraRunning() const;
    // Ends a running kill camera at once: the bullet flies the rest of its way in this
    // frame with the same probes, so the reward, the kill and the outcome are those of
    // the whole flight, and the view comes back.
    void skipKillCamera();
    // The player's "Kill camera" setting (on unless turned off).
    bool killCameraOn() const;

private:
    Animation* animation() const { return getComponent<Animation>(); }
    void play(const AudioClipRef& clip);
    void throwCase();
    void advanceFiring();
    void crossFadeTo(const std::string& clip, float fade);
    void takeKillShot();
    Routine GunParts();
    void endHandover();
    bool slowMoAllowed() const;
    // The shot about to leave would kill the animal under the crosshair through the
    // zone it is aimed at.
    bool shotWouldKill(const GameObject& shot) const;
    bool skipPressed() const;

    Ref<GameObject> followedBullet_;
    // The frame the kill camera took its bullet.
    std::int64_t followedSince_ = 0;

    bool scopeHideSet_ = false;
};

}  // namespace orrin
