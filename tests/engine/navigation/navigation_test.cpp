/*
 * Builds navigation meshes from small made-up height grids and checks the path queries, the disk
 * cache and the agents that walk on them. The shared field goes through the builder, which hands
 * back a mesh, a flag telling whether it came from the cache, and notes on what went wrong. The
 * cache tests damage or outdate the stored file between builds and expect a fresh mesh each time.
 * The agent tests hang the mesh on a scene object and advance the runtime frame by frame, since
 * agents move only as frames run. One last test covers turning a transform about a point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <string>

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
    // 81 samples a side make 80 cells. Heights are stored row after row, so sample (x, z) sits at
    // z * 81 + x.
    in.width = in.depth = 81;
    in.spacing = 1;
    in.heights.assign(81 * 81, 0.0f);
    for (int z = 0; z < 81; ++z)
        for (int x = 0; x < 81; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 40, static_cast<float>(z) - 68);
            // The hollow is a cone 1.5 deep at its centre that comes up to 0 at radius 10. At
            // distance 8 it gives -1.5 * (1 - 0.8) = -0.3, which is the water level and radius set
            // below, so the waterline meets the slope exactly.
            if (d < 10) in.heights[static_cast<std::size_t>(z) * 81 + x] = -1.5f * (1 - d / 10);
        }
    in.obstacles.push_back({{40, 0, 30}, 6, 4});
    in.water.push_back({{40, 68}, 8, -0.3f});
    return in;
}

// Distance on the ground plane. Height is left out so that a mesh surface lying slightly off the
// terrain doesn't affect the checks.
float flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(Navigation, PathGoesRoundAnObstacleAndWaterIsRefused) {
    nav::RecastNavMeshBuilder builder;
    const NavMeshBuild built = builder.build(field());
    ASSERT_TRUE(built.mesh) << (built.notes.empty() ? "" : built.notes.front());
    const NavMesh& mesh = *built.mesh;

    // The straight line from z = 18 to z = 42 at x = 40 runs through the rock's centre at z = 30,
    // so a path of two points would have to cross it.
    const auto path = mesh.findPath({40, 0, 18}, {40, 0, 42});
    ASSERT_TRUE(path);
    ASSERT_GE(path->size(), 3u);  // a bend round the rock
    // Corners alone could all lie outside the rock while a leg between them cuts through it, so
    // each leg is sampled in steps of a twentieth. Writing k + 1 < size avoids an unsigned
    // subtraction.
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

// Towards a point the mesh holds but no path reaches (an island in a moat), the way
// ends at the reachable ground nearest it; the exact query refuses it.
TEST(Navigation, AWayTowardsAnUnreachablePointEndsAtTheNearestReachableGround) {
    NavMeshInput in;
    in.width = in.depth = 61;
    in.heights.assign(61 * 61, 0.0f);
    for (int z = 0; z < 61; ++z)
        for (int x = 0; x < 61; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 40, static_cast<float>(z) - 30);
            // Both comparisons are strict, so samples at exactly 8 and 14 stay at height 0. The
            // walls drop 6 units between neighbouring samples, too steep to walk, which cuts the
            // island off.
            if (d > 8 && d < 14) in.heights[static_cast<std::size_t>(z) * 61 + x] = -6;  // the moat round the island
        }
    const std::shared_ptr<NavMesh> mesh = nav::RecastNavMeshBuilder().build(in).mesh;
    ASSERT_TRUE(mesh);
    const Vec3 island{40, 0, 30}, shore{10, 0, 30};
    // The island must be on the mesh, or the refusal below would only show that the goal is off
    // the mesh and not that it is cut off.
    ASSERT_TRUE(mesh->isWalkable(island));
    EXPECT_FALSE(mesh->findPath(shore, island));
    const auto way = mesh->findPathTowards(shore, island);
    ASSERT_TRUE(way);
    ASSERT_FALSE(way->empty());
    const Vec3 end = way->back();
    // Coming from the west, the moat's outer edge is at x = 40 - 14 = 26. The way may stop up to 5
    // units short of it, which leaves room for the margin the mesh keeps from a drop.
    EXPECT_GT(flat(end, island), 14) << "outside the moat";
    EXPECT_LT(flat(end, island), 19) << "at its outer edge";
    const auto straight = mesh->findPathTowards(shore, {20, 0, 30});
    ASSERT_TRUE(straight);
    EXPECT_LT(flat(straight->back(), {20, 0, 30}), 0.1f) << "a reachable point is reached";
}

TEST(Navigation, CacheIsHitAndACorruptFileIsRebuilt) {
    test::TempDir dir;
    // The directory starts out empty, so the first build has to miss.
    nav::RecastNavMeshBuilder builder(dir.path());
    const NavMeshInput in = field();
    const NavMeshBuild first = builder.build(in);
    ASSERT_TRUE(first.mesh);
    EXPECT_FALSE(first.fromCache);
    ASSERT_TRUE(std::filesystem::exists(builder.cacheFile(in)));

    const NavMeshBuild second = builder.build(in);
    ASSERT_TRUE(second.mesh);
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.mesh->polygonCount(), first.mesh->polygonCount());

    // Another input has a file of its own.
    NavMeshInput other = in;
    other.obstacles.push_back({{10, 0, 10}, 2, 3});
    EXPECT_NE(builder.cacheFile(other), builder.cacheFile(in));

    // Damage the file in the middle, then cut it short: each is reported, deleted and rebuilt.
    for (int damage = 0; damage < 2; ++damage) {
        // Each pass needs an intact file to damage. The second one gets it from the rebuild at the
        // end of the first.
        const auto file = builder.cacheFile(in);
        const auto size = std::filesystem::file_size(file);
        if (damage == 0) {
            // Opening for both reading and writing keeps the existing bytes. The length stays the
            // same, so this damage can be noticed only from the contents.
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(static_cast<std::streamoff>(size / 2));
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

// A header whose size disagrees with the file's length is refused before anything is
// allocated for it (a claim of 1 GiB in a file of a few kilobytes), and rebuilt.
TEST(Navigation, ACacheHeaderClaimingAnotherSizeIsRefusedBeforeReading) {
    test::TempDir dir;
    nav::RecastNavMeshBuilder builder(dir.path());
    const NavMeshInput in = field();
    ASSERT_TRUE(builder.build(in).mesh);
    const auto file = builder.cacheFile(in);
    // This is worked out once and compared in every case below, so it relies on each rebuild
    // writing a file of the same length.
    const std::uint64_t held = std::filesystem::file_size(file) - 32;  // after the 32-byte header
    struct Case {
        const char* what;
        std::uint64_t claimed;
    };
    // The two cases one byte off show that the size must match exactly. The largest value catches
    // arithmetic that wraps: adding the 32 header bytes to it in 64 bits gives 31, which would
    // look small enough.
    for (Case c : {Case{"1 GiB", std::uint64_t{1} << 30}, Case{"one byte more", held + 1}, Case{"one byte less", held - 1},
                   Case{"far beyond any allocation", ~std::uint64_t{0}}}) {
        SCOPED_TRACE(c.what);
        {
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(16);  // magic, format, key, then the size
            f.write(reinterpret_cast<const char*>(&c.claimed), sizeof c.claimed);
        }
        const NavMeshBuild rebuilt = builder.build(in);
        ASSERT_TRUE(rebuilt.mesh);
        EXPECT_FALSE(rebuilt.fromCache);
        ASSERT_EQ(rebuilt.notes.size(), 1u);
        EXPECT_NE(rebuilt.notes[0].find("claims " + std::to_string(c.claimed) + " bytes, the file holds " + std::to_string(held)),
                  std::string::npos)
            << rebuilt.notes[0];
        EXPECT_TRUE(builder.build(in).fromCache) << "the rebuilt file is good again";
    }
}

// Every input a mesh is built from is in its cache key: changing any one of them gives
// another file, so a resized rock or a moved lake is never walked from a stale mesh.
TEST(Navigation, EveryBuildInputChangesTheCacheKey) {
    const NavMeshInput base = field();
    struct Case {
        const char* input;
        std::function<void(NavMeshInput&)> change;
    };
    // Each case changes one input. Some leave the grid inconsistent, such as a width without
    // matching heights, which does no harm because these inputs are hashed but not built.
    const Case cases[] = {
        {"width", [](NavMeshInput& in) { in.width += 1; }},
        {"depth", [](NavMeshInput& in) { in.depth += 1; }},
        {"spacing", [](NavMeshInput& in) { in.spacing = 1.5f; }},
        {"corner x", [](NavMeshInput& in) { in.corner.x += 1; }},
        {"corner y", [](NavMeshInput& in) { in.corner.y += 1; }},
        {"corner z", [](NavMeshInput& in) { in.corner.z += 1; }},
        {"one height", [](NavMeshInput& in) { in.heights[100] += 0.25f; }},
        {"one more height", [](NavMeshInput& in) { in.heights.push_back(0); }},
        {"obstacle x", [](NavMeshInput& in) { in.obstacles[0].base.x += 1; }},
        {"obstacle y", [](NavMeshInput& in) { in.obstacles[0].base.y += 1; }},
        {"obstacle z", [](NavMeshInput& in) { in.obstacles[0].base.z += 1; }},
        {"obstacle radius", [](NavMeshInput& in) { in.obstacles[0].radius += 0.5f; }},
        {"obstacle height", [](NavMeshInput& in) { in.obstacles[0].height += 1; }},
        {"another obstacle", [](NavMeshInput& in) { in.obstacles.push_back({}); }},
        {"no obstacle", [](NavMeshInput& in) { in.obstacles.clear(); }},
        {"water x", [](NavMeshInput& in) { in.water[0].centre.x += 1; }},
        {"water z", [](NavMeshInput& in) { in.water[0].centre.y += 1; }},
        {"water radius", [](NavMeshInput& in) { in.water[0].radius += 1; }},
        {"water level", [](NavMeshInput& in) { in.water[0].level += 0.1f; }},
        {"another water", [](NavMeshInput& in) { in.water.push_back({}); }},
        {"cell size", [](NavMeshInput& in) { in.cellSize = 0.5f; }},
        {"cell height", [](NavMeshInput& in) { in.cellHeight = 0.2f; }},
        {"agent radius", [](NavMeshInput& in) { in.agentRadius += 0.1f; }},
        {"agent height", [](NavMeshInput& in) { in.agentHeight += 0.1f; }},
        {"climb", [](NavMeshInput& in) { in.maxClimb += 0.1f; }},
        {"slope", [](NavMeshInput& in) { in.maxSlope += 1; }},
    };
    // The directory need not exist, because the test asks for file names and builds nothing.
    nav::RecastNavMeshBuilder builder("/nonexistent/cache");
    // Starting with the base key makes the insertions below compare each change with the base and
    // with all earlier changes. A key that merely summed coordinates would fail here: moving the
    // rock by 1 in x or in z gives 71 both times.
    std::set<std::uint64_t> keys = {base.hash()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // A fresh copy for each case keeps the changes from piling up.
        NavMeshInput changed = base;
        c.change(changed);
        EXPECT_NE(changed.hash(), base.hash());
        EXPECT_NE(builder.cacheFile(changed), builder.cacheFile(base));
        EXPECT_TRUE(keys.insert(changed.hash()).second) << "the same key as another change";
    }
    NavMeshInput same = base;
    EXPECT_EQ(same.hash(), base.hash()) << "equal inputs share their file";
}

// End to end: with the cache full, a grown rock is built anew, not read back small.
TEST(Navigation, AResizedObstacleIsBuiltAnewNotReadFromTheCache) {
    test::TempDir dir;
    nav::RecastNavMeshBuilder builder(dir.path());
    NavMeshInput in = field();
    ASSERT_TRUE(builder.build(in).mesh);
    const Vec3 besideTheRock{40, 0, 38};  // 8 from its middle: walkable past a radius of 6
    ASSERT_TRUE(builder.build(in).mesh->isWalkable(besideTheRock));
    // The point 8 from the centre now lies inside the rock, so a mesh read back from the old file
    // would still call it walkable.
    in.obstacles[0].radius = 10;
    const NavMeshBuild grown = builder.build(in);
    ASSERT_TRUE(grown.mesh);
    EXPECT_FALSE(grown.fromCache);
    EXPECT_FALSE(grown.mesh->isWalkable(besideTheRock));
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
        // The position is set before the agent is added, so the agent does not first appear at the
        // object's default place.
        o.transform().setPosition(at);
        NavMeshAgent& a = o.addComponent<NavMeshAgent>();
        a.speed = 5;
        return a;
    }
    // Thirty frames make one second of game time.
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
    // 300 frames are 10 seconds, enough for 50 units at speed 5, while the straight distance is
    // 24. Running one frame at a time lets the closest approach be measured at each step.
    for (int k = 0; k < 300 && !a.arrived(); ++k) {
        run(1);
        closest = std::min(closest, flat(a.transform().position(), {40, 0, 30}));
    }
    EXPECT_TRUE(a.arrived());
    EXPECT_GT(closest, 6.0f);
    // The 0.3 above the stopping distance is slack; one frame at full speed covers about 0.17.
    EXPECT_LE(flat(a.transform().position(), {40, 0, 42}), 2.3f);
    run(30);
    EXPECT_LT(a.velocity().length(), 0.2f) << "it stands once there";
}

TEST_F(AgentTest, AgentsWalkingHeadOnSteerRoundEachOther) {
    // Both walk the same line, 30 units apart, in opposite directions. At z = 10 they are well
    // clear of the rock, whose near side is at z = 24, so any swerve comes from avoiding each
    // other.
    NavMeshAgent& a = agent({5, 0, 10});
    NavMeshAgent& b = agent({35, 0, 10});
    ASSERT_TRUE(a.setDestination({35, 0, 10}));
    ASSERT_TRUE(b.setDestination({5, 0, 10}));
    float closest = 1e9f;
    for (int k = 0; k < 300 && !(a.arrived() && b.arrived()); ++k) {
        run(1);
        closest = std::min(closest, flat(a.transform().position(), b.transform().position()));
    }
    EXPECT_TRUE(a.arrived());
    EXPECT_TRUE(b.arrived());
    // Touching agents would be 1.0 apart, so this allows an overlap of up to 0.2.
    EXPECT_GT(closest, 0.8f) << "two agents of radius 0.5 never walk through each other";
}

TEST_F(AgentTest, UnreachableDestinationFailsAndIsNotAskedAgainAtOnce) {
    NavMeshAgent& a = agent({10, 0, 10});
    // The goal is the middle of the pond. The failure is known as soon as the call returns, with
    // no frame run.
    EXPECT_FALSE(a.setDestination({40, 0, 68}));
    EXPECT_EQ(a.pathStatus(), NavMeshAgent::PathStatus::Failed);
    EXPECT_TRUE(a.isStopped());
    // Within the back-off even a good destination is refused; after it, accepted.
    EXPECT_FALSE(a.setDestination({20, 0, 10}));
    // 35 frames are about 1.17 seconds, by which time the back-off has to be over.
    run(35);
    EXPECT_TRUE(a.setDestination({20, 0, 10}));
}

TEST(NavigationHelpers, RotateAroundTurnsPositionAndHeading) {
    Runtime rt;
    GameObject& o = rt.createObject("Camera");
    o.transform().setPosition({10, 2, 0});
    // A quarter turn about the vertical axis takes +x to -z, so (10, 2, 0) ends at (0, 2, -10)
    // with its height kept. The object's own heading turns by the same 90 degrees.
    rotateAround(o.transform(), {0, 0, 0}, 90);
    EXPECT_NEAR(o.transform().position().x, 0, 1e-4);
    EXPECT_NEAR(o.transform().position().z, -10, 1e-4);
    EXPECT_NEAR(o.transform().position().y, 2, 1e-4);
    EXPECT_NEAR(o.transform().eulerAngles().y, 90, 1e-3);
}

}  // namespace
}  // namespace orrin
