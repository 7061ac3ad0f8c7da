// The run's random generator: ranges and repeatability.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "platform/runtime.h"

namespace orrin {
namespace {

// Pins down the random generator: integer draws leave out the upper end and fall back to the lower
// one on an empty range, float draws can reach both ends, and equal seeds give equal sequences.
// Fixed seeds make the sampling loops repeatable. The last test also compares the generator owned
// by a Runtime with a standalone one, draw by draw.
TEST(RuntimeRandom, IntRangeExcludesTheUpperEnd) {
    const struct {
        int lo, hi;
        std::set<int> values;
    } cases[] = {
        {0, 4, {0, 1, 2, 3}},
        {-2, 1, {-2, -1, 0}},
        {7, 8, {7}},
        {5, 5, {5}},  // empty range: the lower end
        {5, 3, {5}},
    };
    Random r(42);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.lo << ", " << c.hi << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(r.range(c.lo, c.hi));
        // Set equality checks both directions: no value outside the range turns up, and 2000 draws
        // over at most four values leave none out.
        EXPECT_EQ(seen, c.values);
    }
}

TEST(RuntimeRandom, FloatRangeStaysWithinBothEndsInEitherOrder) {
    Random r(42);
    // The extremes start at the wrong ends, so the first draws replace them.
    float lo = 2, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float a = r.range(1.0f, 2.0f), b = r.range(2.0f, 1.0f);
        for (float v : {a, b}) {
            ASSERT_GE(v, 1.0f);
            ASSERT_LE(v, 2.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    EXPECT_LT(lo, 1.001f);
    EXPECT_GT(hi, 1.999f);
    EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
}

TEST(RuntimeRandom, FloatRangeReachesBothEndsExactly) {
    // Each end has a chance of 1 in 2^24 a draw; the seed makes the run repeat.
    Random r(7);
    bool low = false, high = false;
    // 2^27 draws are eight times the 2^24 expected for one hit on an end; the loop stops early
    // once both were seen.
    for (long i = 0; i < (1L << 27) && !(low && high); ++i) {
        const float v = r.range(1.0f, 2.0f);
        low |= v == 1.0f;
        high |= v == 2.0f;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

TEST(RuntimeRandom, SameSeedRepeatsTheSequence) {
    Runtime rt;
    rt.random().setSeed(1234);
    Random same(1234), other(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int expected = same.range(0, 1000000);
        EXPECT_EQ(rt.random().range(0, 1000000), expected);
        differs |= other.range(0, 1000000) != expected;
        EXPECT_EQ(rt.random().range(-5.0f, 5.0f), same.range(-5.0f, 5.0f));
    }
    EXPECT_TRUE(differs);
    rt.random().setSeed(1234);
    EXPECT_EQ(rt.random().range(0, 1000000), Random(1234).range(0, 1000000)) << "seeding again restarts it";
}

}  // namespace
}  // namespace orrin
