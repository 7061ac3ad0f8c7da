#pragma once
// Builds navigation meshes with Recast from a ground's height grid, its obstacles and
// its water, and keeps each built mesh in a cache folder, one file per input hash.
#include <filesystem>
#include <mutex>

#include "platform/navigation.h"

namespace orrin::nav {

// One tile's Detour data, allocated with dtAlloc; empty when the input does not build.
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
};
TileData buildTileData(const NavMeshInput& input, std::string* error);

class RecastNavMeshBuilder : public NavMeshBuilder {
public:
    // An empty folder keeps no cache.
    explicit RecastNavMeshBuilder(std::filesystem::path cacheDir = {}) : cacheDir_(std::move(cacheDir)) {}
    NavMeshBuild build(const NavMeshInput& input) override;
    // Where the mesh of `input` is cached.
    std::filesystem::path cacheFile(const NavMeshInput& input) const;

private:
    std::filesystem::path cacheDir_;
    std::mutex mutex_;  // two loads of one input share one file
};

}  // namespace orrin::nav
