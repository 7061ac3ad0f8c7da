#pragma once
// A navigation mesh held by Detour, its queries and its crowd.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/navigation.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace orrin::nav {

class DetourNavMesh : public NavMesh, public std::enable_shared_from_this<DetourNavMesh> {
public:
    // Takes a mesh with its tile added; null when the query cannot be set up.
    static std::shared_ptr<DetourNavMesh> wrap(dtNavMesh* mesh);
    // A mesh from one tile's data (as dtCreateNavMeshData makes it); takes the buffer
    // (allocated with dtAlloc) in every case. Null when Detour refuses the data.
    static std::shared_ptr<DetourNavMesh> fromTileData(unsigned char* data, int size);
    ~DetourNavMesh() override;

    std::optional<Vec3> nearestPoint(Vec3 p, Vec3 reach) const override;
    std::optional<std::vector<Vec3>> findPath(Vec3 from, Vec3 to) const override;
    std::optional<std::vector<Vec3>> findPathTowards(Vec3 from, Vec3 to) const override;
    std::unique_ptr<NavCrowd> makeCrowd(int maxAgents, float maxAgentRadius) override;
    int polygonCount() const override;

    dtNavMesh* detour() const { return mesh_; }

private:
    DetourNavMesh() = default;
    std::optional<std::vector<Vec3>> wayBetween(Vec3 from, Vec3 to, bool partial) const;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    mutable std::mutex mutex_;  // one query object: the answers are built one at a time
};

}  // namespace orrin::nav
