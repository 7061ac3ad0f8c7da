/*
 * Checks how takeSpawnPoint chooses an index, marks it in taken and falls back once no point is
 * free. A random first pick comes from pickRange and the scan then moves upward. The history in
 * use carries over between calls, so it is reset to the number of points before the first one.
 */
#include "missions/spawn_points.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/random.h"

namespace orrin {
namespace {

struct SpawnPointsTest : ::testing::Test {
    Log log;
    SpawnPointUse use;

    int take(std::vector<int>& taken, int pickRange, std::uint64_t seed) {
        Random random(seed);
        use.reset(taken.size());
        return takeSpawnPoint(taken, pickRange, use, random, log);
    }
};

TEST_F(SpawnPointsTest, ATakenPickScansUpwardToTheFirstFreePoint) {
    // Every pick from 0 to 2 is taken, so each seed must end on 3.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        std::vector<int> taken = {1, 1, 1, 0, 0, 0};
        EXPECT_EQ(take(taken, 3, seed), 3) << "seed " << seed;
        EXPECT_EQ(taken, (std::vector<int>{1, 1, 1, 1, 0, 0}));
    }
}

TEST_F(SpawnPointsTest, PicksAgainWhenNothingAboveIsFree) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // Index 0 is the sole free point, so a pick of 1, 2 or 3 finds nothing above it and has to
        // be repeated.
        std::vector<int> taken = {0, 1, 1, 1};
        EXPECT_EQ(take(taken, 4, seed), 0) << "seed " << seed;
    }
}

TEST_F(SpawnPointsTest, APickRangeBeyondThePointsStaysWithinThem) {
    std::vector<int> taken = {0, 0};
    const int first = take(taken, 4, 3);
    EXPECT_TRUE(first == 0 || first == 1);
}

TEST_F(SpawnPointsTest, WithEveryPointTakenTheLeastRecentlyTakenIsReusedAndLogged) {
    Random random(9);
    std::vector<int> taken(3, 0);
    use.reset(3);
    std::vector<int> order;
    // Called directly, since take() would reset use and lose the order of takings.
    for (int k = 0; k < 3; ++k) order.push_back(takeSpawnPoint(taken, 3, use, random, log));
    EXPECT_FALSE(log.contains("no free spawn point"));

    const int reused = takeSpawnPoint(taken, 3, use, random, log);
    EXPECT_EQ(reused, order[0]);
    EXPECT_TRUE(log.contains("no free spawn point; reusing spawn point " + std::to_string(order[0])));
    // The reuse counted as a new taking, so order[1] is now the oldest.
    EXPECT_EQ(takeSpawnPoint(taken, 3, use, random, log), order[1]);
}

TEST_F(SpawnPointsTest, NoPointsAtAllTakesNothing) {
    std::vector<int> none;
    EXPECT_EQ(take(none, 4, 1), -1);
}

}  // namespace
}  // namespace orrin
