#pragma once
// GPU copies of terrain grids (built on first use and again when the grid or the chunk
// size changes) and the per-camera choice of which chunks to draw at which detail.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gl/gl_buffers.h"
#include "engine/gl/terrain_geometry.h"
#include "platform/physics.h"

namespace orrin {

struct GpuTerrain : GlBuffers {
    std::vector<TerrainChunk> chunks;
    float chunkSize = 0;
};

// One chunk to draw: its level's index range.
struct TerrainDraw {
    const TerrainChunk::Lod* lod;
    float distance;
};

class GlTerrainCache {
public:
    GlTerrainCache() = default;
    ~GlTerrainCache();
    GlTerrainCache(const GlTerrainCache&) = delete;
    GlTerrainCache& operator=(const GlTerrainCache&) = delete;

    // Null when the grid is not valid.
    const GpuTerrain* get(const HeightfieldCollider& grid, int chunkCells);
    void sweep();

private:
    struct Entry {
        std::weak_ptr<const Entity> owner;
        ShapeKey key;
        int chunkCells = 0;
        GpuTerrain gpu;
    };
    static void upload(const HeightfieldCollider& grid, int chunkCells, GpuTerrain& gpu);
    static void release(GpuTerrain& gpu);
    std::unordered_map<const HeightfieldCollider*, Entry> entries_;
};

// The chunks of `terrain` (corner at `origin`) inside the frustum, nearest first, each
// at the coarsest level that strays at most errorPixels on screen from the grid;
// pixelsPerUnit: pixels one world unit covers at distance 1 (larger when zoomed in).
// Adds to drawn/culled.
void selectTerrainChunks(const GpuTerrain& terrain, Vec3 origin, const Frustum& frustum, Vec3 eye,
                         float pixelsPerUnit, float errorPixels, std::vector<TerrainDraw>& out, int& drawn,
                         int& culled);

}  // namespace orrin
