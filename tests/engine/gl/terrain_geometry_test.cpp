#include "engine/gl/terrain_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orrin {
namespace {

std::vector<float> hills(int w, int d) {
    std::vector<float> h;
    for (int z = 0; z < d; ++z)
        for (int x = 0; x < w; ++x) h.push_back(6 * std::sin(0.37f * x) * std::cos(0.29f * z) + 0.5f * x);
    return h;
}

// Chunks cover the grid (the last row and column of chunks take what is left), each
// level has a quarter of the previous one's surface, and positions are the samples.
TEST(TerrainGeometry, ChunksCoverTheGridAtFourLevels) {
    const int w = 70, d = 40;  // 69 x 39 cells: chunks of 32, 32, 5 by 32, 7
    const auto h = hills(w, d);
    const TerrainGeometry g = buildTerrainGeometry(w, d, 2.0f, h, 32);
    ASSERT_EQ(g.chunks.size(), 6u);
    EXPECT_FLOAT_EQ(g.chunkSize, 64.0f);
    Aabb all;
    for (const TerrainChunk& c : g.chunks) {
        all.add(c.bounds.min);
        all.add(c.bounds.max);
        for (int l = 1; l < kTerrainLods; ++l) EXPECT_LT(c.lods[l].indexCount, c.lods[l - 1].indexCount);
    }
    EXPECT_FLOAT_EQ(all.min.x, 0);
    EXPECT_FLOAT_EQ(all.max.x, 69 * 2.0f);
    EXPECT_FLOAT_EQ(all.max.z, 39 * 2.0f);
    // A full chunk at full detail: 32 x 32 cells, two triangles each, plus skirts.
    EXPECT_EQ(g.chunks[0].lods[0].indexCount, 32u * 32u * 6u + 4u * 32u * 6u);
    const TerrainVertex& v = g.vertices[static_cast<std::size_t>(g.chunks[0].lods[0].baseVertex) + 33 + 2];
    EXPECT_FLOAT_EQ(v.position[0], 4.0f);  // sample (2, 1)
    EXPECT_FLOAT_EQ(v.position[2], 2.0f);
    EXPECT_FLOAT_EQ(v.position[1], h[1 * w + 2]);
}

// Where a coarse chunk meets a fine one, the skirts reach below the widest gap the
// coarse edge leaves, so no crack shows.
TEST(TerrainGeometry, SkirtsReachBelowTheGapsBetweenLevels) {
    const int w = 65, d = 65;
    const auto h = hills(w, d);
    const TerrainGeometry g = buildTerrainGeometry(w, d, 1.0f, h, 32);
    ASSERT_EQ(g.chunks.size(), 4u);
    // The shared edge x = 32 between chunk 0 (coarsest) and chunk 1 (finest).
    float worstGap = 0;
    for (int z = 0; z <= 32; ++z) {
        const int z0 = z / 8 * 8, z1 = std::min(z0 + 8, 32);
        const float t = z1 == z0 ? 0 : static_cast<float>(z - z0) / (z1 - z0);
        const float coarse = h[z0 * w + 32] + (h[z1 * w + 32] - h[z0 * w + 32]) * t;
        worstGap = std::max(worstGap, std::fabs(coarse - h[z * w + 32]));
    }
    ASSERT_GT(worstGap, 0.1f);
    for (int chunk : {0, 1}) {
        float lowest = 1e9f, edgeTop = 1e9f;
        const TerrainChunk::Lod& lod = g.chunks[chunk].lods[chunk == 0 ? 3 : 0];
        for (std::uint32_t i = 0; i < lod.indexCount; ++i) {
            const TerrainVertex& v = g.vertices[lod.baseVertex + g.indices[lod.firstIndex + i]];
            if (v.position[0] != 32.0f) continue;
            lowest = std::min(lowest, v.position[1]);
            edgeTop = std::min(edgeTop, h[static_cast<int>(v.position[2]) * w + 32]);
        }
        EXPECT_LT(lowest, edgeTop - worstGap) << "chunk " << chunk;
    }
}

TEST(TerrainGeometry, InvalidGridsGiveNoChunks) {
    EXPECT_TRUE(buildTerrainGeometry(1, 10, 1, std::vector<float>(10), 32).chunks.empty());
    EXPECT_TRUE(buildTerrainGeometry(10, 10, 1, std::vector<float>(99), 32).chunks.empty());
    EXPECT_TRUE(buildTerrainGeometry(10, 10, 0, std::vector<float>(100), 32).chunks.empty());
}

// A level is chosen by how far its heights stray from the grid, seen from the eye: flat
// ground is coarsest even underfoot; hills get finer up close, coarser far away.
TEST(TerrainGeometry, LevelFollowsTheHeightErrorOnScreen) {
    const TerrainGeometry flat = buildTerrainGeometry(33, 33, 2.0f, std::vector<float>(33 * 33, 4.0f), 32);
    ASSERT_EQ(flat.chunks.size(), 1u);
    EXPECT_EQ(terrainLod(flat.chunks[0], 0.5f, 600, 2), 3);

    const TerrainGeometry hilly = buildTerrainGeometry(33, 33, 2.0f, hills(33, 33), 32);
    const TerrainChunk& c = hilly.chunks[0];
    EXPECT_EQ(c.lods[0].error, 0.0f);
    for (int l = 1; l < kTerrainLods; ++l) EXPECT_GE(c.lods[l].error, c.lods[l - 1].error);
    ASSERT_GT(c.lods[1].error, 0.1f);
    constexpr float ppu = 600;  // 720 lines, 60 degrees
    EXPECT_EQ(terrainLod(c, 1, ppu, 2), 0);
    EXPECT_EQ(terrainLod(c, 1e6f, ppu, 2), 3);
    int previous = 0;
    for (float d : {10.0f, 100.0f, 1000.0f, 10000.0f}) {
        const int l = terrainLod(c, d, ppu, 2);
        EXPECT_GE(l, previous);
        EXPECT_LE(c.lods[l].error * ppu / d, 2.0f) << d;  // within two pixels
        previous = l;
    }
}

}  // namespace
}  // namespace orrin
