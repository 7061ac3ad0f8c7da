/*
 * Runs the player's rifle: its sway, its scope and the return to normal time after a bullet.
 * awake() stores the rest pose and start() finds the motor and the unzoomed field of view, which
 * the per-frame code then works from. fixedUpdate() moves the rifle, while update() eases the
 * camera towards the field of view chosen by Zooming and IndexZoom. The scope methods change those
 * two values together with the slider and the crosshairs, so they need to stay consistent with one
 * another.
 */
#include "shooting/gun.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime.h"
#include "shooting/time_manager.h"
#include "state/global_scripts.h"
#include "state/scene_singleton.h"

namespace orrin {

namespace {
constexpr float kEase = 0.1f;  // share of the way the field of view moves per frame
constexpr float kMinPitch = 0.5f;
}  // namespace

Gun::Gun() {
    op("SetActive", &Gun::SetActive);
    op("sliderValue", &Gun::sliderValue);
    op("ZoomButton", &Gun::ZoomButton);
    op("ZoomButton1", &Gun::ZoomButton1);
    op("ZoomDelta", &Gun::ZoomDelta);
    op("Zoom", &Gun::Zoom);
    op("ZoomToggle", &Gun::ZoomToggle);
    op("Scope", &Gun::Scope);
    op("SliderValueChange", &Gun::SliderValueChange);
    op("Shoot", &Gun::Shoot);
    op("Reload", &Gun::Reload);
    op("bulletOn", &Gun::bulletOn);
    op("CamReset", &Gun::CamReset);
}

Gun& Gun::instance(Runtime& rt) { return SceneSingleton<Gun>::instance(rt); }

Gun* Gun::live(Runtime& rt, const Scene* scene) {
    Gun* gun = SceneSingleton<Gun>::remembered();
    // The remembered rifle is dropped for a search when it is destroyed, has lost its object or
    // belongs to another runtime. A given scene is a filter applied afterwards: a mismatch returns
    // null and does not look for a second rifle, while a null scene accepts whichever was found.
    if (!gun || gun->isDestroyed() || !gun->hasObject() || &gun->runtime() != &rt) gun = rt.findObjectOfType<Gun>();
    if (gun && scene && gun->gameObject().scene() != scene) return nullptr;
    return gun;
}

void Gun::awake() {
    rotationTemp = transform().localRotation;
    positionTemp = transform().localPosition;
    // One unit low: the sway draws the rifle up into view.
    transform().localPosition = positionTemp - Vec3::up();
}

void Gun::start() {
    temp = runtime().random().range(0, 2);
    FPSmotor = nullptr;
    // Climbing to the topmost parent first lets the motor sit anywhere in the same hierarchy, not
    // just above the rifle.
    GameObject* root = &gameObject();
    while (root->transform().parent()) root = root->transform().parent();
    FPSmotor = root->getComponentInChildren<FPSController>();
    Zooming = false;
    audiosource = getComponent<AudioSource>();
    if (Camera* cam = NormalCamera.get()) fovTemp = cam->fieldOfView;
    if (AmmoIn > 1) AmmoIn = 1;
}

// The double remainder keeps the index within 0 to 2 for negative levels too: level 7 gives 1, and
// level -1 gives 2.
int Gun::reticleIndex() const { return ((GlobalScripts::CurrLevelIndex % 3) + 3) % 3; }

Image* Gun::reticle() const {
    const auto k = static_cast<std::size_t>(reticleIndex());
    // A list shorter than three may have no entry for the level, so callers have to accept null.
    return k < crossHairOwnUse.size() ? crossHairOwnUse[k].get() : nullptr;
}

void Gun::SetActive(bool active) {
    Active = active;
    gameObject().setActive(active);
    Zooming = false;
    IndexZoom = 0;
    // The same lowered start as in awake(), so the sway lifts the rifle into view again after a
    // switch.
    transform().localPosition = positionTemp - Vec3::up();
    if (Camera* cam = NormalCamera.get()) cam->fieldOfView = fovTemp;
}

void Gun::fixedUpdate() {
    FPSController* motor = FPSmotor.get();
    if (!motor || !Active) return;
    // The sway works on half the motor's speed, capped at 10: a velocity of 6 gives 3, which
    // selects the wide, fast sway.
    const float speed = mathf::clamp(0.5f * motor->velocity().length(), 0.0f, 10.0f);
    float a = 0.1f, b = 1;
    if (speed > 2) {
        a = 0.2f;
        b = 1.4f;
    } else if (speed < 1) {
        a = 0.05f;
        // A zero rate stops the swing: the cosine stays 1 and the sine 0, leaving a steady lift of
        // 0.05 * 0.3 = 0.015.
        b = 0;
    }
    const float t = static_cast<float>(runtime().time().time);
    const float c = std::cos(b * t * 10), d = std::sin(b * t * 5);
    const float dt = runtime().deltaTime();
    Transform& tr = transform();
    tr.localPosition = Vec3::lerp(tr.localPosition, positionTemp + Vec3{a * d * 0.2f, a * c * 0.3f, 0}, 4 * dt);
    const Vec3 rest = rotationTemp.eulerAngles();
    const Quat target = Quat::euler({rest.x + motor->rotationDif.x, rest.y + motor->rotationDif.y, rest.z + 7 * motor->direction.x});
    tr.localRotation = Quat::slerp(tr.localRotation, target, 3 * dt);
}

void Gun::update() {
    Runtime& rt = runtime();
    if (killCameraRunning() && skipPressed()) skipKillCamera();
    // Only the kill camera's slow motion ends here (a pause, a result panel, the
    // briefing and the stop at the player's death keep theirs), and the physics
    // step comes back to normal with it.
    if (!bulletInFlight()) {
        TimeManager* tm = time.get();
        // With a TimeManager, a physics step that differs from the normal one counts as slowed
        // even when its factor is already 1; without one, the time scale alone decides.
        const bool slowed = tm ? tm->slowDownFactor != 1 || rt.time().fixedDeltaTime != TimeManager::kNormalFixedStep
                               : rt.timeScale() != 1;
        if (slowed && rt.timeScale() > kHeldStillScale) {
            if (tm) tm->DoSlowotion(1, 1);
            else rt.setTimeScale(1);
        }
    }
    if (!Zooming)
        if (Slider* s = mainSlider.get()) s->setValue(0);
    if (FPSController* motor = FPSmotor.get(); HideGunWhileZooming && motor)
        if (const Camera* cam = NormalCamera.get(); cam && cam->enabled()) motor->HideGun(!Zooming);
    // Everything above runs for an inactive rifle too; firing, sensitivity, zoom easing and pitch
    // wait for an animation and Active.
    if (!animation() || !Active) return;
    advanceFiring();
    if (FPSController* motor = FPSmotor.get()) {
        // MouseSensitiveZoom is recomputed further down, so a new zoom level reaches the motor on
        // the next frame.
        motor->sensitivityXMult = motor->sensitivityYMult = Zooming ? MouseSensitiveZoom : MouseSensitive;
        motor->Noise = Zooming;
    }
    if (Camera* cam = NormalCamera.get()) {
        float wanted = fovTemp;
        if (Zooming && !ZoomFOVLists.empty()) {
            // Clamping the index makes a value past either end use the nearest entry of the list.
            const float fov = ZoomFOVLists[static_cast<std::size_t>(std::clamp(IndexZoom, 0, static_cast<int>(ZoomFOVLists.size()) - 1))];
            // Sensitivity shrinks with the field of view: 20 degrees at a MouseSensitive of 1
            // gives 20 * 0.16 / 10 = 0.32.
            MouseSensitiveZoom = fov * MouseSensitive * 0.16f / 10;
            wanted = fov;
        } else if (Zooming) {
            // With no zoom levels, the wanted value is the current one, so the view stays put.
            wanted = cam->fieldOfView;
        }
        // A tenth of the gap closes per frame, whatever the frame time: from 60 towards 20 the
        // view goes to 56, then 52.4.
        cam->fieldOfView += (wanted - cam->fieldOfView) * kEase;
    }
    // The sound deepens with slow motion but not below half pitch, so a time scale of 0.015 still
    // plays at 0.5.
    if (AudioSource* s = audiosource.get()) s->pitch = std::max(rt.timeScale(), kMinPitch);
}

// ---------------------------------------------------------------- scope

void Gun::sliderValue() {
    Slider* s = mainSlider.get();
    if (!s) return;
    const int levels = static_cast<int>(ZoomFOVLists.size());
    // The cast drops the fraction, so 2.7 selects level 2, and a small positive value selects
    // level 0 while still counting as zoomed.
    if (IndexZoom <= levels - 1) IndexZoom = static_cast<int>(s->value());
    if (s->value() > 0) {
        Zooming = true;
        if (Image* aim = simpleAim.get()) aim->gameObject().setActive(false);
    } else if (s->value() == 0) {
        Zooming = false;
        if (Image* aim = simpleAim.get()) aim->gameObject().setActive(true);
        if (Image* r = reticle()) r->gameObject().setActive(false);
    }
}

void Gun::ZoomButton() {
    Zooming = true;
    if (Slider* s = mainSlider.get()) {
        // 0.15 is above zero but truncates to 0 in sliderValue(), which means zoomed in at the
        // first level.
        s->setValue(0.15f);
        s->gameObject().setActive(true);
    }
    if (Image* aim = simpleAim.get()) aim->gameObject().setActive(false);
    if (Image* r = reticle()) r->gameObject().setActive(true);
}

void Gun::ZoomButton1() {
    Zooming = false;
    if (Slider* s = mainSlider.get()) {
        s->setValue(0);
        s->gameObject().setActive(false);
    }
    if (Image* aim = simpleAim.get()) aim->gameObject().setActive(true);
    if (Image* r = reticle()) r->gameObject().setActive(false);
}

void Gun::HideScopeView() {
    Zooming = false;
    if (Slider* s = mainSlider.get()) {
        s->setValue(0);
        s->gameObject().setActive(false);
    }
    // Unlike ZoomButton1(), this hides the whole reticle list and the plain crosshair as well,
    // leaving no aim mark on screen.
    for (const Ref<Image>& r : crossHairOwnUse)
        if (Image* img = r.get()) img->gameObject().setActive(false);
    if (Image* aim = simpleAim.get()) aim->gameObject().setActive(false);
}

void Gun::Scope() {
    if (Zooming) ZoomButton1();
    else ZoomButton();
}

void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    // An empty list makes this -1, so stepping up does nothing. A plus of zero counts as a step
    // down.
    const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
    if (plus > 0) {
        if (IndexZoom < last) ++IndexZoom;
    } else if (IndexZoom > 0) {
        --IndexZoom;
    }
    // The slider shows the level without handling it again.
    if (Slider* s = mainSlider.get(); s && Zooming) s->setValueWithoutNotify(static_cast<float>(IndexZoom));
}

// Flips the flag alone and leaves the crosshairs as they are; update() returns the slider to 0
// once zooming is off.
void Gun::Zoom() { Zooming = !Zooming; }

void Gun::ZoomToggle() {
    Zooming = true;
    // Cycles through the levels: with three of them, calls starting from index 0 give 1, then 2,
    // then zoom off with the index back at 0.
    if (IndexZoom < static_cast<int>(ZoomFOVLists.size()) - 1) {
        ++IndexZoom;
    } else {
        Zooming = false;
        IndexZoom = 0;
    }
}

void Gun::OffsetAdjust(Vec2 adjust) { Offset = Offset + adjust; }

void Gun::SliderValueChange() {
    if (Slider* s = mainSlider.get()) s->setValue(0);
    runtime().log().write("slider value changed");
}

}  // namespace orrin
