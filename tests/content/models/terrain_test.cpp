/*
 * Checks the generated grounds in two ways: as raw height grids and textures, and as a collider in
 * a runtime that answers height queries. The fixture builds the forest once per test and hands it
 * to the collider, and the tests then compare lake, hunting spots and skirt with the heights
 * sampled from that surface. Layout positions are two-dimensional, and their y stands for the
 * world's z throughout.
 */
#include "content/models/terrain.h"

#include <cmath>

#include <gtest/gtest.h>

#include "content/models/materials.h"
#include "platform/runtime.h"

namespace orrin::content::models {
namespace {

// Mean rise over run between neighbouring samples.
float meanSlope(const GroundTerrain& t) {
    // Only neighbours along x are compared, which gives samples * (samples - 1) pairs, or 256 *
    // 255 for the forest. Dividing the mean step by the spacing turns it into a slope.
    double sum = 0;
    for (int z = 0; z < t.samples; ++z)
        for (int x = 1; x < t.samples; ++x)
            sum += std::abs(t.heights[static_cast<std::size_t>(z * t.samples + x)] - t.heights[static_cast<std::size_t>(z * t.samples + x - 1)]);
    return static_cast<float>(sum / (t.samples * (t.samples - 1)) / t.spacing);
}

TEST(Terrain, EachGroundIsTheSameOnEveryBuildAndItsOwnShape) {
    const GroundTerrain forest = makeTerrain(Ground::Forest);
    const GroundTerrain snow = makeTerrain(Ground::Snow);
    const GroundTerrain desert = makeTerrain(Ground::Desert);
    // Compares every height exactly, so a generator that drew on unseeded randomness would fail
    // here.
    EXPECT_EQ(forest.heights, makeTerrain(Ground::Forest).heights);
    EXPECT_EQ(forest.samples, 256);
    EXPECT_FLOAT_EQ(forest.spacing, 2);
    EXPECT_EQ(forest.heights.size(), 256u * 256u);
    for (const GroundTerrain* t : {&forest, &snow, &desert})
        for (float h : t->heights) ASSERT_TRUE(std::isfinite(h));
    EXPECT_NE(forest.heights, snow.heights);
    EXPECT_NE(forest.heights, desert.heights);
    EXPECT_GT(meanSlope(snow), meanSlope(forest));  // the snow's hills are steeper
    EXPECT_FALSE(snow.layout.lake);
    EXPECT_FALSE(desert.layout.lake);
}

// Members are built in order: the collider needs both the runtime and the finished forest, so it
// comes last.
class TerrainSurface : public ::testing::Test {
protected:
    Runtime rt;
    GroundTerrain forest = makeTerrain(Ground::Forest);
    HeightfieldCollider& surface = addTerrain(rt, "Ground", forest, worldMaterial("Grass", Color::white(), groundTexture(Ground::Forest)));
};

TEST_F(TerrainSurface, TheForestLakeHoldsWaterInItsBasinAndNowhereElse) {
    ASSERT_TRUE(forest.layout.lake);
    const Lake& lake = *forest.layout.lake;
    EXPECT_LT(surface.sampleHeight({lake.centre.x, 0, lake.centre.y}), lake.level - 3);  // deep in the middle
    // The water plane is a square round the centre, radius to each side: its whole
    // border must be on dry land, or water would show outside the basin.
    for (int k = 0; k <= 32; ++k) {
        // Runs from -radius at k = 0 through 0 at k = 16 to +radius at k = 32, and each value is
        // used on all four sides of the square.
        const float t = lake.radius * (static_cast<float>(k) / 16 - 1);
        for (Vec2 p : {Vec2{t, -lake.radius}, Vec2{t, lake.radius}, Vec2{-lake.radius, t}, Vec2{lake.radius, t}})
            EXPECT_GT(surface.sampleHeight({lake.centre.x + p.x, 0, lake.centre.y + p.y}), lake.level) << p.x << ", " << p.y;
    }
}

TEST_F(TerrainSurface, HuntingSpotsLieOnTheSurfaceInSightOfTheStand) {
    const Spot stand = standSpot(forest, surface);
    EXPECT_FLOAT_EQ(stand.position.y, surface.sampleHeight(stand.position));
    // Asks for 40 spots with 7 as the seed; the end of the test repeats the call with 7 and then
    // with 8.
    const std::vector<Spot> spots = huntingSpots(forest, surface, 40, 7);
    ASSERT_EQ(spots.size(), 40u);
    // The sight line starts 1.7 above the stand and ends 0.8 above each spot.
    const Vec3 eye = stand.position + Vec3{0, 1.7f, 0};
    for (const Spot& s : spots) {
        EXPECT_FLOAT_EQ(s.position.y, surface.sampleHeight(s.position));
        const Lake& lake = *forest.layout.lake;
        // A spot inside the water square is still fine if its ground is above the water level.
        const bool underWaterPlane = std::abs(s.position.x - lake.centre.x) < lake.radius &&
                                     std::abs(s.position.z - lake.centre.y) < lake.radius && s.position.y < lake.level;
        EXPECT_FALSE(underWaterPlane);
        const Vec2 fromValley{s.position.x - forest.layout.valley.x, s.position.z - forest.layout.valley.y};
        EXPECT_LE(fromValley.length(), forest.layout.huntRadius + 1e-3f);
        // Nine points at tenths of the way; the two ends are left out, as they are above the
        // ground by construction.
        for (int k = 1; k < 10; ++k) {  // nothing of the ground in between
            const Vec3 p = Vec3::lerpUnclamped(eye, s.position + Vec3{0, 0.8f, 0}, static_cast<float>(k) / 10);
            EXPECT_LE(surface.sampleHeight(p), p.y + 1e-3f);
        }
    }
    // The same seed must give the same first spot, and another seed a different one.
    EXPECT_EQ(huntingSpots(forest, surface, 40, 7).front().position, spots.front().position);
    EXPECT_NE(huntingSpots(forest, surface, 40, 8).front().position, spots.front().position);
}

TEST_F(TerrainSurface, TheSkirtMeetsTheGridsEdgeAndRisesAway) {
    const Mesh skirt = terrainSkirt(forest, 500, 0.1f);
    ASSERT_FALSE(skirt.vertices.empty());
    // Vertices come in three equal runs, so i and i + 2 * ring are matching points on the first
    // and the last. The first run lies on the edge of the grid and must match its heights, or a
    // gap would show.
    const std::size_t ring = skirt.vertices.size() / 3;
    for (std::size_t i = 0; i < ring; ++i) {
        EXPECT_NEAR(skirt.vertices[i].y, surface.sampleHeight(skirt.vertices[i]), 1e-3f);
        EXPECT_GT(skirt.vertices[i + 2 * ring].y, skirt.vertices[i].y);
    }
    for (std::size_t i = 0; i + 2 < skirt.indices.size(); i += 3) {
        const Vec3 a = skirt.vertices[skirt.indices[i]], b = skirt.vertices[skirt.indices[i + 1]], c = skirt.vertices[skirt.indices[i + 2]];
        // Equality is let through so that triangles with no area seen from above do not fail.
        EXPECT_GE(Vec3::cross(b - a, c - a).y, 0);  // faces up, like the ground
    }
}

TEST(GroundTextures, AreSmallTilingPicturesOfTheirOwn) {
    const TextureRef grass = groundTexture(Ground::Forest), snow = groundTexture(Ground::Snow), sand = groundTexture(Ground::Desert);
    for (const TextureRef& t : {grass, snow, sand}) {
        ASSERT_EQ(t->rgba.size(), static_cast<std::size_t>(t->width * t->height * 4));
        EXPECT_EQ(t->width, 64);
    }
    // Mean colour: green grass, bright snow, warm sand.
    const auto mean = [](const TextureRef& t, int channel) {
        double sum = 0;
        // Pixels are four interleaved bytes, so starting at the channel and stepping by 4 reads
        // that channel alone: 0 is red, 1 green, 2 blue.
        for (std::size_t i = static_cast<std::size_t>(channel); i < t->rgba.size(); i += 4) sum += t->rgba[i];
        return sum / (t->rgba.size() / 4);
    };
    EXPECT_GT(mean(grass, 1), mean(grass, 0));
    // Blue is the channel to test, since a high mean there rules out a yellow or brown tint.
    EXPECT_GT(mean(snow, 2), 200);
    EXPECT_GT(mean(sand, 0), mean(sand, 2) + 30);
}

}  // namespace
}  // namespace orrin::content::models
