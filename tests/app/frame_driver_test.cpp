#include "app/frame_driver.h"

#include <gtest/gtest.h>

namespace orrin::test {
namespace {

using Clock = app::PaceClock::Clock;
using std::chrono::milliseconds;

TEST(AppPacedDriver, SleepsToTheNextTickAndALateFrameCoversTheTimeThatPassed) {
    Clock::time_point now{};
    std::vector<Clock::time_point> sleeps;
    app::PaceClock clock{[&] { return now; }, [&](Clock::time_point t) {
                             sleeps.push_back(t);
                             now = t;
                         }};
    app::PacedDriver driver(0.02, clock);
    Runtime rt;

    EXPECT_DOUBLE_EQ(*driver.beginFrame(rt), 0.02);
    now += milliseconds(5);  // the frame's own work
    EXPECT_NEAR(*driver.beginFrame(rt), 0.02, 1e-9);
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0], Clock::time_point{} + milliseconds(20));

    now += milliseconds(50);  // a slow frame: no sleep
    EXPECT_NEAR(*driver.beginFrame(rt), 0.05, 1e-9);
    EXPECT_EQ(sleeps.size(), 1u);
}

}  // namespace
}  // namespace orrin::test
