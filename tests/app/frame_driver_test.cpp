/*
 * Checks how frames are paced and where drawing and presenting fall around a scene change. The
 * pacing tests give PacedDriver a clock made of two lambdas: one returns a local `now`, the other
 * stands for sleeping and moves `now` straight to the requested time, so no real time passes. Work
 * is imitated by adding to `now` between beginFrame calls, whose result is the time the frame
 * covers. The loop test instead runs runFrames with a driver that records the active scene's name
 * at each call.
 */
#include "app/frame_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "engine/store/graphics_settings.h"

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

    // The first call has no earlier frame to measure from, so it returns the full period and does
    // not sleep.
    EXPECT_DOUBLE_EQ(*driver.beginFrame(rt), 0.02);
    now += milliseconds(5);  // the frame's own work
    EXPECT_NEAR(*driver.beginFrame(rt), 0.02, 1e-9);
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0], Clock::time_point{} + milliseconds(20));

    // The clock goes from 20 to 70 ms, past the tick due at 40, so the frame reports the whole 50
    // ms.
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
    // The swap falls between draw and endFrame, so the first frame draws First but presents with
    // Second already active.
    EXPECT_EQ(driver.notes,
              (std::vector<std::string>{"draw First", "present Second", "draw Second", "present Second"}));
    rt.frame(1.0 / 60);  // after the loop, nothing draws
    // Still four notes: the runtime must not call the driver once runFrames has returned.
    EXPECT_EQ(driver.notes.size(), 4u);
}

// The frame cap on a virtual clock: frames start one period apart while the work is
// shorter, the wait is a sleep until the due time (never a spin), and unlimited
// never waits.
TEST(AppPacedDriver, FrameCapPacesOnAVirtualClock) {
    for (const int cap : GraphicsSettings::kFrameCaps) {
        Clock::time_point now{};
        std::vector<Clock::time_point> sleeps;
        int clockReads = 0;
        app::PaceClock clock{[&] {
                                 ++clockReads;
                                 return now;
                             },
                             [&](Clock::time_point t) {
                                 sleeps.push_back(t);
                                 now = t;
                             }};
        app::PacedDriver driver(1.0 / 60, clock);
        // Replaces the constructor's 1/60 before the first frame, so every measured frame uses the
        // cap under test.
        driver.setPeriod(framePeriod(cap));
        Runtime rt;
        driver.beginFrame(rt);
        constexpr int kFrames = 20;
        for (int i = 0; i < kFrames; ++i) {
            now += std::chrono::microseconds(3000);  // the frame's own work: 3 ms
            const double elapsed = *driver.beginFrame(rt);
            // With a cap the sleep fills the frame up to its period; with cap 0 only the 3 ms of
            // work remain.
            EXPECT_NEAR(elapsed, cap ? 1.0 / cap : 0.003, 1e-6) << cap;
        }
        if (cap == 0) {
            EXPECT_TRUE(sleeps.empty());
        } else {
            ASSERT_EQ(sleeps.size(), static_cast<std::size_t>(kFrames)) << cap;
            const auto period = std::chrono::duration<double>(1.0 / cap);
            // Checks the sum, so small errors cannot pile up: at a cap of 60 the last sleep must
            // end at 20/60 = 0.333 s.
            EXPECT_NEAR(std::chrono::duration<double>(sleeps.back() - Clock::time_point{}).count(),
                        kFrames * period.count(), 1e-5)
                << cap;
        }
        // Two reads for each of the 21 beginFrame calls allow 42; polling until the due time would
        // go over.
        EXPECT_LE(clockReads, 2 * (kFrames + 1)) << "the wait reads the clock a bounded number of times";
    }
}

TEST(AppPacedDriver, ANewCapTakesEffectFromTheNextFrame) {
    Clock::time_point now{};
    app::PaceClock clock{[&] { return now; }, [&](Clock::time_point t) { now = t; }};
    app::PacedDriver driver(1.0 / 30, clock);
    Runtime rt;
    driver.beginFrame(rt);
    EXPECT_NEAR(*driver.beginFrame(rt), 1.0 / 30, 1e-6);
    // Set between frames, the period already governs the next wait: 8.33 ms after the previous
    // tick instead of 33.3.
    driver.setPeriod(framePeriod(120));
    EXPECT_NEAR(*driver.beginFrame(rt), 1.0 / 120, 1e-6);
    driver.setPeriod(framePeriod(0));
    now += milliseconds(2);
    EXPECT_NEAR(*driver.beginFrame(rt), 0.002, 1e-9);
}

}  // namespace
}  // namespace orrin::test
