#include "app/frame_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_loop.h"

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

// Notes which scene is loaded when it draws and when it presents.
class NotingDriver : public app::FrameDriver {
public:
    std::vector<std::string> notes;
    std::optional<double> beginFrame(Runtime&) override { return 1.0 / 60; }
    void draw(Runtime& rt) override { notes.push_back("draw " + rt.activeScene()->name()); }
    void endFrame(Runtime& rt) override { notes.push_back("present " + rt.activeScene()->name()); }
};

TEST(AppFrameLoop, TheDriverDrawsWithinTheFrameBeforeARequestedSceneReplacesIt) {
    Runtime rt;
    rt.registerScene({"First", [](Runtime& r, Scene&) { r.createObject("F"); }, nullptr});
    rt.registerScene({"Second", [](Runtime& r, Scene&) { r.createObject("S"); }, nullptr});
    ASSERT_TRUE(rt.loadSceneNow("First"));
    rt.loadScene("Second");  // replaces First at the end of the next frame
    NotingDriver driver;
    app::QuitFlag quit;
    app::LoopRun run;
    run.frameLimit = 2;
    EXPECT_EQ(app::runFrames(rt, driver, quit, run), app::LoopEnd::FrameLimit);
    EXPECT_EQ(driver.notes,
              (std::vector<std::string>{"draw First", "present Second", "draw Second", "present Second"}));
    rt.frame(1.0 / 60);  // after the loop, nothing draws
    EXPECT_EQ(driver.notes.size(), 4u);
}

}  // namespace
}  // namespace orrin::test
