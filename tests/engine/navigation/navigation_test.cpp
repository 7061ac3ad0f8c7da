/*
 * Builds a navigation mesh from one synthetic field and checks it at three levels: direct path and
 * walkability queries, the builder's disk cache, and agents walking in a running scene. The same
 * field() input serves them all, so the rock at (40, 30) and the pond at (40, 68) are fixed points
 * that the expected numbers rely on. In the agent tests the mesh hangs on a surface component, and
 * agents move only as frames are run. The last test needs no mesh and checks a transform helper
 * alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/navigation/recast_builder.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/placement.h"
#include "platform/runtime.h"
#include "support/temp_dir.h"

namespace orrin {
namespace {

// A flat 80 x 80 field with a rock in the middle and, to the north, a pond in a hollow.
NavMeshInput field() {
    NavMeshInput in;
    // 81 samples a side at spacing 1 span 80 units, so sample indices equal world coordinates.
    in.width = in.depth = 81;
    in.spacing = 1;
    in.heights.assign(81 * 81, 0.0f);
    for (int z = 0; z < 81; ++z)
        for (int x = 0; x < 81; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 40, static_cast<float>(z) - 68);
            // The hollow is a cone 1.5 deep at its centre. At distance 8 the ground is -1.5 * 0.2
            // = -0.3, so the water level of -0.3 meets the bank exactly at the pond's radius of 8.
            if (d < 10) in.heights[static_cast<std::size_t>(z) * 81 + x] = -1.5f * (1 - d / 10);
        }
    in.obstacles.push_back({{40, 0, 30}, 6, 4});
    in.water.push_back({{40, 68}, 8, -0.3f});
    return in;
}

// Distance on the ground plane; height is left out so that mesh or agent offsets in y don't affect
// the limits.
float flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(Navigation, PathGoesRoundAnObstacleAndWaterIsRefused) {
    nav::RecastNavMeshBuilder builder;
    const NavMeshBuild built = builder.build(field());
    ASSERT_TRUE(built.mesh) << (built.notes.empty() ? "" : built.notes.front());
    const NavMesh& mesh = *built.mesh;

    // Both ends lie 12 units from the rock's centre on the line x = 40, so the straight way would
    // run through the middle of it.
    const auto path = mesh.findPath({40, 0, 18}, {40, 0, 42});
    ASSERT_TRUE(path);
    ASSERT_GE(path->size(), 3u);  // a bend round the rock
    // Samples along each segment, since two corners clear of the rock can still be joined by a
    // line that cuts it. Writing k + 1 < size avoids the unsigned wrap that size - 1 has on an
    // empty path.
    for (std::size_t k = 0; k + 1 < path->size(); ++k)
        for (float t = 0; t <= 1; t += 0.05f) {
            const Vec3 p = Vec3::lerp((*path)[k], (*path)[k + 1], t);
            EXPECT_GT(flat(p, {40, 0, 30}), 6.0f) << "path crosses the rock at " << p.x << "," << p.z;
        }

    EXPECT_TRUE(mesh.isWalkable({10, 0, 10}));
    EXPECT_FALSE(mesh.isWalkable({40, 0, 30})) << "inside the rock";
    EXPECT_FALSE(mesh.isWalkable({40, 0, 68})) << "in the pond";
    EXPECT_FALSE(mesh.isWalkable({200, 0, 200})) << "off the map";
    EXPECT_FALSE(mesh.findPath({10, 0, 10}, {40, 0, 68})) << "no path into the water";
}

TEST(Navigation, CacheIsHitAndACorruptFileIsRebuilt) {
    test::TempDir dir;
    nav::RecastNavMeshBuilder builder(dir.path());
    const NavMeshInput in = field();
    const NavMeshBuild first = builder.build(in);
    ASSERT_TRUE(first.mesh);
    EXPECT_FALSE(first.fromCache);
    ASSERT_TRUE(std::filesystem::exists(builder.cacheFile(in)));

    const NavMeshBuild second = builder.build(in);
    ASSERT_TRUE(second.mesh);
    EXPECT_TRUE(second.fromCache);
    // An equal polygon count stands in for comparing the loaded mesh with the built one in full.
    EXPECT_EQ(second.mesh->polygonCount(), first.mesh->polygonCount());

    // Another input has a file of its own.
    NavMeshInput other = in;
    // One more obstacle is enough to change the file name, so a changed field can't pick up the
    // old mesh.
    other.obstacles.push_back({{10, 0, 10}, 2, 3});
    EXPECT_NE(builder.cacheFile(other), builder.cacheFile(in));

    // Damage the file in the middle, then cut it short: each is reported, deleted and rebuilt.
    for (int damage = 0; damage < 2; ++damage) {
        // The second round damages the file that the first round's rebuild wrote, so the order of
        // the two matters.
        const auto file = builder.cacheFile(in);
        const auto size = std::filesystem::file_size(file);
        if (damage == 0) {
            // Opening for both in and out keeps the contents; out alone would truncate the file.
            // The stream closes at the end of this block, before the builder reads the file.
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(static_cast<std::streamoff>(size / 2));
            // Overwrites eight bytes in place, leaving the length unchanged, so a size check alone
            // would not notice this damage.
            f.write("garbage!", 8);
        } else {
            std::filesystem::resize_file(file, size / 3);
        }
        const NavMeshBuild rebuilt = builder.build(in);
        ASSERT_TRUE(rebuilt.mesh);
        EXPECT_FALSE(rebuilt.fromCache);
        ASSERT_EQ(rebuilt.notes.size(), 1u);
        EXPECT_NE(rebuilt.notes[0].find("unusable"), std::string::npos) << rebuilt.notes[0];
        EXPECT_TRUE(builder.build(in).fromCache) << "the rebuilt mesh is cached again";
    }
}

// Agents in a scene: the surface steps the crowd after the updates.
class AgentTest : public ::testing::Test {
protected:
    AgentTest() {
        built = nav::RecastNavMeshBuilder().build(field());
        NavMeshSurface& s = rt.createObject("Navigation").addComponent<NavMeshSurface>();
        s.mesh = built.mesh;
    }
    NavMeshAgent& agent(Vec3 at) {
        GameObject& o = rt.createObject("Walker");
        o.transform().setPosition(at);
        NavMeshAgent& a = o.addComponent<NavMeshAgent>();
        a.speed = 5;
        return a;
    }
    // Thirty frames make one second; at speed 5 an agent covers at most about 1/6 unit a frame.
    void run(int frames) {
        for (int k = 0; k < frames; ++k) rt.frame(1.0 / 30);
    }
    Runtime rt;
    NavMeshBuild built;
};

TEST_F(AgentTest, WalksRoundTheRockAndStopsWithinItsStoppingDistance) {
    NavMeshAgent& a = agent({40, 0, 18});
    a.stoppingDistance = 2;
    ASSERT_TRUE(a.setDestination({40, 0, 42}));
    float closest = 1e9f;
    // 300 frames are 10 seconds, or 50 units at full speed, while the shortest way round a circle
    // of radius 6 is about 27. Stepping one frame at a time catches the closest approach.
    for (int k = 0; k < 300 && !a.arrived(); ++k) {
        run(1);
        closest = std::min(closest, flat(a.transform().position(), {40, 0, 30}));
    }
    EXPECT_TRUE(a.arrived());
    EXPECT_GT(closest, 6.0f);
    // The stopping distance of 2 plus 0.3 of slack.
    EXPECT_LE(flat(a.transform().position(), {40, 0, 42}), 2.3f);
    run(30);
    EXPECT_LT(a.velocity().length(), 0.2f) << "it stands once there";
}

TEST_F(AgentTest, AgentsWalkingHeadOnSteerRoundEachOther) {
    NavMeshAgent& a = agent({5, 0, 10});
    NavMeshAgent& b = agent({35, 0, 10});
    ASSERT_TRUE(a.setDestination({35, 0, 10}));
    ASSERT_TRUE(b.setDestination({5, 0, 10}));
    float closest = 1e9f;
    // Both walk the same line in opposite directions, closing at most 1/3 unit a frame, so a pass
    // straight through would be seen in the samples.
    for (int k = 0; k < 300 && !(a.arrived() && b.arrived()); ++k) {
        run(1);
        closest = std::min(closest, flat(a.transform().position(), b.transform().position()));
    }
    EXPECT_TRUE(a.arrived());
    EXPECT_TRUE(b.arrived());
    // Bodies of radius 0.5 touch at 1.0; the limit of 0.8 tolerates a slight overlap while they
    // squeeze past.
    EXPECT_GT(closest, 0.8f) << "two agents of radius 0.5 never walk through each other";
}

TEST_F(AgentTest, UnreachableDestinationFailsAndIsNotAskedAgainAtOnce) {
    NavMeshAgent& a = agent({10, 0, 10});
    EXPECT_FALSE(a.setDestination({40, 0, 68}));
    EXPECT_EQ(a.pathStatus(), NavMeshAgent::PathStatus::Failed);
    EXPECT_TRUE(a.isStopped());
    // Within the back-off even a good destination is refused; after it, accepted.
    EXPECT_FALSE(a.setDestination({20, 0, 10}));
    // 35 frames are about 1.17 seconds, which has to outlast the back-off.
    run(35);
    EXPECT_TRUE(a.setDestination({20, 0, 10}));
}

TEST(NavigationHelpers, RotateAroundTurnsPositionAndHeading) {
    Runtime rt;
    GameObject& o = rt.createObject("Camera");
    o.transform().setPosition({10, 2, 0});
    // A positive turn about y takes +x towards -z, so (10, 2, 0) lands on (0, 2, -10) with its
    // height kept, and the heading grows by the same 90 degrees.
    rotateAround(o.transform(), {0, 0, 0}, 90);
    EXPECT_NEAR(o.transform().position().x, 0, 1e-4);
    EXPECT_NEAR(o.transform().position().z, -10, 1e-4);
    EXPECT_NEAR(o.transform().position().y, 2, 1e-4);
    EXPECT_NEAR(o.transform().eulerAngles().y, 90, 1e-3);
}

}  // namespace
}  // namespace orrin
