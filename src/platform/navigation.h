#pragma once
// Navigation: a walkable mesh of the ground, agents that follow paths over it and
// avoid each other, and the questions game code asks it ("is this point walkable?",
// "where is the nearest walkable point?", "is there a path?").
//
// How the pieces meet:
// - A NavMeshBuilder (an engine service) turns a NavMeshInput (the ground's height grid,
//   the static obstacles, the water) into a NavMesh. It may run on the background-load
//   worker thread and keeps a cache of built meshes keyed by NavMeshInput::hash().
// - A NavMeshSurface component in the scene holds the mesh and the ground collider, owns
//   the crowd of agents and steps it in its lateUpdate, after every update has set its
//   destinations; it writes the agents' positions (on the ground's surface) back to their
//   objects. Agents reach the first active surface of the loaded scenes.
// - A NavMeshAgent is in the crowd while it is enabled on an active object. With no
//   surface or no mesh it walks straight to its destination over the ground, so a scene
//   built without navigation (a test) still moves its animals.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace orrin {

class HeightfieldCollider;

// An upright cylinder nothing walks through: a tree trunk, a rock, a wall's footprint.
struct NavObstacle {
    Vec3 base;  // the foot of the cylinder
    float radius = 0.5f;
    float height = 3.0f;
};

// Water: the ground inside the circle that lies below `level` (plus a margin) is not walkable.
struct NavWater {
    Vec2 centre;  // world x, z
    float radius = 0;
    float level = 0;
};

struct NavMeshInput {
    // The height grid: heights[z * width + x], sample (0, 0) at `corner`.
    int width = 0;
    int depth = 0;
    float spacing = 1;
    Vec3 corner;
    std::vector<float> heights;
    std::vector<NavObstacle> obstacles;
    std::vector<NavWater> water;
    // The walker the mesh is shaped for, and how finely it follows the ground.
    float cellSize = 1.0f;
    float cellHeight = 0.25f;
    float agentRadius = 0.6f;
    float agentHeight = 1.8f;
    float maxClimb = 0.9f;
    float maxSlope = 45.0f;  // degrees

    // A digest of every field: equal inputs give equal meshes.
    std::uint64_t hash() const;
};

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
};

// The agents of one mesh, moving together and steering round each other.
class NavCrowd {
public:
    virtual ~NavCrowd() = default;
    // An agent at the nearest walkable point to `position`; -1 when the crowd is full or
    // nothing walkable is near.
    virtual int add(Vec3 position, const NavAgentParams& params) = 0;
    virtual void remove(int agent) = 0;
    virtual void setParams(int agent, const NavAgentParams& params) = 0;
    // Starts towards `target` (a point on the mesh); false when it is off the mesh.
    virtual bool setTarget(int agent, Vec3 target) = 0;
    virtual void clearTarget(int agent) = 0;
    virtual void update(float dt) = 0;
    virtual Vec3 position(int agent) const = 0;
    virtual Vec3 velocity(int agent) const = 0;
};

class NavMesh {
public:
    virtual ~NavMesh() = default;
    // The nearest point of the mesh to `p` within `reach` along each axis, or none.
    virtual std::optional<Vec3> nearestPoint(Vec3 p, Vec3 reach) const = 0;
    // The corners of a path from `from` to `to` (both within reach of the mesh), or none
    // when the goal cannot be reached (off the mesh, or only part of the way).
    virtual std::optional<std::vector<Vec3>> findPath(Vec3 from, Vec3 to) const = 0;
    // The corners of the way from `from` as far towards `to` as the mesh reaches: to `to`
    // when a path gets there, else to the reachable point nearest it (the shore of a lake
    // between them); none when either end is off the mesh.
    virtual std::optional<std::vector<Vec3>> findPathTowards(Vec3 from, Vec3 to) const = 0;
    virtual std::unique_ptr<NavCrowd> makeCrowd(int maxAgents, float maxAgentRadius) = 0;
    // Polygons of the mesh (for tests and the dump).
    virtual int polygonCount() const = 0;

    // Whether the ground at x, z (any height) is walkable: the mesh lies under it,
    // within `tolerance` horizontally.
    bool isWalkable(Vec3 p, float tolerance = 0.5f) const;
    std::optional<Vec3> nearestWalkable(Vec3 p, float horizontalReach) const {
        return nearestPoint(p, {horizontalReach, 1000, horizontalReach});
    }
};

struct NavMeshBuild {
    std::shared_ptr<NavMesh> mesh;  // null when the input could not be built
    bool fromCache = false;
    // What happened, for the log (written on the main thread by whoever asked).
    std::vector<std::string> notes;
};

// Builds meshes, loading them from its cache when the input's hash is known. A cache
// file that fails to load is reported in the notes, deleted and rebuilt. Thread-safe.
class NavMeshBuilder {
public:
    virtual ~NavMeshBuilder() = default;
    virtual NavMeshBuild build(const NavMeshInput& input) = 0;
};

class NavMeshAgent;

// The scene's navigation: the mesh, the ground the agents stand on, and the crowd.
class NavMeshSurface : public Component {
public:
    std::shared_ptr<NavMesh> mesh;     // may be null: agents then walk straight
    Ref<HeightfieldCollider> ground;  // agents stand on its surface when set
    int maxAgents = 256;

    NavMeshSurface() = default;
    NavMeshSurface(const NavMeshSurface& other) : Component(other), mesh(other.mesh), ground(other.ground), maxAgents(other.maxAgents) {}

    // The first active surface of the loaded scenes, or null.
    static NavMeshSurface* find(Runtime& rt);
    // The height of the ground under `p`, or p.y without a ground.
    float groundHeight(Vec3 p) const;
    // Walkable per the mesh; everything is walkable without one.
    bool isWalkable(Vec3 p) const { return !mesh || mesh->isWalkable(p); }

    void lateUpdate() override;
    void onDestroy() override;

private:
    friend class NavMeshAgent;
    int join(NavMeshAgent& agent);
    void leave(NavMeshAgent& agent);
    NavCrowd* crowd();

    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavMeshAgent*> agents_;
};

// Follows paths over the surface's mesh towards its destination at `speed`, halting
// within `stoppingDistance` of it. Enabled is the component's enabled flag.
class NavMeshAgent : public Component {
public:
    enum class PathStatus { None, Valid, Failed };

    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2.0f;
    bool updateRotation = true;  // face where it walks
    // After a failed path query, later requests within this many seconds of game time
    // fail without asking again.
    float retryAfterFailure = 1.0f;

    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    // Heads for `target`; false (and the agent stands) when no path reaches it. A
    // request close to the current destination costs nothing.
    bool setDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    bool hasDestination() const { return moving_; }
    PathStatus pathStatus() const { return status_; }
    // Stands still and forgets the destination.
    void stop();
    bool isStopped() const { return !moving_; }
    // Within the stopping distance of the destination (or with none).
    bool arrived() const;
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; }

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    friend class NavMeshSurface;
    void place(Vec3 position, Vec3 velocity, float dt);
    NavAgentParams params() const;

    Ref<NavMeshSurface> surface_;
    Ref<NavMeshSurface> joined_;  // weak: either side may be released first
    int id_ = -1;
    Vec3 destination_;
    Vec3 requested_;
    bool moving_ = false;
    bool targetSent_ = false;
    PathStatus status_ = PathStatus::None;
    double failedAt_ = -1e9;
    Vec3 velocity_;
};

}  // namespace orrin
