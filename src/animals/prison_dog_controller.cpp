/*
 * Chooses each frame between dead, idle, chasing and biting. The update finds the live player,
 * hands its position to the agent, then judges from the distance or the agent's arrival whether
 * the player can be bitten. If so, it turns the animal, shifts the attack collider to the player's
 * height and, once rate has built up, calls attack, which schedules the collider's opening and
 * closing. It relies on start having cached the components and the collider's rest height.
 */
#include "animals/prison_dog_controller.h"

#include <cmath>

#include "animals/player_lookup.h"
#include "platform/runtime.h"
#include "shooting/damage_manager.h"

namespace orrin {

PrisonDogcontroller::PrisonDogcontroller() {
    // attack passes these same strings to invoke, so a renamed operation must change in both
    // places.
    op("re_oncollider", &PrisonDogcontroller::re_oncollider);
    op("re_offcollider", &PrisonDogcontroller::re_offcollider);
}

void PrisonDogcontroller::start() {
    agent_ = getComponent<NavMeshAgent>();
    audio_ = getComponent<AudioSource>();
    animator_ = getComponent<Animator>();
    // Taken before reachFor moves the collider; each shift is measured from this height, so shifts
    // never add up.
    if (const CapsuleCollider* jaws = enemycol.get()) jawsHeight_ = jaws->transform().localPosition.y;
}

void PrisonDogcontroller::reachFor(const Vec3* target) {
    CapsuleCollider* jaws = enemycol.get();
    // A collider on the animal's own object shares its transform, and moving it would move the
    // whole animal.
    if (!jaws || &jaws->gameObject() == &gameObject()) return;
    Vec3 local = jaws->transform().localPosition;
    // With a rest height of 0.5 and the player 1.2 higher, y becomes 1.7; a null target gives 0.5
    // again.
    local.y = jawsHeight_ + (target ? target->y - transform().position().y : 0.0f);
    jaws->transform().localPosition = local;
}

void PrisonDogcontroller::idle() {
    if (NavMeshAgent* agent = agent_.get()) agent->stop();
    if (Animator* a = animator_.get()) a->setFloat("speed", 0);
    canPunch = false;
    punch = false;
    chasing_ = false;
}

void PrisonDogcontroller::faceTarget(Vec3 target, float dt) {
    Transform& t = transform();
    const Vec3 to = target - t.position();
    // A player straight above or below gives no heading, so the animal keeps its own.
    if (Vec2{to.x, to.z}.length() < 1e-4f) return;
    const Vec3 euler = t.eulerAngles();
    const float yaw = std::atan2(to.x, to.z) * mathf::kRad2Deg;
    // Closes a share of the remaining turn: at 60 frames a second dt * 6 is 0.1, so an animal 50
    // degrees off turns 5 in this frame.
    t.setEulerAngles({euler.x, mathf::lerpAngle(euler.y, yaw, dt * 6), euler.z});
}

void PrisonDogcontroller::attack() {
    if (AudioSource* a = audio_.get()) {
        // Silences the looping bark for the bite; re_offcollider starts it again.
        a->clip = nullptr;
        a->loop = false;
        a->stop();
    }
    if (Animator* a = animator_.get()) a->setTrigger("Attack");
    invoke("re_oncollider", 0.5);
    invoke("re_offcollider", 1.5);
    if (AudioSource* a = audio_.get())
        if (attacksound) a->playOneShot(attacksound, 0.6f);
    ++attacks;
}

void PrisonDogcontroller::update() {
    const float dt = runtime().deltaTime();
    NavMeshAgent* agent = agent_.get();
    GameObject* player = livePlayer(runtime(), Target);
    // Its health is what tells it that it died.
    if (const DamageManager* health = getComponent<DamageManager>(); health && health->isDead) dead = true;
    if (dead) {
        if (agent && agent->enabled()) {
            agent->stop();
            agent->setEnabled(false);
        }
        chasing_ = false;
        canPunch = false;
    } else if (!player) {
        idle();
    } else {
        const Vec3 target = player->transform().position();
        distance = Vec3::distance(transform().position(), target);
        if (distance < max_followdistance && agent) {
            if (!agent->enabled()) agent->setEnabled(true);
            agent->stoppingDistance = navstopdistance;
            if (agent->setDestination(target)) {
                chasing_ = true;
                // The animator gets the share of full speed, so 2 out of 4 gives 0.5; an agent
                // speed of 0 would otherwise divide by zero.
                if (Animator* a = animator_.get()) a->setFloat("speed", agent->speed > 0 ? agent->velocity().length() / agent->speed : 0);
            } else {
                // idle clears canPunch, but it is worked out again below, so an animal without a
                // path still bites a player within reach.
                idle();  // no way to the player: stand, and let the agent wait before asking again
            }
        } else {
            chasing_ = false;
        }
        // The agent halts by the flat distance to the walkable point nearest the player,
        // which on a slope is shorter than the straight one: an animal that has come up
        // to the player bites.
        const float reach = agent ? agent->stoppingDistance : navstopdistance;
        canPunch = distance <= reach || (chasing_ && agent && agent->arrived());
        if (canPunch) faceTarget(target, dt);
        reachFor(canPunch ? &target : nullptr);
        if (canPunch) {
            // rate grows only while the player can be bitten. With punchRate 1 and dt 0.25 it is 1
            // after four frames, not yet past the limit, and 1.25 after five; the sixth attacks.
            if (rate > punchRate) {
                rate = 0;
                punch = true;
                attack();
            } else {
                rate += dt;
            }
        } else {
            punch = false;
        }
    }
    YPrevAngle = transform().eulerAngles().y;
}

void PrisonDogcontroller::re_oncollider() {
    if (CapsuleCollider* c = enemycol.get()) c->setEnabled(true);
}

void PrisonDogcontroller::re_offcollider() {
    if (CapsuleCollider* c = enemycol.get()) c->setEnabled(false);
    if (AudioSource* a = audio_.get()) {
        a->clip = barksound;
        a->loop = true;
        a->play();
    }
}

// The order matters: canPunch and chasing_ can both be true, and biting then wins.
const char* PrisonDogcontroller::behaviour() const {
    if (dead) return "dead";
    if (canPunch) return "attacking";
    return chasing_ ? "chasing" : "roaming";
}

}  // namespace orrin
