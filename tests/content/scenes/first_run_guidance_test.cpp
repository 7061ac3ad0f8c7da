// The first-run guidance as a new player meets it: the pointing hands on every menu
// until the first hunt, and the hunt's tips once, after the first briefing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/scene_registry.h"
#include "missions/orrin_game_controller.h"
#include "platform/memory_prefs.h"
#include "platform/runtime.h"
#include "platform/ui.h"
#include "screens/first_run_hints.h"
#include "state/global_scripts.h"
#include "state/run_state_reset.h"
#include "state/scene_names.h"

namespace orrin {
namespace {

constexpr double kFrame = 1.0 / 60;

class FirstRunGuidanceTest : public ::testing::Test {
protected:
    testing::RunStateReset runState;
    MemoryPrefs prefs;
    Runtime rt;
    FirstRunGuidanceTest() {
        rt.setPrefs(&prefs);
        content::registerScenes(rt);
        Orrin_Game_Controller::Forest = true;
        Orrin_Game_Controller::easy = true;
    }
    void step(double seconds) {
        for (int k = 0; k < static_cast<int>(seconds / kFrame + 0.5); ++k) rt.frame(kFrame);
    }
    void load(std::string_view scene) {
        ASSERT_TRUE(rt.loadSceneNow(scene));
        step(kFrame);
    }
    // Each hand of the loaded scene: whether it is switched on.
    std::vector<bool> hands() const {
        std::vector<bool> out;
        for (const First_Time_Hand* hint : rt.findObjectsOfType<First_Time_Hand>(true))
            for (const Ref<GameObject>& hand : hint->Hand) out.push_back(hand->activeSelf());
        return out;
    }
    // "1" for each tip on show, "0" for each hidden one.
    std::string tips() const {
        std::string s;
        for (int k = 0; k < 5; ++k) {
            const GameObject* tip = rt.find("Tip" + std::to_string(k));
            s += tip && tip->activeSelf() ? '1' : '0';
        }
        return s;
    }
};

constexpr std::string_view kMenus[] = {scenes::kMainMenu, scenes::kGroundSelection, scenes::kModeSelection,
                                       scenes::kRifleSelection, scenes::kLevelSelection};

TEST_F(FirstRunGuidanceTest, HandsPointTheWayUntilTheFirstHuntThenNeverAgain) {
    for (std::string_view menu : kMenus) {
        SCOPED_TRACE(std::string(menu));
        load(menu);
        const std::vector<bool> shown = hands();
        ASSERT_FALSE(shown.empty());
        for (bool on : shown) EXPECT_TRUE(on);
    }
    EXPECT_EQ(prefs.getInt("FirstTime"), 0);

    load(scenes::kGamePlay);
    EXPECT_EQ(prefs.getInt("FirstTime"), 1);
    EXPECT_TRUE(hands().empty());

    for (std::string_view menu : kMenus) {
        SCOPED_TRACE(std::string(menu));
        load(menu);
        const std::vector<bool> shown = hands();
        ASSERT_FALSE(shown.empty());
        for (bool on : shown) EXPECT_FALSE(on);
    }
}

TEST_F(FirstRunGuidanceTest, TheHuntsTipsWalkOnceAfterTheFirstBriefing) {
    GlobalScripts::CurrLevelIndex = 0;
    load(scenes::kGamePlay);
    EXPECT_EQ(tips(), "10000");  // beside the briefing
    step(8);
    EXPECT_EQ(tips(), "10000");  // the steps wait for the OK
    ASSERT_TRUE(rt.find("OkButton")->getComponent<Button>()->click());
    // 5 s of real time each, whatever the game's time scale.
    for (const char* expected : {"10000", "01100", "00010", "00001"}) {
        SCOPED_TRACE(expected);
        step(2.5);
        EXPECT_EQ(tips(), expected);
        step(2.5);
    }
    EXPECT_EQ(tips(), "00000");
    EXPECT_EQ(prefs.getInt("Tutorial"), 1);

    // The next hunt shows none of them, OK or not.
    load(scenes::kGamePlay);
    EXPECT_EQ(tips(), "00000");
    ASSERT_TRUE(rt.find("OkButton")->getComponent<Button>()->click());
    step(12);
    EXPECT_EQ(tips(), "00000");
}

}  // namespace
}  // namespace orrin
