/*
 * Assembles the player's shooting equipment, the HUD around it and the result and pause panels.
 * buildShootingRig loads the rifle data, settles which rifle is chosen and runs the builders in a
 * fixed order, because each needs what earlier ones made: the player's camera goes to the kill
 * camera rig, then both and the bullet templates go to the rifles, and the HUD step ties rifles,
 * player and interface together. Small structs carry these links as references and pointers, not
 * as copies. The panels come last and need just the canvas and the HUD handler.
 */
#include "content/scenes/shooting_rig.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/art/hud_layout.h"
#include "content/art/palette.h"
#include "content/art/sound_list.h"
#include "content/loaders/rifle_data.h"
#include "content/models/effects.h"
#include "content/models/rifles.h"
#include "content/scenes/scene_kit.h"
#include "hud/orrin_gameplay_ui_handler.h"
#include "platform/audio.h"
#include "platform/bullet_time.h"
#include "platform/fps_controller.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "screens/orrin_guns_selection.h"
#include "screens/panel_ads.h"
#include "screens/sound_switches.h"
#include "shooting/ap_bullet_follow_preset1.h"
#include "shooting/bullet_detector.h"
#include "shooting/cam_ray.h"
#include "shooting/damage_character.h"
#include "shooting/enimation_on_off.h"
#include "shooting/follow.h"
#include "shooting/gun.h"
#include "shooting/impact_sound.h"
#include "shooting/player_health.h"
#include "shooting/shot_echo.h"
#include "shooting/smooth_follow.h"
#include "shooting/thermal_cam_view.h"
#include "shooting/time_manager.h"

namespace orrin::content {

namespace {

namespace m = models;

using palette::kAccent;
using palette::kGold;
using palette::kPanel;
const Vec3 kRifleRest{0.13f, -0.135f, 0.3f};


// Object names come from the caption: "Retry" gives "RetryButton" with a "RetryLabel" inside it.
// The caption and the face share one rectangle.
void button(Runtime& rt, GameObject& panel, const std::string& label, UiRect rect, Component& target, const char* op) {
    GameObject& o = kit::object(rt, label + "Button", &panel);
    Image& back = o.addComponent<Image>();
    back.rect = rect;
    back.color = kAccent;
    Button& b = o.addComponent<Button>();
    b.rect = rect;
    b.bind(target, op);
    kit::label(rt, label + "Label", o, label, rect, 30);
}

// The length of this list matters beyond the gun: buildHud takes the zoom slider's range from the
// chosen rifle's copy of it.
void configureGun(Gun& gun, const RifleInfo& info) {
    gun.ZoomFOVLists = info.zoom;
}

// A result or pause panel with its title and buttons, hidden; the table places them.
GameObject& panel(Runtime& rt, GameObject& canvas, Ref<GameObject>& slot, const std::string& name, const char* title,
                  std::vector<std::pair<const char*, const char*>> buttons, Orrin_GamePlay_UI_Handler& hud) {
    // A slot that already holds an object keeps it, and its active state is left as found. An
    // empty slot gets a new hidden object under the canvas and is pointed at it, so after this
    // call the slot is filled either way.
    GameObject* o = slot.get();
    if (!o) {
        o = &kit::object(rt, name, &canvas, false);
        slot = *o;
    }
    // An adopted object may bring its own Image; that one is reused and restyled rather than a
    // second one being added.
    Image& back = o->getComponent<Image>() ? *o->getComponent<Image>() : o->addComponent<Image>();
    back.rect = hudRect(name);
    back.color = kPanel;
    kit::label(rt, name + "Title", *o, title, hudRect(name + "/" + name + "Title"), 44, Text::Align::Center, kGold);
    // The caption is also part of the layout key: "Retry" on "failedPanel" looks up
    // "failedPanel/RetryButton". Changing a caption therefore needs a matching entry in the HUD
    // layout.
    for (auto [label, op] : buttons) button(rt, *o, label, hudRect(name + "/" + label + "Button"), hud, op);
    return *o;
}

// Parallel lists: index k means the same rifle in all four, and the same entry of the rifle data.
// They are filled together in one loop, and an entry added to one must be added to the others.
struct Rifles {
    std::vector<Gun*> guns;
    std::vector<GameObject*> models, bolts, dummies;
};

// What the player's part hands the other parts.
struct PlayerParts {
    Camera& normal;
    FPSController& controller;
    FPSWeaponHandler& handler;
};

// The cameras and helpers the kill camera flies with.
struct KillCameraParts {
    TimeManager& time;
    Camera& followCamera;
    GameObject& followStart;
    GameObject& followEnd;
};

// `shell` is null until buildBulletTemplates fills it, and buildRifles dereferences it without a
// check.
struct BulletParts {
    std::vector<Ref<GameObject>> bullets;
    GameObject* shell = nullptr;
};

// The player: look, walk, health.
PlayerParts buildPlayer(const ShootingRigParts& p) {
    p.player.setTag("Player");
    p.player.setLayer(kIgnoreRaycastLayer);
    CharacterMotor& motor = p.player.addComponent<CharacterMotor>();
    // Motor and collider get the same figures so that movement and hits agree on the body. A
    // height of 1.8 centred at 0.9 spans 0 to 1.8, which puts the feet at the rig's origin.
    motor.radius = 0.4f;
    motor.height = 1.8f;
    motor.center = {0, 0.9f, 0};
    CapsuleCollider& body = p.player.addComponent<CapsuleCollider>();
    body.radius = 0.4f;
    body.height = 1.8f;
    body.center = {0, 0.9f, 0};
    FPSController& controller = p.player.addComponent<FPSController>();
    controller.view = p.view;
    controller.motor = motor;
    p.player.addComponent<DamageCharacter>();
    FPSWeaponHandler& handler = p.player.addComponent<FPSWeaponHandler>();
    // The view must already carry a Camera, since the pointer is dereferenced unchecked.
    Camera& normal = *p.view.getComponent<Camera>();
    // Clears the gun layer's bit and leaves the other layers as they were; were the layer 3, the
    // bit taken out would be 1 << 3 = 8. The rifles are left to the gun camera, and without this
    // line the world view would draw them as well.
    normal.cullingMask &= ~(1u << m::kGunLayer);
    return {normal, controller, handler};
}

// Time and the kill camera's helpers: the time manager, the bullet detector with its
// preset and action camera, the slow-motion permission and the follow camera.
KillCameraParts buildKillCameraRig(Runtime& rt, const ShootingRigParts& p, Camera& normal) {
    TimeManager& time = kit::object(rt, "TimeManager", nullptr).addComponent<TimeManager>();
    time.setEnabled(false);  // enabled it would hold every scale at or below half speed
    GameObject& detectorObject = kit::object(rt, "BulletDetector", nullptr);
    detectorObject.addComponent<follow>();
    AP_BulletFollowPreset1& preset = detectorObject.addComponent<AP_BulletFollowPreset1>();
    bulletDetector& detector = detectorObject.addComponent<bulletDetector>();
    detector.ActionPresets = preset;
    detector.time = time;
    GameObject& actionObject = kit::object(rt, "ActionCamera", nullptr);
    Camera& actionCam = actionObject.addComponent<Camera>();
    actionCam.setEnabled(false);
    preset.actionCamera = actionObject.addComponent<ActionCamera>();
    kit::object(rt, "SlowMotionPermission", nullptr).addComponent<enimationOnOff>();

    // The object stays active while each component on it that is set up here starts disabled, so
    // the kill camera neither draws, listens nor sounds until its parts are switched on. Depth 3
    // puts its picture after the gun camera's 2, and the far clip is copied from the normal camera
    // so the world ends at the same distance in both.
    GameObject& followObject = kit::object(rt, "FollowCam", nullptr);
    Camera& followCamera = followObject.addComponent<Camera>();
    followCamera.depth = 3;
    followCamera.nearClip = 0.05f;
    followCamera.farClip = normal.farClip;
    followCamera.cullingMask &= ~(1u << m::kGunLayer);
    followCamera.setEnabled(false);
    SmoothFollow& smooth = followObject.addComponent<SmoothFollow>();
    smooth.distance = 1.2f;
    smooth.height = 0.25f;
    smooth.setEnabled(false);
    followObject.addComponent<AudioListener>().setEnabled(false);
    // The kill camera's slowed shot, as the camera leaves the muzzle.
    AudioSource& slowedShot = followObject.addComponent<AudioSource>();
    slowedShot.clip = soundClip("KillCamShot");
    slowedShot.playOnAwake = true;
    slowedShot.setEnabled(false);
    ColorFilter& followThermal = followObject.addComponent<ColorFilter>();
    followThermal.mode = ColorFilter::Mode::Thermal;
    followThermal.setEnabled(false);
    BlurFocus& blur = followObject.addComponent<BlurFocus>();
    blur.focalDistance = 1.2f;
    blur.focalSize = 0.8f;
    blur.blur = 0.6f;
    blur.setEnabled(false);

    // Both markers hang under the view and so turn with the player's aim. The start lies 0.6
    // behind the view and the end 0.9 ahead, a run of 1.5 along z, while the sideways offset
    // shrinks from 0.35 to 0.12.
    GameObject& followStart = kit::object(rt, "FollowStart", &p.view);
    followStart.transform().localPosition = {0.35f, 0.08f, -0.6f};
    GameObject& followEnd = kit::object(rt, "FollowEnd", &p.view);
    followEnd.transform().localPosition = {0.12f, 0.05f, 0.9f};

    // Optional: a view with no "AnimalCamera" child simply gets no thermal view and no hum.
    if (GameObject* animalView = p.view.transform().find("AnimalCamera")) {
        animalView->addComponent<ThermalCamView>().NormalCam = normal;
        AudioSource& hum = animalView->addComponent<AudioSource>();
        hum.clip = soundClip("ThermalHum");
        hum.loop = true;
    }
    return {time, followCamera, followStart, followEnd};
}

// Templates: two bullets and the case; the bullets hit with the chosen rifle's damage.
BulletParts buildBulletTemplates(Runtime& rt, const RifleInfo& rifle) {
    GameObject& templates = rt.createTemplate("ShotTemplates");
    BulletParts out;
    out.bullets = {m::bulletTemplate(rt, templates, "Bullet0", Color::fromBytes(255, 240, 200)),
                   m::bulletTemplate(rt, templates, "Bullet1", Color::fromBytes(255, 210, 150))};
    out.shell = &m::shellTemplate(rt, templates);
    // One dust template serves both bullets, so its sound is set up once here.
    GameObject& dust = m::impactDustTemplate(rt, templates);
    dust.addComponent<AudioSource>().spatialBlend = 1;
    dust.getComponent<AudioSource>()->minDistance = 5;
    ImpactSound& strike = dust.addComponent<ImpactSound>();
    strike.ground = soundClip("ImpactGround");
    strike.rock = soundClip("ImpactRock");
    strike.wood = soundClip("ImpactWood");
    strike.water = soundClip("ImpactWater");
    // Found by name at this moment, so the lake has to exist before the rig is built. With no such
    // object the field keeps its default.
    if (GameObject* lake = rt.find("water")) strike.waterSurface = *lake;
    // Damage is stored on the bullets and not on the guns. Every gun is given these same two
    // templates, so a shot carries the chosen rifle's damage whichever gun fires it.
    for (const Ref<GameObject>& b : out.bullets) {
        BulletFlight& flight = *b->getComponent<BulletFlight>();
        flight.damage = rifle.damage;
        flight.impactEffect = dust;
    }
    return out;
}

// The rifles: every model with its rifle component, drawn over the world by their own
// camera, and the stand-ins the follow camera sees leaving the scope.
Rifles buildRifles(Runtime& rt, const ShootingRigParts& p, const std::vector<RifleInfo>& data, const PlayerParts& player,
                   const KillCameraParts& kill, const BulletParts& shots) {
    GameObject& gunView = kit::object(rt, "GunCamera", &p.view);
    Camera& gunCamera = gunView.addComponent<Camera>();
    // Clearing depth alone keeps the picture already drawn but forgets its distances, so the rifle
    // is not cut off by a wall close to the player. The clip range of 0.02 to 5 is small but holds
    // the rifles, which rest about 0.3 ahead of the view.
    gunCamera.depth = 2;
    gunCamera.clearFlags = Camera::Clear::Depth;
    gunCamera.cullingMask = 1u << m::kGunLayer;
    gunCamera.fieldOfView = 50;
    gunCamera.nearClip = 0.02f;
    gunCamera.farClip = 5;
    player.controller.gunCamera = gunCamera;

    GameObject& firstGun = kit::object(rt, "FirstGun", &p.view, false);
    firstGun.transform().localPosition = kRifleRest;
    Rifles rifles;
    GameObject& holder = kit::object(rt, "Guns", &p.view);
    // `data` is indexed without a bounds check and must hold at least kRifleCount entries. The
    // fields that depend on HUD pieces, such as the crosshair and the slider, are still unset
    // after this loop; buildHud fills them in.
    for (int k = 0; k < m::kRifleCount; ++k) {
        GameObject& model = m::buildRifle(rt, holder, k);
        model.transform().localPosition = kRifleRest;
        Gun& gun = model.addComponent<Gun>();
        configureGun(gun, data[static_cast<std::size_t>(k)]);
        gun.Bullets = shots.bullets;
        gun.Shell = *shots.shell;
        GameObject& port = kit::object(rt, "ShellSpawn", model.transform().find("Model"));
        port.transform().localPosition = {0.03f, 0.03f, 0.02f};
        gun.ShellSpawn = port;
        gun.NormalCamera = player.normal;
        gun.gunCam = gunCamera;
        gun.followCam = kill.followCamera;
        gun.followInitialPosition = kill.followStart;
        gun.followCamEndPosition = kill.followEnd;
        gun.firstGun = firstGun;
        // Only the "Model" child is listed. The Gun, its AudioSource and the echo sit on the
        // parent, so they are outside what gets hidden.
        gun.gunHideParts = {Ref<GameObject>(model.transform().find("Model"))};
        gun.time = kill.time;
        // The model must contain "Model/Muzzle", as the result of the search is dereferenced
        // directly.
        gun.fireGlow = m::addMuzzleFlash(rt, *model.transform().find("Model/Muzzle"));
        model.addComponent<AudioSource>();
        // The same suffix picks the shot and its echo, so each sound class needs both a
        // "RifleShot" and a "RifleEcho" clip.
        const std::string soundClass = rifleSoundClass(k);
        gun.SoundGunFire = soundClip("RifleShot" + soundClass);
        gun.SoundBoltStart = soundClip("BoltUp");
        gun.SoundBoltEnd = soundClip("BoltDown");
        gun.SoundReloadStart = soundClip("MagazineOut");
        gun.SoundReloadEnd = soundClip("MagazineIn");
        ShotEcho& echo = model.addComponent<ShotEcho>();
        echo.shot = gun.SoundGunFire;
        echo.echo = soundClip("RifleEcho" + soundClass);
        echo.layerMask = 1u << m::kTerrainLayer;
        rifles.guns.push_back(&gun);
        rifles.models.push_back(&model);
        rifles.bolts.push_back(model.transform().find("Model/Bolt"));
        // A second copy of the same model, kept under the hidden FirstGun holder. Its Animation is
        // switched off so that the copy holds still, which requires buildRifle to have put that
        // component on the model's root.
        GameObject& dummy = m::buildRifle(rt, firstGun, k);
        dummy.setName("FirstGun" + std::to_string(k));
        dummy.getComponent<Animation>()->setEnabled(false);
        rifles.dummies.push_back(&dummy);
    }
    // The stand-in the follow camera sees leaving the scope is drawn by the world view.
    std::vector<GameObject*> stack = {&firstGun};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->setLayer(0);
        for (GameObject* c : o->transform().children()) stack.push_back(c);
    }
    return rifles;
}

// The HUD: the rifle models it switches, crosshair, scope, zoom slider, readouts, hit
// banner, blood overlay, health and the good-job text.
void buildHud(Runtime& rt, const ShootingRigParts& p, const RifleInfo& rifle, int chosen, const Rifles& rifles,
              const PlayerParts& player) {
    Orrin_GamePlay_UI_Handler& hud = p.hud;
    // The handler's three lists are extended in step, which keeps a rifle's index the same there
    // as in `rifles`.
    for (std::size_t k = 0; k < rifles.models.size(); ++k) {
        hud.GunsModel.emplace_back(rifles.models[k]);
        hud.GunsBolt.emplace_back(rifles.bolts[k]);
        hud.DummyGuns.emplace_back(rifles.dummies[k]);
    }
    GameObject& canvas = p.canvas;
    Image& aim = kit::picture(rt, "Crosshair", canvas, hudRect("Crosshair"), "Crosshair", Color::red());
    aim.gameObject().addComponent<Animator>().setEnabled(false);
    std::vector<Ref<Image>> reticles;
    // All three scopes take their reticles from the chosen rifle, which must list at least three.
    // Each scope is a hidden object with its mask and two black side pieces as children, so
    // switching the one object shows or hides the whole view.
    for (int k = 0; k < 3; ++k) {
        GameObject& scope = kit::object(rt, "Scope" + std::to_string(k), &canvas, false);
        Image& reticle = scope.addComponent<Image>();
        reticle.rect = hudRect("Scope");
        reticle.sprite = rifle.reticles[static_cast<std::size_t>(k)];
        kit::picture(rt, "ScopeMask", scope, hudRect("Scope/ScopeMask"), "ScopeMask", Color::white());
        kit::picture(rt, "ScopeLeft", scope, hudRect("Scope/ScopeLeft"), {}, Color::black());
        kit::picture(rt, "ScopeRight", scope, hudRect("Scope/ScopeRight"), {}, Color::black());
        reticles.emplace_back(&reticle);
    }
    GameObject& sliderObject = kit::object(rt, "ZoomSlider", &canvas, false);
    Image& sliderBack = sliderObject.addComponent<Image>();
    sliderBack.rect = hudRect("ZoomSlider");
    sliderBack.sprite = "ZoomSliderBack";
    Slider& slider = sliderObject.addComponent<Slider>();
    slider.rect = sliderBack.rect;
    slider.minValue = 0;
    // The slider runs over indexes of the zoom list: four entries give 0 to 3. Raising the size to
    // at least 1 before subtracting matters for an empty list, where the unsigned 0 - 1 would wrap
    // to a huge number; instead the range is 0 to 0.
    slider.maxValue = static_cast<float>(std::max<std::size_t>(rifle.zoom.size(), 1) - 1);
    Text& range = kit::hidden(kit::label(rt, "showDistance", canvas, "", hudRect("showDistance"), 26, Text::Align::Center, kGold));
    Text& zone = kit::hidden(kit::label(rt, "BodyDetectiontext", canvas, "", hudRect("BodyDetectiontext"), 26, Text::Align::Center, kGold));
    camRAy& probe = p.view.addComponent<camRAy>();
    probe.simpleAim = aim;
    probe.showDistance = range;
    probe.BodyDetectiontext = zone;
    // Second half of the gun setup, possible only now that the crosshair, scopes and slider exist.
    // Every rifle gets the same ones.
    for (Gun* gun : rifles.guns) {
        gun->crossHairOwnUse = reticles;
        gun->simpleAim = aim;
        gun->mainSlider = slider;
        gun->FPSmotor = player.controller;
    }
    // Of all the rifles, just the chosen one is tied to the slider and handed to the weapon
    // handler. `chosen` must be a valid index, which the clamp in buildShootingRig provides.
    Gun& held = *rifles.guns[static_cast<std::size_t>(chosen)];
    slider.onValueChanged.push_back({held, "sliderValue", {}});
    player.handler.weapon = held;

    // The banner and the markers inside it are each hidden on their own, so a marker shows only
    // when both it and the banner are active. Each marker's object name is the same string as its
    // text.
    GameObject& banner = kit::hidden(kit::label(rt, "hitText", canvas, "", hudRect("hitText"), 40, Text::Align::Center, kGold)).gameObject();
    for (const char* marker : {"BODY SHOT", "HEAD SHOT", "BRAIN SHOT", "HEART SHOT", "LUNGS SHOT"})
        kit::hidden(kit::label(rt, marker, banner, marker, hudRect("hitText/marker"), 44, Text::Align::Center, palette::kAlarm));
    hud.hitText = banner;
    // As a child of the hidden banner this source stays quiet when the scene starts and plays once
    // the banner is shown.
    AudioSource& reward = kit::object(rt, "RewardSound", &banner).addComponent<AudioSource>();
    reward.clip = soundClip("RewardBanner");
    reward.playOnAwake = true;
    hud.ScoreText = kit::hidden(kit::label(rt, "ScoreText", canvas, "", hudRect("ScoreText"), 42, Text::Align::Center, kGold)).gameObject();

    Image& blood = kit::hidden(kit::picture(rt, "BloodImage", canvas, hudRect("BloodImage"), {}, Color::fromBytes(170, 0, 0, 90)));
    hud.BloodImage = blood.gameObject();
    kit::label(rt, "HealthText", canvas, "100%", hudRect("HealthText"), 28);
    kit::object(rt, "PlayerHealth", nullptr).addComponent<PlayerHealth>();

    Text& goodJob = kit::hidden(kit::label(rt, "GoodJobText", canvas, "GOOD JOB!", hudRect("GoodJobText"), 56, Text::Align::Center, kGold));
    hud.GoodJobText = goodJob;
    hud.GoodJobPanel = kit::object(rt, "GoodJobPanel", &canvas, false);
    hud.story = "GOOD JOB!";
}

// Each panel asks the ad layer for its placement as it opens: an interstitial behind
// the result panels, the pause cycle behind the pause panel.
void buildSuccessPanel(Runtime& rt, GameObject& canvas, Orrin_GamePlay_UI_Handler& hud) {
    panel(rt, canvas, hud.successPanel, "successPanel", "LEVEL COMPLETE",
          {{"Next", "OnTapNext"}, {"Restart", "OnTapRestart_Success"}, {"Home", "OnTapHome"}}, hud)
        .addComponent<onenablefailsuccess>()
        .isInterstitial = true;
}

void buildFailedPanel(Runtime& rt, GameObject& canvas, Orrin_GamePlay_UI_Handler& hud) {
    panel(rt, canvas, hud.failedPanel, "failedPanel", "LEVEL FAILED",
          {{"Retry", "OnTapRestart_Success"}, {"Home", "OnTapHome"}}, hud)
        .addComponent<onenablefailsuccess>()
        .isInterstitial = true;
    // The result panels' stings play as they open.
    for (auto [result, sting] : {std::pair{hud.successPanel.get(), "SuccessSting"}, std::pair{hud.failedPanel.get(), "FailureSting"}}) {
        // Each sting is a child of its panel, so it follows the panel's hidden state. The success
        // slot is filled by buildSuccessPanel, which must therefore run first: an empty slot would
        // pass a null parent and leave that sting at the root, sounding apart from its panel.
        AudioSource& s = kit::object(rt, std::string(sting), result).addComponent<AudioSource>();
        s.clip = soundClip(sting);
        s.playOnAwake = true;
    }
}

// Restart here calls the same operation as Restart on the success panel and Retry on the failed
// one. Unlike those two panels, this one leaves isInterstitial at its default.
void buildPausedPanel(Runtime& rt, GameObject& canvas, Orrin_GamePlay_UI_Handler& hud) {
    panel(rt, canvas, hud.pausedPanel, "pausedPanel", "PAUSED",
          {{"Resume", "OnTapResume"}, {"Restart", "OnTapRestart_Success"}, {"Settings", "OnTapSettings"}, {"Home", "OnTapHome"}},
          hud)
        .addComponent<onenablefailsuccess>();
    // The paused hunt is not heard: the game camera's hearing is off while the panel is up.
    hud.pausedPanel->addComponent<onenabledisablecamera>();
}

}  // namespace

void buildShootingRig(Runtime& rt, const ShootingRigParts& p) {
    DataProblems problems;
    // Problems in the file are collected and logged, not thrown, and building goes on with
    // whatever loadRifles returned.
    const std::vector<RifleInfo> data = loadRifles(packagedFile(rt, "rifles.json"), problems);
    logDataProblems(rt.log(), "rifle data", problems);
    // The stored selection may lie outside the list, so it is forced into range before it is used
    // as an index: with ten rifles, 12 becomes 9 and -1 becomes 0.
    const int chosen = std::clamp(Orrin_Guns_Selection::g_no, 0, m::kRifleCount - 1);
    const RifleInfo& rifle = data[static_cast<std::size_t>(chosen)];
    const PlayerParts player = buildPlayer(p);
    const KillCameraParts kill = buildKillCameraRig(rt, p, player.normal);
    const BulletParts shots = buildBulletTemplates(rt, rifle);
    const Rifles rifles = buildRifles(rt, p, data, player, kill, shots);
    buildHud(rt, p, rifle, chosen, rifles, player);
    buildSuccessPanel(rt, p.canvas, p.hud);
    buildFailedPanel(rt, p.canvas, p.hud);
    buildPausedPanel(rt, p.canvas, p.hud);
}

}  // namespace orrin::content
