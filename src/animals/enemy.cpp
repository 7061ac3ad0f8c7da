#include "animals/enemy.h"

#include <algorithm>
#include <optional>
#include <vector>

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
// A corner of the way this close is passed; the destination this close is reached.
constexpr float kCornerReach = 1.5f;
constexpr float kArrived = 1.0f;
// How far off the mesh an animal still finds its way back onto it.
constexpr float kFindMesh = 12.0f;

float flatDistance(Vec3 a, Vec3 b) { return Vec2{a.x - b.x, a.z - b.z}.length(); }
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
    const NavMesh* mesh = surface ? surface->mesh.get() : nullptr;
    const Vec3 at = transform().position();
    ++decisions;
    way_.clear();
    // An animal a little off the mesh (dropped beside a rock, pushed off an edge) starts
    // its way from the nearest walkable point; one far from any stays where it is.
    const std::optional<Vec3> start = mesh ? mesh->nearestWalkable(at, kFindMesh) : std::optional<Vec3>(at);
    for (int k = 0; start && k < destinationTries && way_.empty(); ++k) {
        // A point of the plane gives the direction (so the herd keeps to the plane's middle
        // as before); the destination lies at most `reach` along it, and each third of the
        // draws looks half as far: an animal in a narrow valley or on a small patch of
        // walkable ground still finds somewhere to go.
        const Vec3 drawn{static_cast<float>(rng.range(-roamPlane, roamPlane)), at.y, static_cast<float>(rng.range(-roamPlane, roamPlane))};
        const float far = flatDistance(drawn, at);
        const float reach = std::max(minimumStep, static_cast<float>(roamReach >> (3 * k / std::max(1, destinationTries))));
        const float least = std::min(minimumStep, reach / 2);
        if (far < least) continue;
        const Vec3 p = at + (drawn - at) * (std::min(far, reach) / far);
        if (!mesh) {
            way_.push_back(p);
            continue;
        }
        // The mesh's path goes round the lake, the cliffs and the trunks; its last corner
        // is the draw, or the point nearest it that the animal's patch of ground reaches.
        const std::optional<std::vector<Vec3>> corners = mesh->findPathTowards(*start, p);
        if (!corners || corners->empty() || flatDistance(corners->back(), at) < least) continue;
        for (const Vec3& c : *corners)
            if (flatDistance(c, at) >= kCornerReach) way_.push_back(c);
        if (way_.empty()) way_.push_back(corners->back());
    }
    timethink = rng.range(100, 500);
    state = rng.range(0, 2);
    if (way_.empty()) {
        // Nowhere to go that the ground allows: stay put until the next decision.
        targetPosition = at;
        state = kIdle;
        return;
    }
    targetPosition = way_.back();
    ++destinationsFound;
}

Vec3 Enemy::nextCorner(Vec3 at) {
    // A destination set from outside is run to in a straight line.
    if (!way_.empty() && flatDistance(way_.back(), targetPosition) > 0.01f) way_.clear();
    while (way_.size() > 1 && flatDistance(way_.front(), at) < kCornerReach) way_.erase(way_.begin());
    return way_.empty() ? targetPosition : way_.front();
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
    // A runner heads for the next corner of its way; an idle animal turns towards its
    // destination.
    Vec3 heading = state == kRunning ? nextCorner(at) : targetPosition;
    if (state == kRunning && way_.size() <= 1 && flatDistance(targetPosition, at) < kArrived) {
        // There: it stands where it is until the next decision.
        state = kIdle;
        way_.clear();
        targetPosition = heading = at;
    }
    heading.y = at.y;
    const Vec3 toTarget = (heading - at).normalized();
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
