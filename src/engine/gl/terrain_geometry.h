#pragma once
// A height grid cut into square chunks, each at four levels of detail (every 1st, 2nd,
// 4th and 8th sample). Neighbouring chunks at different levels leave small gaps along
// their shared edge; every chunk hangs a skirt down from its edges deep enough to hide
// them. Positions are relative to the grid's corner sample (0, 0).
#include <cstdint>
#include <vector>

#include "engine/gl/frustum.h"

namespace orrin {

inline constexpr int kTerrainLods = 4;

struct TerrainVertex {
    float position[3];
    float normal[3];
};

struct TerrainChunk {
    Aabb bounds;  // relative to the corner, skirts included
    struct Lod {
        std::uint32_t firstIndex = 0;  // into TerrainGeometry::indices
        std::uint32_t indexCount = 0;  // the surface, facing up, then the skirts
        std::uint32_t surfaceCount = 0;
        std::int32_t baseVertex = 0;  // the chunk's indices count from here
        float error = 0;  // the largest height difference from the full grid, world units
    } lods[kTerrainLods];
};

struct TerrainGeometry {
    std::vector<TerrainVertex> vertices;
    std::vector<std::uint16_t> indices;
    std::vector<TerrainChunk> chunks;
    float chunkSize = 0;  // world units along a full chunk's side
};

// width x depth samples `spacing` apart, heights row-major (z * width + x). An invalid
// grid (fewer than 2 x 2 samples, too few heights) gives no chunks.
TerrainGeometry buildTerrainGeometry(int width, int depth, float spacing, const std::vector<float>& heights,
                                     int chunkCells);

// The coarsest level of `chunk` whose height error, seen from `distance`, stays within
// `maxPixels`; pixelsPerUnit: how many pixels one world unit covers at distance 1.
int terrainLod(const TerrainChunk& chunk, float distance, float pixelsPerUnit, float maxPixels);

}  // namespace orrin
