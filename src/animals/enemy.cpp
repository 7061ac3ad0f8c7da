#include "animals/enemy.h"

#include <algorithm>

#include "platform/animation.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/placement.h"
#include "platform/runtime.h"

namespace orrin {

namespace {
// Below this share of the speed it asks for, a running animal counts as blocked.
constexpr float kBlockedShare = 0.2f;
constexpr float kCrossFade = 0.3f;
}  // namespace

void Enemy::start() {
    if (!Myself) Myself = &gameObject();
    motor_ = getComponent<CharacterMotor>();
    surface_ = NavMeshSurface::find(runtime());
    terrain_ = activeTerrain(runtime());
    if (GameObject* m = Myself.get())
        if (Animation* a = m->getComponent<Animation>()) {
            // Queued: it starts once nothing else plays.
            if (!a->isPlaying()) a->play(IdlePose);
        }
}

void Enemy::decide() {
    Random& rng = runtime().random();
    const NavMeshSurface* surface = surface_.get();
    const Vec3 at = transform().position();
    bool found = false;
    for (int k = 0; k < destinationTries && !found; ++k) {
        const Vec3 p{static_cast<float>(rng.range(-200, 200)), 0, static_cast<float>(rng.range(-200, 200))};
        // It runs there in a straight line: the way must not cross the lake either.
        if (!surface || (surface->isWalkable(p) && surface->wayIsWalkable(at, p))) {
            targetPosition = p;
            found = true;
        }
    }
    timethink = rng.range(100, 500);
    state = rng.range(0, 2);
    if (!found) {
        // Nowhere to go that the ground allows: stay put until the next decision.
        targetPosition = at;
        state = kIdle;
    }
}

// The animal's solid collider: on its own object, else on a body part.
const Collider* bodyOf(const GameObject& animal) {
    if (const Collider* own = animal.getComponent<Collider>(); own && !own->isTrigger) return own;
    for (const Collider* c : animal.getComponentsInChildren<Collider>())
        if (!c->isTrigger) return c;
    return nullptr;
}

bool Enemy::groundCheck() const {
    const Collider* collider = bodyOf(gameObject());
    if (!collider) return false;
    const CharacterMotor* motor = motor_.get();
    if (motor && motor->isGrounded()) return true;
    const float reach = DistanceToGround + 0.1f;
    if (const HeightfieldCollider* ground = terrain_.get()) {
        const Vec3 feet = transform().position();
        if (feet.y - ground->sampleHeight(feet) <= reach) return true;
    }
    PhysicsWorld* world = runtime().physics();
    if (!world) return false;
    // From the middle of the animal's bounds, straight down.
    const Vec3 centre = collider->transform().transformPoint(collider->center);
    return world->raycast(centre, Vec3::down(), reach).has_value();
}

void Enemy::play(const std::string& clip) {
    if (GameObject* m = Myself.get())
        if (Animation* a = m->getComponent<Animation>())
            if (a->current() != clip) a->crossFade(clip, kCrossFade);
}

void Enemy::watchForBlock(float dt) {
    const CharacterMotor* motor = motor_.get();
    const Vec2 wanted{moveDirection.x * Speed, moveDirection.z * Speed};
    if (!motor || state != kRunning || dt <= 0 || wanted.length() < 0.5f) {
        blockedFor = 0;
        return;
    }
    const Vec3 v = motor->velocity();
    if (Vec2{v.x, v.z}.length() < kBlockedShare * wanted.length()) blockedFor += dt;
    else blockedFor = 0;
    if (blockedFor > blockedSeconds) {
        timethink = 0;  // decide again on the next frame
        blockedFor = 0;
    }
}

void Enemy::update() {
    const float dt = runtime().deltaTime();
    if (timethink <= 0) decide();
    else --timethink;

    isGrounded = groundCheck();
    Transform& t = transform();
    const Vec3 at = t.position();
    targetPosition.y = at.y;
    const Vec3 toTarget = (targetPosition - at).normalized();
    if (toTarget.sqrLength() > 0) t.setRotation(Quat::slerp(t.rotation(), Quat::lookRotation(toTarget), std::min(1.0f, dt * 5)));

    if (state == kRunning) {
        play(RunPose);
        moveDirection = Vec3::lerp(moveDirection, toTarget, std::min(1.0f, dt * Slip));
    } else {
        play(IdlePose);
        moveDirection = {};
    }
    moveDirection.y = fallvelocity;
    const Vec3 motion = moveDirection * Speed * dt;
    CharacterMotor* motor = motor_.get();
    // An idle animal on the ground only presses into it: the motor would leave it where
    // it is, so the sweep is skipped (half the herd stands at any time).
    const bool resting = state == kIdle && isGrounded && fallvelocity <= 0;
    if (motor && !resting) motor->move(motion);
    else if (!motor) t.setPosition(at + motion);
    if (const HeightfieldCollider* ground = terrain_.get()) {
        Vec3 p = t.position();
        if (const float h = ground->sampleHeight(p); p.y < h) {
            p.y = h;
            t.setPosition(p);
        }
    }
    watchForBlock(dt);
    if (!isGrounded) fallvelocity += GravityMult * kGravity * dt;
}

}  // namespace orrin
