/*
 * Checks the level countdown: its text format, when it runs, and what happens when it reaches
 * zero. The tests build a scene with a clock and usually a HUD, set the global flags that start
 * the hunt, then step frames and read the clock, its text and the panels. The clock and the tests
 * share the static flags in GlobalScripts, and expiry reports through the same timeOver flag that
 * stops the count.
 */
#include "missions/timer.h"

#include <gtest/gtest.h>

#include "hud/orrin_gameplay_ui_handler.h"
#include "missions/gameplay_fixture.h"
#include "state/global_scripts.h"

namespace orrin {
namespace {

TEST(TimerFormatTest, RoundsToWholeSecondsBeforeSplitting) {
    struct Case {
        float remaining;
        const char* shown;
    };
    // Rounding first lets a carry reach the minutes: 59.6 becomes 60 and shows 1:00, not 0:60.
    // Negative time shows 0:00, and there is no hours part, so 3599.7 shows 60:00.
    const Case cases[] = {
        {300, "5:00"}, {65, "1:05"},  {59.6f, "1:00"}, {59.4f, "0:59"}, {60, "1:00"},  {9.5f, "0:10"},
        {9.4f, "0:09"}, {0.6f, "0:01"}, {0.4f, "0:00"}, {0, "0:00"},    {-3, "0:00"},  {3599.7f, "60:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Timer::format(c.remaining), c.shown) << c.remaining;
}

class TimerTest : public testing::GameplayFixture {
protected:
    Timer* clock = nullptr;
    Orrin_GamePlay_UI_Handler* hud = nullptr;

    void loadClock(float limit, bool withHud = true) {
        load([&, limit, withHud](Runtime& r) {
            if (withHud) {
                hud = &r.createObject("HUD").addComponent<Orrin_GamePlay_UI_Handler>();
                hud->failedPanel = r.createObject("failedPanel");
                hud->failedPanel->setActive(false);
            }
            clock = &r.createObject("Clock").addComponent<Timer>();
            clock->timerText = r.createObject("timerText").addComponent<Text>();
            clock->Timeup = r.createObject("Timeup");
            clock->Timeup->setActive(false);
        });
        // Creation sets the time to 300 and all but stops the world, and it happens inside load,
        // so the limit and the time scale must be set afterwards.
        clock->time = limit;
        rt.setTimeScale(1);
    }

    // The count needs both flags: GameStarted true and timeOver false.
    void startHunt() {
        GlobalScripts::GameStarted = true;
        GlobalScripts::timeOver = false;
    }
};

TEST_F(TimerTest, CreationSetsFiveMinutesRegistersAndFreezesTheWorld) {
    load([&](Runtime& r) { clock = &r.createObject("Clock").addComponent<Timer>(); });
    EXPECT_FLOAT_EQ(clock->time, 300);
    EXPECT_EQ(Timer::timemanager.get(), clock);
    EXPECT_FLOAT_EQ(rt.timeScale(), 0.0000001f);
}

TEST_F(TimerTest, CountsOnlyWhileTheHuntRuns) {
    loadClock(100);
    step(30);
    EXPECT_FLOAT_EQ(clock->time, 100);  // briefing still open
    EXPECT_EQ(clock->timerText->text, "");

    startHunt();
    step(60);
    EXPECT_NEAR(clock->time, 99, 1e-3);

    GlobalScripts::GameStarted = false;  // paused
    step(60);
    EXPECT_NEAR(clock->time, 99, 1e-3);
}

TEST_F(TimerTest, ShowsTheTimeBeforeTheFrameStepIsTakenOff) {
    loadClock(65);
    startHunt();
    step(1);
    EXPECT_EQ(clock->timerText->text, "1:05");
    EXPECT_EQ(clock->minutes, "1");
    EXPECT_EQ(clock->seconds, "05");
    EXPECT_NEAR(clock->time, 65 - 1.0 / 60, 1e-4);
}

TEST_F(TimerTest, TurnsRedBelowTenSecondsAndStaysRed) {
    loadClock(10.03f);
    startHunt();
    // The colour is judged after the frame step is taken off: 10.03 - 1/60 is about 10.013 and
    // stays white, and the next step leaves about 9.997, which turns red.
    step(1);
    EXPECT_EQ(clock->timerText->color, Color::white());
    step(1);
    EXPECT_EQ(clock->timerText->color, Color::red());
    clock->time = 50;
    step(1);
    EXPECT_EQ(clock->timerText->color, Color::red());
}

TEST_F(TimerTest, SlowMotionStretchesTheCount) {
    loadClock(100);
    startHunt();
    rt.setTimeScale(0.5f);
    step(120);  // two real seconds
    EXPECT_NEAR(clock->time, 99, 1e-3);
}

TEST_F(TimerTest, ExpiryEndsTheLevelShowsTimeupAndFailsItOnce) {
    loadClock(0.51f);
    startHunt();
    // Thirty frames take off 0.5 s and leave about 0.01 s; the next one goes below zero and
    // expires.
    step(30);
    EXPECT_FALSE(GlobalScripts::timeOver);
    step(1);
    EXPECT_TRUE(GlobalScripts::timeOver);
    EXPECT_TRUE(clock->Timeup->activeSelf());
    EXPECT_TRUE(hud->failedPanel->activeSelf());
    EXPECT_FLOAT_EQ(rt.timeScale(), 0.0001f);

    // Stopped for good: hiding the panel again, it stays hidden.
    hud->failedPanel->setActive(false);
    const float frozen = clock->time;
    // If expiry ran on each later frame it would show the panel again, and a count still running
    // would move the time.
    step(120, 1.0);
    EXPECT_FALSE(hud->failedPanel->activeSelf());
    EXPECT_FLOAT_EQ(clock->time, frozen);
}

TEST_F(TimerTest, ALimitOfZeroFailsOnTheFirstCountingFrame) {
    loadClock(0);
    startHunt();
    step(1);
    EXPECT_EQ(clock->timerText->text, "0:00");
    EXPECT_TRUE(GlobalScripts::timeOver);
    EXPECT_TRUE(hud->failedPanel->activeSelf());
}

TEST_F(TimerTest, ACompletedLevelIsNeverFailedByTheClock) {
    loadClock(1);
    startHunt();
    GlobalScripts::timeOver = true;  // won
    // Three seconds pass against a limit of one, so a running clock would have expired.
    step(180);
    EXPECT_FLOAT_EQ(clock->time, 1);
    EXPECT_FALSE(hud->failedPanel->activeSelf());
    EXPECT_FALSE(clock->Timeup->activeSelf());
}

TEST_F(TimerTest, ExpiryWithoutAHudLogsTheLookupAndCarriesOn) {
    loadClock(0.01f, false);
    // 0.01 s is less than one frame, so the first frame expires and the second shows that stepping
    // still works.
    startHunt();
    step(2);
    EXPECT_TRUE(GlobalScripts::timeOver);
    EXPECT_TRUE(rt.log().contains("Orrin_GamePlay_UI_Handler.instance: no Orrin_GamePlay_UI_Handler in the loaded scenes"));
}

}  // namespace
}  // namespace orrin
