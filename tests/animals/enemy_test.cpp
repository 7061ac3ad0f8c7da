/*
 * Drives a roaming animal frame by frame and checks how it decides, turns, animates, falls and
 * finds its way. The tests steer it through its public fields: timethink at 0 forces a decision on
 * the next step, a large value holds the present one, and state and targetPosition set what it
 * does meanwhile. Random destinations come from the runtime's generator, which is seeded in the
 * tests that look at the draws.
 */
#include "animals/enemy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "animals/animal_fixture.h"
#include "engine/navigation/recast_builder.h"
#include "platform/navigation.h"

namespace orrin {
namespace {

class EnemyTest : public testing::AnimalFixture {
protected:
    Enemy* enemy = nullptr;
    // The extra set-up runs after the ground and before the animal, so a navigation surface added
    // there already exists when the Enemy is made. The default height of 0.05 starts the animal
    // just above the ground.
    void loadAnimal(Vec3 at = {0, 0.05f, 0}, std::function<void(Runtime&)> extra = {}) {
        load([&, at, extra](Runtime& r) {
            ground(r);
            if (extra) extra(r);
            enemy = &animal(r, "Deer", at).addComponent<Enemy>();
        });
    }
    Animation& clips() { return *enemy->getComponent<Animation>(); }
};

TEST_F(EnemyTest, DecidesEveryFewHundredFramesWhateverTheFrameLength) {
    rt.random().setSeed(7);
    loadAnimal();
    // The interval is a number of frames, not a time: 300 frames last 5 s at the first frame
    // length and 30 s at the second, yet the count must behave the same.
    for (double frame : {1.0 / 60, 1.0 / 10}) {
        enemy->timethink = 0;
        step(1, frame);
        const int interval = enemy->timethink;
        ASSERT_GE(interval, 100);
        ASSERT_LT(interval, 500);
        const Vec3 target = enemy->targetPosition;
        EXPECT_GE(target.x, -200);
        EXPECT_LT(target.x, 200);
        // Counted down one per frame; the next decision comes on the frame after it reaches 0.
        step(interval, frame);
        EXPECT_EQ(enemy->timethink, 0);
        enemy->blockedSeconds = 1e9f;  // a decision by the count alone
        const Vec3 before = enemy->targetPosition;
        step(1, frame);
        EXPECT_GE(enemy->timethink, 100);
        EXPECT_TRUE(enemy->targetPosition.x != before.x || enemy->targetPosition.z != before.z);
    }
}

TEST_F(EnemyTest, CrossFadesBetweenRunAndIdleOverAThirdOfASecond) {
    loadAnimal();
    for (int state : {Enemy::kRunning, Enemy::kIdle, Enemy::kRunning}) {
        // High enough that no decision replaces the state set here during the 27 frames of a
        // round.
        enemy->timethink = 1000;
        enemy->state = state;
        enemy->targetPosition = {150, 0, 0};  // far: it is still running there at the end
        const char* wanted = state == Enemy::kRunning ? "Run" : "Idle";
        const char* other = state == Enemy::kRunning ? "Idle" : "Run";
        step(1);
        EXPECT_EQ(clips().current(), wanted);
        step(6);  // 0.1 s in: both still weigh something
        EXPECT_GT(clips().state(other)->weight, 0.0f);
        EXPECT_LT(clips().state(wanted)->weight, 1.0f);
        // 27 frames in all, 0.45 s, are past the third of a second, so the fade has ended and the
        // other clip has stopped.
        step(20);
        EXPECT_FLOAT_EQ(clips().state(wanted)->weight, 1.0f);
        EXPECT_FALSE(clips().isPlaying(other));
    }
}

TEST_F(EnemyTest, HeadingSlidesAtHighFrameRatesAndSnapsAtLowOnes) {
    loadAnimal();
    struct Case {
        double frame;
        bool snaps;
    };
    for (Case c : {Case{1.0 / 60, false}, Case{0.1, true}, Case{0.25, true}}) {
        enemy->transform().setPosition({0, 0.05f, 0});
        // The heading starts from zero and the target lies along +x, so x reads directly as the
        // share of the turn made: 1 is a full snap, below 0.5 a slide still under way.
        enemy->moveDirection = {};
        enemy->timethink = 1000;
        enemy->state = Enemy::kRunning;
        enemy->targetPosition = {100, 0, 0};
        step(1, c.frame);
        if (c.snaps) EXPECT_NEAR(enemy->moveDirection.x, 1, 1e-4) << c.frame;
        else EXPECT_LT(enemy->moveDirection.x, 0.5f) << c.frame;
    }
}

TEST_F(EnemyTest, FallsUnderItsGravityAndKeepsTheLastFallSpeedOnLanding) {
    loadAnimal({0, 6, 0});
    enemy->timethink = 100000;
    enemy->state = Enemy::kIdle;
    step(1);
    EXPECT_FALSE(enemy->isGrounded);
    float last = 0;
    for (int k = 0; k < 120 && !enemy->isGrounded; ++k) {
        // Read before the step, so after the loop it holds the speed of the last frame in the air
        // and not what the landing step leaves.
        last = enemy->fallvelocity;
        step(1);
    }
    ASSERT_TRUE(enemy->isGrounded);
    EXPECT_LT(last, -10.0f);
    EXPECT_NEAR(enemy->transform().position().y, 0, 0.2f);
    const float landed = enemy->fallvelocity;
    step(30);
    EXPECT_FLOAT_EQ(enemy->fallvelocity, landed) << "not reset, not growing once grounded";
    EXPECT_NEAR(enemy->transform().position().y, 0, 0.2f);
}

TEST_F(EnemyTest, WithoutAColliderItIsNeverGrounded) {
    loadAnimal();
    enemy->getComponent<CapsuleCollider>()->setEnabled(false);
    rt.destroy(*enemy->getComponent<CapsuleCollider>());
    step(3);
    EXPECT_FALSE(enemy->isGrounded);
}

TEST_F(EnemyTest, DestinationsAreWalkableGroundNearTheAnimal) {
    // A 60 x 60 walkable field (with a rock) in the far corner of the plane, its far edges
    // on the plane's: draws around the animal often miss the field, and are drawn again.
    NavMeshInput in;
    // 61 samples span 60 units, so from the corner at 140 the field ends at 200, the edge of the
    // ground plane.
    in.width = in.depth = 61;
    in.corner = {140, 0, 140};
    in.heights.assign(61 * 61, 0.0f);
    in.obstacles.push_back({{170, 0, 170}, 8, 3});
    std::shared_ptr<NavMesh> mesh = nav::RecastNavMeshBuilder().build(in).mesh;
    ASSERT_TRUE(mesh);
    loadAnimal({150, 0.05f, 150}, [&](Runtime& r) { r.createObject("Navigation").addComponent<NavMeshSurface>().mesh = mesh; });
    rt.random().setSeed(3);
    for (int k = 0; k < 300; ++k) {
        // One forced decision per step, which is why exactly 300 are expected below.
        enemy->timethink = 0;
        const Vec3 at = enemy->transform().position();
        step(1);
        const Vec3 t = enemy->targetPosition;
        if (std::hypot(t.x - at.x, t.z - at.z) < 0.5f) continue;  // stood still
        EXPECT_TRUE(mesh->isWalkable(t)) << t.x << "," << t.z;
        // The bound is taken per axis, a square around the animal and not a circle, with 2 units
        // of slack.
        EXPECT_LE(std::max(std::abs(t.x - at.x), std::abs(t.z - at.z)), enemy->roamReach + 2.0f);
        EXPECT_LT(std::max(t.x, t.z), 200.0f) << "inside the plane";
    }
    EXPECT_EQ(enemy->decisions, 300);
    EXPECT_GE(enemy->destinationsFound, 290) << "the draws look near the animal, and nearer after misses";
}

TEST_F(EnemyTest, TheWayToADestinationGoesRoundThePond) {
    // A 120 x 120 field, a pond of radius 20 in its middle; the animal stands west of it
    // and is given a destination east of it.
    NavMeshInput in;
    in.width = in.depth = 121;
    in.corner = {-60, 0, -60};
    in.heights.assign(121 * 121, 0.0f);
    // Sample 60 is the world origin, as the corner lies at -60; samples less than 20 from it sink
    // to -2, below the -0.5 of the water disc.
    for (int z = 0; z < 121; ++z)
        for (int x = 0; x < 121; ++x)
            if (std::hypot(static_cast<float>(x - 60), static_cast<float>(z - 60)) < 20) in.heights[static_cast<std::size_t>(z) * 121 + x] = -2;
    in.water.push_back({{0, 0}, 20, -0.5f});
    std::shared_ptr<NavMesh> mesh = nav::RecastNavMeshBuilder().build(in).mesh;
    ASSERT_TRUE(mesh);
    loadAnimal({-40, 0.05f, 0}, [&](Runtime& r) { r.createObject("Navigation").addComponent<NavMeshSurface>().mesh = mesh; });
    enemy->roamReach = 100;
    rt.random().setSeed(11);
    // Draws again from the same spot until the straight way would cross the pond: to a goal at
    // (40, 0, 10), say, that line passes 5 units to the side at x = 0. If 2000 draws bring none,
    // the ASSERT below reports it.
    for (int k = 0; k < 2000 && !(enemy->targetPosition.x > 25 && std::abs(enemy->targetPosition.z) < 15 && enemy->state == Enemy::kRunning); ++k) {
        enemy->timethink = 0;
        enemy->transform().setPosition({-40, 0.05f, 0});
        step(1);
    }
    const Vec3 goal = enemy->targetPosition;
    ASSERT_GT(goal.x, 25) << "a destination across the pond";
    enemy->timethink = 100000;
    float nearest = 1e9f;
    int frames = 0;
    for (; frames < 60 * 60 && enemy->state == Enemy::kRunning; ++frames) {
        step(1);
        const Vec3 p = enemy->transform().position();
        nearest = std::min(nearest, std::hypot(p.x, p.z));
    }
    // The pond's radius is 20; the limit of 18.5 lets the path cut its rim a little.
    EXPECT_GT(nearest, 18.5f) << "it ran through the pond";
    EXPECT_EQ(enemy->state, Enemy::kIdle) << "there within a minute, and standing";
    const Vec3 p = enemy->transform().position();
    EXPECT_LT(std::hypot(p.x - goal.x, p.z - goal.z), 1.5f);
    step(120);
    EXPECT_LT(std::hypot(enemy->transform().position().x - p.x, enemy->transform().position().z - p.z), 0.05f)
        << "it stands until its next decision";
}

TEST_F(EnemyTest, BlockedForMoreThanASecondDecidesAgainEarly) {
    load([&](Runtime& r) {
        ground(r);
        GameObject& wall = r.createObject("Rock");
        wall.transform().setPosition({3, 2, 0});
        wall.addComponent<BoxCollider>().size = {1, 4, 20};
        enemy = &animal(r, "Boar", {0, 0.05f, 0}).addComponent<Enemy>();
    });
    step(1);
    enemy->timethink = 400;
    enemy->state = Enemy::kRunning;
    enemy->targetPosition = {150, 0, 0};
    int frames = 0;
    // Counting down alone, timethink would need 300 frames to go from 400 to 100. Leaving the loop
    // before 150 therefore shows that the blocked animal cut its wait short.
    while (enemy->timethink > 100 && frames < 400) {
        step(1);
        ++frames;
        if (enemy->timethink > 100) {
            enemy->state = Enemy::kRunning;  // keep pushing at the rock until it gives up
            enemy->targetPosition = {150, 0, 0};
        }
    }
    EXPECT_GT(frames, 60) << "not before a second";
    EXPECT_LT(frames, 150) << "well before the 400 frames of its decision";
}

}  // namespace
}  // namespace orrin
