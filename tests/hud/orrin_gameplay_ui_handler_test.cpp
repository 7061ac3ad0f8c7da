/*
 * Runs the in-level HUD through briefing, hunt, pause and failure in a small scene built by hand.
 * loadHud() stores the level index, builds the HUD with hidden panels, a mission clock and a level
 * controller, and the tests then step frames and read the panels and texts. The briefing's OK is
 * the turning point: it starts the hunt through the GlobalScripts flags, closes the panel and
 * spawns the animals, and until then neither the clock nor the pause key may act. Those flags are
 * static, so tests that load several levels reset them in between.
 */
#include "hud/orrin_gameplay_ui_handler.h"

#include <string>

#include <gtest/gtest.h>

#include "missions/gameplay_fixture.h"
#include "missions/orrin_game_controller.h"
#include "missions/orrin_levels_controller.h"
#include "missions/timer.h"
#include "shooting/damage_manager.h"
#include "state/global_scripts.h"

namespace orrin {
namespace {

using C = Orrin_Game_Controller;

// The pointers are null until loadHud() runs, and each load points them at the new scene's
// objects.
class GamePlayUiHandlerTest : public testing::GameplayFixture {
protected:
    Orrin_GamePlay_UI_Handler* hud = nullptr;
    Orrin_LevelsController* lc = nullptr;
    Button* ok = nullptr;
    Timer* clock = nullptr;

    void loadHud(int level) {
        GlobalScripts::CurrLevelIndex = level;
        load([this](Runtime& r) {
            GameObject& root = r.createObject("GamePlayUI");
            root.setTag("GameController");
            hud = &root.addComponent<Orrin_GamePlay_UI_Handler>();
            // Panels start inactive, so one found active later was opened by the HUD or by the
            // test itself.
            auto hidden = [&](const char* name) {
                GameObject& o = r.createObject(name, &root);
                o.setActive(false);
                return Ref<GameObject>(&o);
            };
            hud->UICanvas = hidden("UICanvas");
            hud->ObjectivePanel = hidden("ObjectivePanel");
            hud->failedPanel = hidden("failedPanel");
            hud->pausedPanel = hidden("pausedPanel");
            clock = &add<Timer>("MissionClock");
            hud->HuntedAnimal = add<Text>("HuntedAnimal");
            hud->Cash = add<Text>("Cash");
            // The quota is the index plus one: level 7 needs 8 kills. Valid indices end at 59,
            // which makes 60 the first one outside.
            for (int k = 0; k < 60; ++k) hud->kills.push_back(k + 1);
            // These start active, so a failed level can be seen to switch off one and leave the
            // other two.
            for (const char* name : {"SnowSound", "DesertSound", "ForestSound"}) r.createObject(name);
            hud->SnowSound = r.find("SnowSound");
            hud->DesertSound = r.find("DesertSound");
            hud->ForestSound = r.find("ForestSound");
            // The button is a child of the briefing panel and calls the HUD by operation name, so
            // a click runs through the binding.
            ok = &r.createObject("OkButton", hud->ObjectivePanel.get()).addComponent<Button>();
            ok->bind(*hud, "OnObjectiveOk");

            lc = &add<Orrin_LevelsController>("LevelsController");
            // Every entry asks for two animals, fewer than the four points created below.
            lc->TargetCount.assign(15, 2);
            GameObject& points = r.createObject("Targets_Root");
            for (int k = 0; k < 4; ++k) r.createObject("Point" + std::to_string(k), &points);
            lc->Targets_Root = points;
            GameObject& templates = r.createTemplate("TargetsObject");
            // The index in the name lets a test tell which template an animal was spawned from.
            for (int k = 0; k < 15; ++k) r.createTemplate("Animal" + std::to_string(k), &templates);
            lc->TargetsObject = templates;
        });
        // A case that failed its level leaves the scale at 0.0001, which would all but stop the
        // next one.
        rt.setTimeScale(1);
    }
};

// Loading alone leaves the briefing hidden; the first frame opens it and takes the quota, here 8
// for index 7.
TEST_F(GamePlayUiHandlerTest, FirstActiveShowsTheBriefingAndReadsTheQuota) {
    loadHud(7);
    EXPECT_FALSE(hud->ObjectivePanel->activeSelf());
    step(1);
    EXPECT_TRUE(hud->ObjectivePanel->activeSelf());
    EXPECT_TRUE(hud->UICanvas->activeSelf());
    EXPECT_EQ(hud->currentlevel, 7);
    EXPECT_EQ(hud->val, 8);
}

TEST_F(GamePlayUiHandlerTest, ShowsKillsOfTheQuotaAndTheCoinsEveryFrame) {
    loadHud(4);
    prefs.setInt("Coins", 1200);
    DamageManager::KilledAnimal = 2;
    step(1);
    EXPECT_EQ(hud->HuntedAnimal->text, "2/5");
    EXPECT_EQ(hud->Cash->text, "$ 1200");
    prefs.setInt("Coins", 1450);
    DamageManager::KilledAnimal = 3;
    step(1);
    EXPECT_EQ(hud->HuntedAnimal->text, "3/5");
    EXPECT_EQ(hud->Cash->text, "$ 1450");
}

// Only the quota step is skipped: the coins are still shown, and ten frames leave a single log
// line.
TEST_F(GamePlayUiHandlerTest, ALevelOutsideTheQuotasLeavesTheCounterAndLogsOnce) {
    loadHud(60);
    prefs.setInt("Coins", 5);
    step(10);
    EXPECT_EQ(hud->val, 0);
    EXPECT_EQ(hud->HuntedAnimal->text, "");
    EXPECT_EQ(hud->Cash->text, "$ 5");
    int lines = 0;
    // The whole message is compared, so rewording it in the HUD means changing it here too.
    for (const std::string& line : rt.log().recent())
        if (line == "Orrin_GamePlay_UI_Handler: index 60 is outside kills (60 entries); step skipped") ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(GamePlayUiHandlerTest, TheBriefingsOkStartsTheHuntAndSpawns) {
    loadHud(3);
    // Set after the load, so the scene's start cannot be what clears it.
    GlobalScripts::timeOver = true;  // left by the previous level
    step(1);
    ASSERT_TRUE(ok->click());
    EXPECT_TRUE(GlobalScripts::GameStarted);
    EXPECT_FALSE(GlobalScripts::timeOver);
    EXPECT_FALSE(hud->ObjectivePanel->activeSelf());
    ASSERT_EQ(lc->Animals.size(), 2u);
    EXPECT_EQ(lc->Animals[0]->name(), "Animal3");
}

// What a level that ended running leaves (a death, Retry, Home, a win on levels 30-59
// whose outcome keeps the clock going) must not start the next one behind its briefing.
TEST_F(GamePlayUiHandlerTest, AnEarlierLevelsHuntNeitherRunsTheClockNorPausesOverTheBriefing) {
    struct Left {
        bool gameStarted, timeOver;
    };
    for (const Left left : {Left{true, false}, Left{true, true}, Left{false, true}}) {
        SCOPED_TRACE(::testing::Message() << "GameStarted " << left.gameStarted << ", timeOver " << left.timeOver);
        testing::RunStateReset::reset();
        C::Forest = C::easy = true;
        GlobalScripts::GameStarted = left.gameStarted;
        GlobalScripts::timeOver = left.timeOver;
        loadHud(35);
        // Checked before any frame runs: loading the level must already have cleared both flags.
        EXPECT_FALSE(GlobalScripts::GameStarted);
        EXPECT_FALSE(GlobalScripts::timeOver);
        step(1);
        // Read after the first frame; the 120 frames that follow must not change it.
        const float limit = clock->time;
        step(120);
        EXPECT_FLOAT_EQ(clock->time, limit) << "the clock waits for the OK";
        rt.input().queuePress("Escape");
        step(1);
        EXPECT_FALSE(hud->pausedPanel->activeSelf()) << "no pause over the briefing";
        EXPECT_TRUE(hud->ObjectivePanel->activeSelf());
        // The same clock and key are tried again after the OK, which proves the checks above did
        // not pass merely because neither works.
        ASSERT_TRUE(ok->click());
        step(60);
        EXPECT_LT(clock->time, limit);
        rt.input().queuePress("Escape");
        step(1);
        EXPECT_TRUE(hud->pausedPanel->activeSelf()) << "the running hunt pauses";
    }
}

// An OK taken before the HUD's first frame (a script, a fast tap as the scene opens)
// leaves the briefing closed: the hunt never runs behind a briefing.
TEST_F(GamePlayUiHandlerTest, ABriefingAcceptedBeforeTheFirstFrameStaysClosed) {
    loadHud(2);
    // The HUD would open the panel on its first frame, so the test opens it by hand to get the
    // click in earlier.
    hud->ObjectivePanel->setActive(true);
    ASSERT_TRUE(ok->click());
    // The first frame would normally show the briefing; it must notice that the hunt has started
    // and leave it closed.
    step(2);
    EXPECT_TRUE(GlobalScripts::GameStarted);
    EXPECT_FALSE(hud->ObjectivePanel->activeSelf());
    rt.input().queuePress("Escape");
    step(1);
    EXPECT_TRUE(hud->pausedPanel->activeSelf());
}

TEST_F(GamePlayUiHandlerTest, LevelFailedSilencesTheChosenGroundFreezesAndShowsThePanel) {
    struct Case {
        bool* flag;
        const char* silenced;
    };
    for (const Case& c : {Case{&C::Forest, "ForestSound"}, Case{&C::Snow, "SnowSound"}, Case{&C::Desert, "DesertSound"}}) {
        testing::RunStateReset::reset();
        *c.flag = true;
        loadHud(0);
        step(1);
        // Called by its operation name, so the test also covers its registration.
        hud->callOp("Level_Failed");
        EXPECT_FLOAT_EQ(rt.timeScale(), 0.0001f);
        EXPECT_TRUE(hud->failedPanel->activeSelf());
        for (const Ref<GameObject>& sound : {hud->SnowSound, hud->DesertSound, hud->ForestSound})
            EXPECT_EQ(sound->activeSelf(), sound->name() != c.silenced) << c.silenced << " / " << sound->name();
    }
}

// Addresses are compared, so an equal but separate HUD would not pass.
TEST_F(GamePlayUiHandlerTest, TheAccessorFindsTheScenesHud) {
    loadHud(0);
    EXPECT_EQ(&Orrin_GamePlay_UI_Handler::instance(rt), hud);
}

}  // namespace
}  // namespace orrin
