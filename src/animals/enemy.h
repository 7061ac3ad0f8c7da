#pragma once
// A roaming animal: every few hundred frames it picks a destination on the ground and
// either runs towards it or stands idle, turning smoothly, sliding its heading towards
// the destination and falling under its own gravity. It moves through the character
// motor on its own object.
//
// A destination lies near the animal (at least `minimumStep`, at most `roamReach` away)
// towards a point drawn on the roaming plane around the world origin, so the herd keeps
// to the plane's middle. With a navigation mesh only a point the mesh reaches by a path
// from the animal is taken, and the animal runs along that path's corners round water,
// cliffs and obstacles; a draw that misses is drawn again (nearer each time) up to
// `destinationTries` times, else the animal stands idle where it is. Looking near the
// animal keeps the share of decisions that find somewhere to go high on every ground,
// however little of the plane is walkable.
// An animal that has reached its destination stands there until its next decision; one
// that runs but barely moves for more than `blockedSeconds` (pressed against a rock)
// decides again at once.
//
// The ground under it is also the active terrain's sampled height: an animal is never
// left below it, and one whose feet are within the ground probe's reach of it is
// grounded. Its motor can then leave the terrain out of its sweeps, which is most of
// what moving an animal costs.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace orrin {

class CharacterMotor;
class HeightfieldCollider;
class NavMeshSurface;

class Enemy : public Component {
public:
    float Speed = 3;
    float Slip = 10;
    float GravityMult = 1;
    float DistanceToGround = 0.1f;
    std::string RunPose = "Run";
    std::string IdlePose = "Idle";
    Ref<GameObject> Myself;  // whose clips play; the animal itself when unset
    Vec3 targetPosition;
    int timethink = 0;  // frames to the next decision
    int state = 0;      // 0 running, 1 idle
    Vec3 moveDirection;
    float fallvelocity = 0;
    bool isGrounded = false;

    int destinationTries = 12;
    int roamReach = 40;        // the farthest a destination lies from the animal
    float minimumStep = 8;     // draws closer than this are drawn again
    int roamPlane = 200;       // the plane's points lie within this of the origin, per axis
    float blockedSeconds = 1;
    float blockedFor = 0;  // seconds the animal has run without getting anywhere
    int decisions = 0;           // decisions made, for tests and the dump
    int destinationsFound = 0;   // of them, those that found somewhere to go

    static constexpr int kRunning = 0;
    static constexpr int kIdle = 1;
    static constexpr float kGravity = -90;

    void start() override;
    void update() override;

private:
    void decide();
    // The corner of the way to the destination it heads for now.
    Vec3 nextCorner(Vec3 at);
    bool groundCheck() const;
    void play(const std::string& clip);
    void watchForBlock(float dt);

    Ref<CharacterMotor> motor_;
    Ref<NavMeshSurface> surface_;
    Ref<HeightfieldCollider> terrain_;
    std::vector<Vec3> way_;  // corners still ahead, the destination last
};

}  // namespace orrin
