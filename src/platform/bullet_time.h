#pragma once
// The bullet-time kit: a bullet that flies like a rifle bullet, an action camera that
// presets steer through a shot, the preset base with its default behaviours, and the
// hit-receiver base that colliders the bullet can strike carry.
//
// A bullet (BulletFlight) starts switched off, so a shot can be aimed first. Once
// enabled it flies along its forward direction at `speed`, falling under gravity, one
// physics step at a time. Every step it casts the whole segment it is about to travel
// against the world, so nothing is passed through whatever the time scale or frame
// length. When the segment ends on a collider, the bullet first stops `approach` short
// of it for one step (so probes that look a little ahead see what it is about to
// strike) and strikes on the next. Presets in the scene hear the shot's moments: shoot
// when it starts, first detection and target detection when the look-ahead cast finds a
// hit receiver, target hit at the impact. A bullet ends at a hit or at the end of its
// life; presets are told before it goes, so a camera riding it can get off.
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace orrin {

class BulletFlight;

// On a collider a bullet can strike (an animal's hit zone). The default hit handling
// places the hit effect at the point and removes it after `effectDuration`.
class HitReceiver : public Component {
public:
    Ref<GameObject> root;        // the whole target (the animal)
    Ref<GameObject> hitEffect;   // template, optional
    float effectDuration = 5;    // game seconds
    std::vector<AudioClipRef> hitSounds;

    // Called by the bullet that struck this collider.
    virtual void OnHit(const RayHit& hit, BulletFlight& bullet);
    // The target this receiver belongs to: `root`, else the object's root.
    GameObject& targetRoot() const;

protected:
    // Plays one of the hit sounds at the point (a short-lived source).
    void playHitSound(Vec3 point);
    // The effect at the point, destroyed after its duration.
    void defaultHit(const RayHit& hit);
};

// The camera the presets drive through a shot. It keeps what it was asked; while in
// action it glides to its wanted place and looks at its target in real time, and a
// slow motion it was asked to set is held until its real-time length has run out.
class ActionCamera : public Component {
public:
    enum class Mode { Free, Follow };

    // ---- what presets ask for ----
    void setLookAt(GameObject* target) { lookAt_ = target; }
    void setLookAtPoint(Vec3 point) { lookAtPoint_ = point; lookAt_.reset(); }
    void setFollow(bool on) { mode_ = on ? Mode::Follow : Mode::Free; }
    void setActionDuration(float realSeconds);
    void setCollisionAvoidance(bool on) { avoidCollisions_ = on; }
    void startAction();
    void endAction();
    // Sets the time scale now (when `setByCamera`) and gives normal speed back once
    // `realSeconds` have passed, unless something else changed the scale meanwhile.
    void slowMotion(float timeScale, float realSeconds, bool setByCamera);
    void setDistanceMultiplier(float m) { distanceMultiplier_ = m; }
    void placeAt(Vec3 point, bool glide);
    void placeAtDistance(Vec3 point, float distance, bool glide);
    void setOffset(Vec3 offset) { offset_ = offset; }

    // ---- flags ----
    bool inAction() const { return inAction_; }
    bool targetDetected() const { return targetDetected_; }
    bool targetHit() const { return targetHit_; }
    void markTargetDetected(GameObject* root) { targetDetected_ = true; lookAtRoot_ = root; }
    void markTargetHit(Vec3 point) { targetHit_ = true; hitPoint_ = point; }
    GameObject* lookAtRoot() const { return lookAtRoot_.get(); }
    Vec3 hitPoint() const { return hitPoint_; }
    GameObject* lookAtTarget() const { return lookAt_.get(); }
    Vec3 wantedPosition() const { return wanted_; }
    Mode mode() const { return mode_; }
    float distanceMultiplier() const { return distanceMultiplier_; }
    Vec3 offset() const { return offset_; }
    // A new shot: every flag back to its start.
    void resetShot();

    void lateUpdate() override;

private:
    Ref<GameObject> lookAt_, lookAtRoot_;
    Vec3 lookAtPoint_, wanted_, offset_, hitPoint_;
    Mode mode_ = Mode::Free;
    bool inAction_ = false, targetDetected_ = false, targetHit_ = false, avoidCollisions_ = false;
    bool glide_ = false;
    float distanceMultiplier_ = 1;
    double actionEnds_ = 0;  // real time
    std::optional<float> heldScale_;
    double slowEnds_ = 0;    // real time
};

// A behaviour the bullets of the scene tell about their shot. The defaults keep the
// action camera's flags: detections mark the target detected and make the target's
// root the look-at root; a hit marks the target hit and records the point.
class ActionPreset : public Component {
public:
    Ref<ActionCamera> actionCamera;

    virtual void Shoot(BulletFlight& bullet);
    virtual void FirstDetected(BulletFlight& bullet, HitReceiver& target, Vec3 point);
    virtual void TargetDetected(BulletFlight& bullet, HitReceiver& target, Vec3 point);
    virtual void TargetHited(BulletFlight& bullet, HitReceiver& target, Vec3 point);
    // Right before a bullet goes (hit or end of life); not when its scene goes.
    virtual void BulletEnded(BulletFlight& bullet);

    // The scene's action camera when none is set: the first one found.
    ActionCamera* camera();
};

class BulletFlight : public Component {
public:
    float speed = 800;          // muzzle speed, units (metres) per second
    float gravity = 9.81f;      // drop, units per second squared
    float lifeTime = 3;         // game seconds
    int damage = 40;
    int hitForce = 100;
    float detectRange = 2000;   // look-ahead for hit receivers
    float targetRange = 30;     // a receiver this near is the target
    float approach = 0.5f;      // stop this short of a collider for one step before striking
    // Like a zeroed scope: the bullet leaves a hair above the line it is aimed along and
    // crosses it again at this range; nearer it is a little high, farther it drops.
    float zeroRange = 200;
    unsigned layerMask = kDefaultRaycastLayers;
    // Shown where the bullet strikes something that is not a hit receiver (dust off the
    // ground); a template, optional.
    Ref<GameObject> impactEffect;
    float impactEffectDuration = 2;

    BulletFlight() { setEnabled(false); }

    // Where the shot was fired from: the bullet's position when it was switched on.
    Vec3 shotPoint() const { return shotPoint_; }
    // How far below the aimed line the bullet is at `range` (negative: above it).
    float dropBelowLine(float range) const;
    Vec3 velocity() const { return velocity_; }
    float age() const { return age_; }
    bool struck() const { return struck_; }
    // The flight has ended (struck or out of life); the bullet goes at the frame's end.
    bool ended() const { return ended_; }
    // Ends the flight now (as at the end of its life): presets hear of it, then the
    // bullet is destroyed.
    void finish();
    // One step of flight of `seconds` game time; the physics step calls it with its own
    // length, a skipped kill camera with normal steps until the flight ends.
    void advance(float seconds);

    void onEnable() override;
    void fixedUpdate() override;

private:
    std::vector<ActionPreset*> presets() const;
    void lookAhead(Vec3 direction);
    void strike(const RayHit& hit);

    Vec3 shotPoint_, velocity_;
    float age_ = 0;
    bool started_ = false, firstSeen_ = false, targetSeen_ = false, struck_ = false, ended_ = false;
    bool approached_ = false;  // the last step stopped short of a collider
};

}  // namespace orrin
