// The level's outcome, the unlock progress and the panel buttons of the in-level HUD.
#include <gtest/gtest.h>

#include <string>

#include "missions/orrin_game_controller.h"
#include "shooting/bullet_ray_hit.h"
#include "shooting/shooting_fixture.h"
#include "state/global_scripts.h"

namespace orrin {
namespace {

using C = Orrin_Game_Controller;
using R = Orrin_GamePlay_UI_Handler::Result;

// play() loads a level and runs its first frame, lastKill() meets the quota, and the tests then
// move the game clock and read the result, the panels and the prefs. The ground, mode, zone and
// kill state is static and outlives a scene, so the tests that loop over cases reset it before
// each one.
class HudOutcomeTest : public testing::ShootingFixture {
protected:
    // The gameplay scene at `level` with a quota of `quota`, the menu one build index in.
    void play(int level, int quota = 2) {
        // Set before the scene loads, so the level is already chosen when it starts. A test that
        // picks a ground or mode does so before calling play() for the same reason.
        GlobalScripts::CurrLevelIndex = level;
        rt.registerScene(SceneDef{"Orrin_MainMenu", [](Runtime& r, Scene&) { r.createObject("Menu"); }, {}});
        // The splash name holds index 0, which puts the menu at 1 and the gameplay scene at 2.
        rt.setBuildList({"Orrin_Splash", "Orrin_MainMenu", "Orrin_Game_Play"});
        loadScene(quota);
        step();
    }
    // One kill that meets the quota.
    void lastKill() {
        // The HUD's own quota is copied, so the check passes for whatever quota the test loaded.
        // It needs play() first, which creates the HUD and lets it read the quota.
        DamageManager::KilledAnimal = hud->val;
        hud->Complete_level();
    }
    // With no active scene this gives an empty string, so a name comparison fails instead of
    // dereferencing null.
    std::string scene() const { return rt.activeScene() ? rt.activeScene()->name() : ""; }
};

// A met quota is not enough on the later levels: the right zone must also have been struck. Each
// case looks just before and just after the delay, to show that the outcome comes neither early
// nor late.
TEST_F(HudOutcomeTest, TheModeTheLevelAndTheZoneDecideTheOutcomeAfterItsDelay) {
    struct Case {
        bool challenge;
        int level;
        bool* zone;  // struck in the level, or null
        bool success;
        double delay;
    };
    // Neighbouring rows pin the edges of the level bands. On easy, 29 wins without a zone and 30
    // does not; a head shot wins 44 but fails 45, where the body counts. In challenge, 57 needs no
    // zone, 58 the brain and 59 the heart. A challenge win waits 5 seconds, a challenge failure
    // only 3.
    const Case kCases[] = {
        {false, 12, nullptr, true, 3},
        {false, 29, nullptr, true, 3},
        {false, 30, nullptr, false, 3},
        {false, 30, &bulletRayHit::Head_s, true, 3},
        {false, 44, &bulletRayHit::Head_s, true, 3},
        {false, 45, &bulletRayHit::Head_s, false, 3},
        {false, 45, &bulletRayHit::Body_s, true, 3},
        {false, 59, &bulletRayHit::Body_s, true, 3},
        {false, 35, nullptr, false, 3},
        {false, 35, &bulletRayHit::Head_s, true, 3},
        {false, 50, &bulletRayHit::Body_s, true, 3},
        {false, 50, &bulletRayHit::Head_s, false, 3},
        {true, 10, nullptr, true, 5},
        {true, 57, nullptr, true, 5},
        {true, 58, nullptr, false, 3},
        {true, 58, &bulletRayHit::Heart_s, false, 3},
        {true, 58, &bulletRayHit::brain_s, true, 5},
        {true, 59, nullptr, false, 3},
        {true, 59, &bulletRayHit::Heart_s, true, 5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << (c.challenge ? "challenge " : "easy ") << c.level);
        // Without this the previous case's ground and mode would still be set. It runs before the
        // flags below are chosen.
        testing::RunStateReset::reset();
        C::Forest = true;
        C::challenge = c.challenge;
        C::easy = !c.challenge;
        play(c.level);
        // The briefing's OK is not pressed here, so the hunt is marked as running by hand. It
        // follows play() because loading a level clears the flag.
        GlobalScripts::GameStarted = true;
        if (c.zone) *c.zone = true;  // struck in this level, after the scene started
        lastKill();
        // The deciding kill stops the clock at once in challenge, even at 58 where the outcome is
        // a failure. Easy levels from 30 on keep it running while the outcome waits.
        const bool clockStops = c.challenge || c.level < 30;
        EXPECT_EQ(GlobalScripts::timeOver, clockStops);
        // Delays are measured from the kill, since all cases share one runtime and its clock need
        // not be near zero.
        const double t0 = rt.time().time;
        stepUntil(t0 + c.delay - 0.05);
        EXPECT_EQ(hud->result(), R::Playing);
        stepUntil(t0 + c.delay + 0.05);
        EXPECT_EQ(hud->result(), c.success ? R::Success : R::Failed);
        EXPECT_EQ(hud->successPanel->activeSelf(), c.success);
        EXPECT_EQ(hud->failedPanel->activeSelf(), !c.success);
        // Both outcomes nearly freeze the game without reaching zero, and the two scales differ by
        // a factor of ten.
        EXPECT_FLOAT_EQ(rt.timeScale(), c.success ? 0.001f : 0.0001f);
    }
}

// The 600 paused steps add 0.01 game seconds and the 600 slow ones 0.3, so only about 0.31 of the
// 3 seconds has gone when normal speed returns. A wait in real time would have ended during the
// pause.
TEST_F(HudOutcomeTest, TheDelaysRunInGameTimeThroughAPauseAndASlowMotion) {
    C::Forest = true;
    play(12);
    lastKill();
    hud->OnTapPause();
    step(60 * 10);  // ten real seconds paused are a hundredth of a game second
    EXPECT_EQ(hud->result(), R::Playing);
    hud->OnTapResume();
    rt.setTimeScale(0.03f);
    step(60 * 10);  // ten real seconds at 0.03 are 0.3 game seconds
    EXPECT_EQ(hud->result(), R::Playing);
    rt.setTimeScale(1);
    stepUntil(3.1);  // one scene in this test: the game clock started with it
    EXPECT_EQ(hud->result(), R::Success);
}

TEST_F(HudOutcomeTest, BelowTheQuotaNothingIsDecided) {
    play(12, 3);
    DamageManager::KilledAnimal = 2;
    hud->Complete_level();
    // This shows that no outcome was scheduled at all, not merely that none is due yet.
    EXPECT_FALSE(hud->isInvoking());
    stepUntil(5);
    EXPECT_EQ(hud->result(), R::Playing);
}

// The key moves only when the level won is the one it holds: 7 with 7 stored gives 8, while
// replaying 3 leaves 7. Forest stays at 59 and snow at 14.
TEST_F(HudOutcomeTest, TheUnlockKeyAdvancesOnceForTheChosenGroundAndNeverPastItsLastLevel) {
    struct Case {
        bool* ground;
        const char* key;
        int level, stored, after;
    };
    const Case kCases[] = {
        {&C::Forest, "Unlocked", 7, 7, 8},   {&C::Forest, "Unlocked", 3, 7, 7},   {&C::Forest, "Unlocked", 59, 59, 59},
        {&C::Snow, "Unlocked1", 4, 4, 5},    {&C::Snow, "Unlocked1", 14, 14, 14}, {&C::Desert, "Unlocked2", 0, 0, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.level);
        testing::RunStateReset::reset();
        // Prefs are cleared apart from the run state. A "Pressed" left by the previous case would
        // satisfy the last check without being written.
        prefs.deleteAll();
        *c.ground = true;
        C::easy = true;
        // All three start at zero so a write to another ground's key shows up below. The case's
        // own value must be stored after this loop.
        for (const char* k : {"Unlocked", "Unlocked1", "Unlocked2"}) prefs.setInt(k, 0);
        prefs.setInt(c.key, c.stored);
        play(c.level);
        // The later easy levels need a head or a body hit, and setting both serves either band.
        if (c.level >= 30) bulletRayHit::Body_s = bulletRayHit::Head_s = true;
        // Two kills in one frame, and one more during the wait: decided once.
        const double t0 = rt.time().time;
        lastKill();
        hud->Complete_level();
        stepUntil(t0 + 1);
        DamageManager::KilledAnimal += 1;
        hud->Complete_level();
        // Late enough that an outcome scheduled again by the call at one second would also have
        // run.
        stepUntil(t0 + 8);
        EXPECT_EQ(hud->result(), R::Success);
        EXPECT_EQ(prefs.getInt(c.key), c.after);
        for (const char* k : {"Unlocked", "Unlocked1", "Unlocked2"})
            if (std::string(k) != c.key) {
                EXPECT_EQ(prefs.getInt(k), 0) << k;
            }
        EXPECT_EQ(prefs.getInt("Pressed"), 1);
    }
}

// The level index moves on only when another level follows; on the way to the menu it stays. The
// scroll value grows in both cases, and from deleted prefs it equals exactly one step.
TEST_F(HudOutcomeTest, NextGoesToTheFollowingLevelOrAfterAGroundsLastToTheMenu) {
    struct Case {
        bool* ground;
        int level;
        const char* scroll;
        float step;
        bool toMenu;
    };
    const Case kCases[] = {
        {&C::Forest, 10, "ScrollerValueForest", 0.0178f, false}, {&C::Forest, 59, "ScrollerValueForest", 0.0178f, true},
        {&C::Snow, 14, "ScrollerValueSnow", 0.082f, true},       {&C::Desert, 14, "ScrollerValueDesert", 0.082f, true},
        {&C::Snow, 3, "ScrollerValueSnow", 0.082f, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.scroll << " " << c.level);
        testing::RunStateReset::reset();
        prefs.deleteAll();
        *c.ground = true;
        play(c.level);
        // A nonzero count makes the reset visible.
        DamageManager::KilledAnimal = 4;
        hud->OnTapNext();
        step();
        EXPECT_EQ(scene(), c.toMenu ? "Orrin_MainMenu" : "Orrin_Game_Play");
        EXPECT_EQ(GlobalScripts::CurrLevelIndex, c.toMenu ? c.level : c.level + 1);
        EXPECT_EQ(DamageManager::KilledAnimal, 0);
        EXPECT_NEAR(prefs.getFloat(c.scroll), c.step, 1e-6f);
        EXPECT_FLOAT_EQ(rt.timeScale(), 1);
    }
}

TEST_F(HudOutcomeTest, RestartAndHomeResetTheCounter) {
    C::Forest = true;
    play(6);
    DamageManager::KilledAnimal = 1;
    hud->OnTapRestart();  // no panel shown: none to hide, the counter still resets
    EXPECT_EQ(DamageManager::KilledAnimal, 0);
    // Opens the failure panel directly, so the next restart has one to hide.
    hud->Level_Failed();
    hud->OnTapRestart();
    EXPECT_FALSE(hud->failedPanel->activeSelf());
    DamageManager::KilledAnimal = 1;
    hud->OnTapRestart_Success();
    step();
    EXPECT_EQ(scene(), "Orrin_Game_Play");
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 6);
    EXPECT_EQ(DamageManager::KilledAnimal, 0);
    hud->OnTapHome();
    step();
    EXPECT_EQ(scene(), "Orrin_MainMenu");
}

// What an earlier level leaves must not decide a later one.
TEST_F(HudOutcomeTest, ALevelStartsWithNoZoneFlagsAndNoKillsOfAnEarlierLevel) {
    C::Snow = true;
    C::easy = true;
    play(14, 4);
    DamageManager::KilledAnimal = 4;
    bulletRayHit::Head_s = bulletRayHit::Body_s = bulletRayHit::brain_s = bulletRayHit::Heart_s = true;
    hud->OnTapNext();  // the snow's last level: to the menu
    step();
    ASSERT_EQ(scene(), "Orrin_MainMenu");
    // Forest level 0, a quota of three: one kill does not win it.
    C::Snow = false;
    C::Forest = true;
    play(0, 3);
    // Added rather than assigned: if the 4 kills of the snow level survived, this would make 5 and
    // win against the quota of 3.
    DamageManager::KilledAnimal += 1;
    hud->Complete_level();
    // Six seconds outlast the longest outcome delay, which is 5.
    stepUntil(rt.time().time + 6);
    EXPECT_EQ(hud->result(), R::Playing);
    // A head-shot level without a head shot fails, whatever an earlier level struck.
    play(35, 1);
    EXPECT_FALSE(bulletRayHit::Head_s);
    // The quota of one is met, so only the missing head shot can make this level fail.
    lastKill();
    stepUntil(rt.time().time + 3.1);
    EXPECT_EQ(hud->result(), R::Failed);
}

}  // namespace
}  // namespace orrin
