/*
 * Steers agents over a walkable mesh through a crowd simulation, or in a straight line when an
 * agent belongs to no crowd. An agent joins the surface's crowd when enabled and keeps its id
 * until it is disabled or destroyed, or the surface goes. setDestination checks that a path exists
 * and stores the goal; the surface's lateUpdate then sends or clears targets, steps the crowd and
 * writes the results back through place. Agents outside a crowd move in their own lateUpdate. A
 * separate digest of the mesh input identifies the build settings and geometry.
 */
#include "platform/navigation.h"

#include <algorithm>
#include <cstring>

#include "platform/physics.h"
#include "platform/runtime.h"

namespace orrin {

namespace {

// FNV-1a, 64 bits: stable across runs and builds, which a file cache needs.
struct Digest {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 0x100000001b3ull;
        }
    }
    // Hashes the object's raw bytes, so T must have no padding. That is why structs are fed in
    // field by field.
    template <class T>
    void value(T v) { bytes(&v, sizeof v); }
    void vec(Vec3 v) { value(v.x), value(v.y), value(v.z); }
};

// Height is ignored, so a goal straight above or below counts as distance 0.
float flatDistance(Vec3 a, Vec3 b) { return Vec2{a.x - b.x, a.z - b.z}.length(); }

// Requests this close to the current destination keep the path already found.
constexpr float kSameDestination = 0.5f;
// The crowd slows into its goal and never quite sits on it: this close is there.
constexpr float kArrived = 0.25f;

}  // namespace

std::uint64_t NavMeshInput::hash() const {
    Digest d;
    d.value(std::uint32_t{3});  // the builder's rules: raised when they change, so older files are not taken
    d.value(width), d.value(depth), d.value(spacing), d.vec(corner);
    // Hashing each count before its list keeps the boundaries distinct, so different lists cannot
    // run together into the same bytes.
    d.value(heights.size());
    d.bytes(heights.data(), heights.size() * sizeof(float));
    d.value(obstacles.size());
    for (const NavObstacle& o : obstacles) d.vec(o.base), d.value(o.radius), d.value(o.height);
    d.value(water.size());
    for (const NavWater& w : water) d.value(w.centre.x), d.value(w.centre.y), d.value(w.radius), d.value(w.level);
    d.value(cellSize), d.value(cellHeight), d.value(agentRadius), d.value(agentHeight), d.value(maxClimb), d.value(maxSlope);
    return d.h;
}

bool NavMesh::isWalkable(Vec3 p, float tolerance) const {
    const std::optional<Vec3> q = nearestPoint(p, {tolerance, 1000, tolerance});
    // The reach is given per axis, so a point off by 0.9 of the tolerance in both x and z would be
    // 1.27 times it away; the flat distance is checked again.
    return q && flatDistance(*q, p) <= tolerance;
}

// ---------------------------------------------------------------- surface

NavMeshSurface* NavMeshSurface::find(Runtime& rt) { return rt.findObjectOfType<NavMeshSurface>(); }

float NavMeshSurface::groundHeight(Vec3 p) const {
    const HeightfieldCollider* g = ground.get();
    return g ? g->sampleHeight(p) : p.y;
}

NavCrowd* NavMeshSurface::crowd() {
    // Built on first use, so maxAgents is read at that moment and later changes do not resize an
    // existing crowd.
    if (!crowd_ && mesh) crowd_ = mesh->makeCrowd(maxAgents, 2.5f);
    return crowd_.get();
}

int NavMeshSurface::join(NavMeshAgent& agent) {
    NavCrowd* c = crowd();
    if (!c) return -1;
    const int id = c->add(agent.transform().position(), agent.params());
    // Only agents with a valid id are listed, because lateUpdate passes the id of each listed
    // agent to the crowd.
    if (id >= 0) agents_.push_back(&agent);
    return id;
}

void NavMeshSurface::leave(NavMeshAgent& agent) {
    // Reads the agent's id, so callers must call leave before resetting it.
    if (crowd_ && agent.id_ >= 0) crowd_->remove(agent.id_);
    std::erase(agents_, &agent);
}

void NavMeshSurface::lateUpdate() {
    if (!crowd_ || agents_.empty()) return;
    const float dt = runtime().deltaTime();
    // Stopping distances are kept here: an agent within its own halts and asks again
    // once the destination has moved away.
    for (NavMeshAgent* a : agents_) {
        if (!a->moving_) continue;
        const bool within = a->arrived();
        if (within && a->targetSent_) {
            crowd_->clearTarget(a->id_);
            a->targetSent_ = false;
        } else if (!within && !a->targetSent_) {
            // If the crowd refuses the target the flag stays false, and the next frame tries
            // again.
            a->targetSent_ = crowd_->setTarget(a->id_, a->requested_);
        }
    }
    // Targets go in before the step and positions come out after it. With dt at 0 the crowd stands
    // still and place reports zero velocity.
    if (dt > 0) crowd_->update(dt);
    for (NavMeshAgent* a : agents_) a->place(crowd_->position(a->id_), crowd_->velocity(a->id_), dt);
}

void NavMeshSurface::onDestroy() {
    // Clearing joined_ stops agents from calling leave on this surface later. Agents still moving
    // go on in a straight line by themselves.
    for (NavMeshAgent* a : agents_) {
        a->joined_ = {};
        a->id_ = -1;
    }
    agents_.clear();
    crowd_.reset();
}

// ---------------------------------------------------------------- agent

NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other), speed(other.speed), acceleration(other.acceleration), stoppingDistance(other.stoppingDistance),
      radius(other.radius), height(other.height), updateRotation(other.updateRotation),
      retryAfterFailure(other.retryAfterFailure) {}

NavMeshAgent::~NavMeshAgent() {
    if (NavMeshSurface* s = joined_.get()) s->leave(*this);
}

NavAgentParams NavMeshAgent::params() const { return {radius, height, speed, acceleration}; }

void NavMeshAgent::onEnable() {
    NavMeshSurface* s = NavMeshSurface::find(runtime());
    surface_ = s;
    if (s && s->mesh) {
        id_ = s->join(*this);
        // Set only after a successful join, so a set joined_ implies a valid id. surface_ is kept
        // either way for ground heights.
        if (id_ >= 0) joined_ = s;
    }
    // moving_ survives a disable, so the surface sends the old goal again on its next update.
    targetSent_ = false;
}

void NavMeshAgent::onDisable() {
    if (NavMeshSurface* s = joined_.get()) s->leave(*this);
    joined_ = {};
    id_ = -1;
    velocity_ = {};
    targetSent_ = false;
}

bool NavMeshAgent::setDestination(Vec3 target) {
    const double now = runtime().time().time;
    // During the waiting time every request is refused without a path search, even for another
    // target.
    if (status_ == PathStatus::Failed && now - failedAt_ < retryAfterFailure) return false;
    // Compares with the last accepted request, so small shifts add up: two moves of 0.3 in one
    // direction reach 0.6 and trigger a new search.
    if (moving_ && status_ == PathStatus::Valid && flatDistance(target, destination_) < kSameDestination) return true;
    destination_ = target;
    NavMeshSurface* s = surface_.get();
    NavMesh* mesh = s ? s->mesh.get() : nullptr;
    if (mesh) {
        const std::optional<Vec3> goal = mesh->nearestWalkable(target, 2.0f);
        const std::optional<Vec3> from = mesh->nearestWalkable(transform().position(), 2.0f);
        // The path serves only as a yes or no; the crowd steers towards the goal. A failure also
        // cancels the earlier movement.
        if (!goal || !from || !mesh->findPath(*from, *goal)) {
            status_ = PathStatus::Failed;
            failedAt_ = now;
            stop();
            return false;
        }
        requested_ = *goal;
        if (joined_) targetSent_ = joined_->crowd()->setTarget(id_, requested_);
    } else {
        // Without a mesh the raw target is accepted unchecked.
        requested_ = target;
    }
    status_ = PathStatus::Valid;
    moving_ = true;
    return true;
}

void NavMeshAgent::stop() {
    moving_ = false;
    if (joined_ && targetSent_) joined_->crowd()->clearTarget(id_);
    targetSent_ = false;
    velocity_ = {};
}

float NavMeshAgent::remainingDistance() const {
    // This is the straight flat distance to the goal, not the length of the path.
    return moving_ ? flatDistance(hasObject() ? transform().position() : Vec3{}, requested_) : 0.0f;
}

// An idle agent counts as arrived.
bool NavMeshAgent::arrived() const { return !moving_ || remainingDistance() <= std::max(stoppingDistance, kArrived); }

void NavMeshAgent::place(Vec3 position, Vec3 velocity, float dt) {
    velocity_ = dt > 0 ? velocity : Vec3{};
    NavMeshSurface* s = surface_.get();
    position.y = s && s->ground ? s->groundHeight(position) : position.y;
    Transform& t = transform();
    // A nearly still agent keeps its facing, and dropping y from the direction keeps it upright.
    if (updateRotation && Vec2{velocity.x, velocity.z}.length() > 0.1f)
        t.setPositionAndRotation(position, Quat::lookRotation({velocity.x, 0, velocity.z}));
    else
        t.setPosition(position);
}

void NavMeshAgent::lateUpdate() {
    if (joined_) return;  // the surface moves it
    const float dt = runtime().deltaTime();
    const Vec3 at = transform().position();
    Vec3 v{};
    if (moving_ && dt > 0 && !arrived()) {
        const Vec3 to{requested_.x - at.x, 0, requested_.z - at.z};
        // Limits the last step to the stopping distance: at speed 3 and dt 0.1 the step is 0.3,
        // but with 0.2 left it is 0.2 and v becomes 2.
        const float step = std::min(speed * dt, std::max(0.0f, to.length() - stoppingDistance));
        v = to.normalized() * (step / dt);
    }
    Vec3 next = at + v * dt;
    NavMeshSurface* s = surface_.get();
    if (s && s->ground) next.y = s->groundHeight(next);
    velocity_ = v;
    Transform& t = transform();
    if (updateRotation && Vec2{v.x, v.z}.length() > 0.1f) t.setPositionAndRotation(next, Quat::lookRotation({v.x, 0, v.z}));
    else t.setPosition(next);
}

}  // namespace orrin
