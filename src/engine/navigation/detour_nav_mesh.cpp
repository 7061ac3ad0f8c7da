/*
 * Answers walking questions on a Detour navigation mesh and moves a crowd of agents over it. The
 * object that wraps a mesh owns it and frees it together with its query. Nearest-point and path
 * requests snap their points to walkable polygons and run one at a time under a mutex, since they
 * share that query. A crowd holds a shared reference to the mesh; its agents are added first, then
 * given targets, and advance in update.
 */
#include "engine/navigation/detour_nav_mesh.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

namespace orrin::nav {

namespace {

constexpr int kMaxNodes = 4096;
// A longer route is cut at this many polygons without a failed status, so it ends short of the
// goal: findPath then gives nothing, findPathTowards the part that fits.
constexpr int kMaxPathPolys = 1024;
// A polygon needs this bit in its flags to be found by the queries or walked by a crowd.
constexpr unsigned short kWalkFlag = 1;

void toArray(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vec3 fromArray(const float* a) { return {a[0], a[1], a[2]}; }

dtQueryFilter walkFilter() {
    dtQueryFilter f;
    f.setIncludeFlags(kWalkFlag);
    f.setExcludeFlags(0);
    return f;
}

class DetourCrowd : public NavCrowd {
public:
    // After a failed init crowd_ stays null, so makeCrowd tests ok() before handing the crowd out.
    DetourCrowd(std::shared_ptr<DetourNavMesh> mesh, int maxAgents, float maxAgentRadius) : mesh_(std::move(mesh)) {
        crowd_ = dtAllocCrowd();
        if (!crowd_->init(maxAgents, maxAgentRadius, mesh_->detour())) {
            dtFreeCrowd(crowd_);
            crowd_ = nullptr;
            return;
        }
        // The cheapest avoidance: enough for animals spread over a valley.
        dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(0);
        // Five directions on two rings plus the centre make at most 1 + 5 * 2 = 11 candidate
        // velocities, tried in a single pass.
        p.adaptiveDivs = 5;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 1;
        crowd_->setObstacleAvoidanceParams(0, &p);
        crowd_->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
    }
    ~DetourCrowd() override { dtFreeCrowd(crowd_); }
    bool ok() const { return crowd_ != nullptr; }

    // Gives -1 when no walkable polygon is near or the crowd is full. The reach is in half
    // extents: the search box is 8 wide and 100 high, so the height may be far off.
    int add(Vec3 position, const NavAgentParams& params) override {
        const std::optional<Vec3> at = mesh_->nearestPoint(position, {4, 50, 4});
        if (!at) return -1;
        float pos[3];
        toArray(*at, pos);
        const dtCrowdAgentParams ap = convert(params);
        return crowd_->addAgent(pos, &ap);
    }
    void remove(int agent) override {
        if (agent >= 0) crowd_->removeAgent(agent);
    }
    void setParams(int agent, const NavAgentParams& params) override {
        const dtCrowdAgentParams ap = convert(params);
        crowd_->updateAgentParameters(agent, &ap);
    }
    bool setTarget(int agent, Vec3 target) override {
        const dtQueryFilter* filter = crowd_->getFilter(0);
        const float ext[3] = {2, 50, 2};
        float pos[3], nearest[3];
        toArray(target, pos);
        dtPolyRef ref = 0;
        // Finding nothing still counts as success with a zero ref, hence the second test. On false
        // the agent keeps the target it had.
        if (dtStatusFailed(crowd_->getNavMeshQuery()->findNearestPoly(pos, ext, filter, &ref, nearest)) || !ref)
            return false;
        // This only queues the request; the route is worked out in later update calls.
        return crowd_->requestMoveTarget(agent, ref, nearest);
    }
    void clearTarget(int agent) override {
        crowd_->resetMoveTarget(agent);
        // Zeroing the velocity halts the agent at once; otherwise it would brake gradually, within
        // its maximum acceleration.
        if (dtCrowdAgent* a = crowd_->getEditableAgent(agent)) {
            a->vel[0] = a->vel[1] = a->vel[2] = 0;
            a->dvel[0] = a->dvel[1] = a->dvel[2] = 0;
        }
    }
    void update(float dt) override { crowd_->update(dt, nullptr); }
    Vec3 position(int agent) const override { return fromArray(crowd_->getAgent(agent)->npos); }
    Vec3 velocity(int agent) const override { return fromArray(crowd_->getAgent(agent)->vel); }

private:
    static dtCrowdAgentParams convert(const NavAgentParams& p) {
        dtCrowdAgentParams ap{};
        ap.radius = p.radius;
        ap.height = p.height;
        ap.maxAcceleration = p.acceleration;
        ap.maxSpeed = p.speed;
        // Both ranges grow with the body: a radius of 0.5 gives 6 and 15 units.
        ap.collisionQueryRange = p.radius * 12;
        ap.pathOptimizationRange = p.radius * 30;
        ap.separationWeight = 2;
        ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        // Both zeros are slots the constructor set up: the cheap avoidance settings and the walk
        // filter.
        ap.obstacleAvoidanceType = 0;
        ap.queryFilterType = 0;
        return ap;
    }
    std::shared_ptr<DetourNavMesh> mesh_;  // outlives the crowd that walks it
    dtCrowd* crowd_ = nullptr;
};

}  // namespace

std::shared_ptr<DetourNavMesh> DetourNavMesh::wrap(dtNavMesh* mesh) {
    std::shared_ptr<DetourNavMesh> out(new DetourNavMesh());
    out->mesh_ = mesh;
    out->query_ = dtAllocNavMeshQuery();
    // The mesh already belongs to out, whose destructor frees it on failure, so the caller must
    // not free it again.
    if (dtStatusFailed(out->query_->init(mesh, kMaxNodes))) return nullptr;
    return out;
}

std::shared_ptr<DetourNavMesh> DetourNavMesh::fromTileData(unsigned char* data, int size) {
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh) {
        dtFree(data);
        return nullptr;
    }
    // With DT_TILE_FREE_DATA the mesh frees the buffer itself once init has succeeded.
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);  // init does not take the data when it fails
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    return wrap(mesh);
}

DetourNavMesh::~DetourNavMesh() {
    // The query refers to the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::optional<Vec3> DetourNavMesh::nearestPoint(Vec3 p, Vec3 reach) const {
    std::lock_guard lock(mutex_);
    const dtQueryFilter filter = walkFilter();
    float c[3], ext[3], out[3];
    toArray(p, c);
    toArray(reach, ext);
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(c, ext, &filter, &ref, out)) || !ref) return std::nullopt;
    return fromArray(out);
}

std::optional<std::vector<Vec3>> DetourNavMesh::findPath(Vec3 from, Vec3 to) const { return wayBetween(from, to, false); }

std::optional<std::vector<Vec3>> DetourNavMesh::findPathTowards(Vec3 from, Vec3 to) const { return wayBetween(from, to, true); }

std::optional<std::vector<Vec3>> DetourNavMesh::wayBetween(Vec3 from, Vec3 to, bool partial) const {
    // The mutex is not recursive: nearestPoint cannot be called from here to snap the ends.
    std::lock_guard lock(mutex_);
    const dtQueryFilter filter = walkFilter();
    const float ext[3] = {2, 50, 2};
    float a[3], b[3], na[3], nb[3];
    toArray(from, a);
    toArray(to, b);
    dtPolyRef startRef = 0, endRef = 0;
    if (dtStatusFailed(query_->findNearestPoly(a, ext, &filter, &startRef, na)) || !startRef) return std::nullopt;
    if (dtStatusFailed(query_->findNearestPoly(b, ext, &filter, &endRef, nb)) || !endRef) return std::nullopt;
    std::vector<dtPolyRef> path(kMaxPathPolys);
    int count = 0;
    const dtStatus status = query_->findPath(startRef, endRef, na, nb, &filter, path.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return std::nullopt;
    // A path short of the goal ends at the reachable polygon nearest it; the straight
    // path then stops at that polygon's point nearest the goal.
    if (path[static_cast<std::size_t>(count - 1)] != endRef && !partial) return std::nullopt;
    std::vector<float> corners(static_cast<std::size_t>(kMaxPathPolys) * 3);
    int cornerCount = 0;
    // Pulls the polygon corridor tight into its turning points between the snapped ends, so the
    // way begins at na, not at from.
    if (dtStatusFailed(query_->findStraightPath(na, nb, path.data(), count, corners.data(), nullptr, nullptr,
                                                &cornerCount, kMaxPathPolys)))
        return std::nullopt;
    std::vector<Vec3> out;
    for (int k = 0; k < cornerCount; ++k) out.push_back(fromArray(&corners[static_cast<std::size_t>(k) * 3]));
    return out;
}

std::unique_ptr<NavCrowd> DetourNavMesh::makeCrowd(int maxAgents, float maxAgentRadius) {
    auto crowd = std::make_unique<DetourCrowd>(shared_from_this(), maxAgents, maxAgentRadius);
    if (!crowd->ok()) return nullptr;
    return crowd;
}

int DetourNavMesh::polygonCount() const {
    int n = 0;
    // The const pointer picks the public overload of getTile; Detour keeps the non-const one
    // private.
    const dtNavMesh* m = mesh_;
    for (int t = 0; t < m->getMaxTiles(); ++t) {
        const dtMeshTile* tile = m->getTile(t);
        // An empty tile slot has no header and adds nothing.
        if (tile && tile->header) n += tile->header->polyCount;
    }
    return n;
}

}  // namespace orrin::nav
