#pragma once
// An aggressive animal: inside its chase radius it runs at the player over the
// navigation mesh; within the agent's stopping distance it turns to face the player
// and attacks every `punchRate` seconds, opening its attack collider from 0.5 s to
// 1.5 s after the attack starts ("re_oncollider", "re_offcollider"). `dead` stops the
// chase for good.
//
// It stands idle (agent stopped, "speed" 0) while no live player is about (hidden
// during the briefing, or gone after its death), checked every frame, and when no path
// to the player is found; the agent then waits before asking again.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/navigation.h"
#include "platform/physics.h"

namespace orrin {

class PrisonDogcontroller : public Component {
public:
    float max_followdistance = 25;
    float navstopdistance = 2;
    float punchRate = 1;
    bool dead = false;
    Ref<CapsuleCollider> enemycol;
    AudioClipRef barksound, attacksound;
    Ref<GameObject> Target;
    float distance = 0;
    bool canPunch = false;
    float rate = 0;
    bool punch = false;
    float YPrevAngle = 0;
    int attacks = 0;  // attacks made, for the dump and tests

    PrisonDogcontroller();
    void start() override;
    void update() override;

    void re_oncollider();
    void re_offcollider();

    // What it does this frame: "roaming" (outside its radius or idle), "chasing", "attacking", "dead".
    const char* behaviour() const;

private:
    void attack();
    void idle();
    void faceTarget(Vec3 target, float dt);
    // The body stays level on a slope: the attack collider is raised or lowered by the
    // player's height above or below the animal, so a bite up or down the slope meets
    // the player as it would on the flat. Null puts it back.
    void reachFor(const Vec3* target);

    Ref<NavMeshAgent> agent_;
    Ref<AudioSource> audio_;
    Ref<Animator> animator_;
    bool chasing_ = false;
    float jawsHeight_ = 0;  // the attack collider's own height over the animal's feet
};

}  // namespace orrin
