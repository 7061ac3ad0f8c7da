#pragma once
// The first-person controller kit: look from the mouse or a touch drag, walking
// through the character motor, and the weapon handler that passes the player's
// weapon controls on to the weapon it holds.
//
// Look turns the controller's object about the vertical axis and its view object
// about its own x axis, by the input's look (already scaled by the player's
// sensitivity and invert-Y settings) times `lookDegreesPerPixel` and the two
// sensitivity multipliers the weapon writes every frame (a zoomed scope slows it).
// On top of the look sit three effects: `stunY` (a kick upwards that the view
// takes at once and then recovers from), `localCameraRotationOffset` (an extra
// rotation that eases back to none, a roll while the bolt is worked) and `Noise`
// (a slow breathing sway while it is on).
#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace orrin {

// What the weapon handler drives.
class WeaponTarget {
public:
    virtual ~WeaponTarget() = default;
    virtual void Shoot() = 0;
    virtual void Scope() = 0;        // open or close the scope
    virtual void ZoomToggle() = 0;   // cycle the zoom levels
    virtual void Reload() = 0;
    virtual void ZoomDelta(int plus) = 0;
    virtual void OffsetAdjust(Vec2 adjust) = 0;
    virtual void SetActive(bool active) = 0;
};

class FPSController : public Component {
public:
    Ref<GameObject> view;        // the object that pitches (carries the view camera)
    Ref<Camera> gunCamera;       // the weapon's own view camera, shown by HideGun
    Ref<CharacterMotor> motor;   // on the controller's object when empty
    float lookDegreesPerPixel = 0.12f;
    float walkSpeed = 3;
    float minPitch = -80, maxPitch = 80;
    bool canMove = true;

    // ---- written by the weapon ----
    float sensitivityXMult = 1, sensitivityYMult = 1;
    bool Noise = false;
    float stunY = 0;
    Vec3 localCameraRotationOffset;

    // ---- read by the weapon ----
    Vec3 rotationDif;  // last change of the look, degrees (x pitch, y yaw)
    Vec3 direction;    // movement input, x strafe, z forward, each -1..1

    void HideGun(bool show);
    // The walking velocity along the ground.
    Vec3 velocity() const;
    // Turns the view by a look delta in pixels, as the mouse does.
    void Look(Vec2 pixels);
    // Turns the view to an absolute yaw and pitch (degrees; pitch up positive).
    void LookAt(float yaw, float pitch);
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

    void start() override;
    void update() override;

private:
    void applyView();
    float yaw_ = 0, pitch_ = 0;  // pitch up positive
    float kick_ = 0, noiseTime_ = 0;
    Vec3 offset_;
    bool begun_ = false;
};

// Passes the desktop actions and the on-screen buttons (which press the same
// actions) to the weapon: Fire, Scope, Reload, ZoomIn / ZoomOut and the wheel.
// Nothing passes while the world is held still (pause, panels, briefing).
class FPSWeaponHandler : public Component {
public:
    Ref<Component> weapon;  // a component that is a WeaponTarget
    static constexpr float kHeldStill = 0.001f;

    WeaponTarget* target() const;
    void update() override;
};

}  // namespace orrin
