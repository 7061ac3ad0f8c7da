// The game's own scene set as the app starts it: the menu chain walked the way a
// player walks it, by the buttons' operations and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_harness.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/scene_registry.h"

namespace orrin::test {
namespace {

TEST(AppGameScenes, BuildListFollowsTheSceneOrder) {
    Runtime rt;
    content::registerScenes(rt);
    // The build indices the menus step through and the scenes loaded by name.
    const std::vector<std::string> order = {"Orrin_Splash", "Orrin_MainMenu", "Orrin_GroundSelection",
        "Orrin_ModeSelection", "Orrin_GunSelection", "Orrin_LevelSelection", "Orrin_Game_Play",
        "FullScrenInstertitial"};
    EXPECT_EQ(rt.buildList(), order);
    for (const std::string& name : order) EXPECT_TRUE(rt.hasScene(name)) << name;
}

// The splash waits for consent, then runs its pictures for 10 s and opens the main menu.
TEST(AppGameScenes, SplashMovesOnAfterConsent) {
    AppHarness app;
    app::AppSetup game;  // the game's scenes
    app.writeFile("s.json", R"([
        {"frames": 120}, {"expect": {"scene": "Orrin_Splash", "active": "Canvas/PrivacyPanel"}},
        {"press": "On_AgreeButton"}, {"expect": {"prefs": {"GDPRConsentAd": 1}}},
        {"frames": 590}, {"expect": {"scene": "Orrin_Splash", "active": "Canvas/AddLoder"}},
        {"frames": 15}, {"expect": {"scene": "Orrin_MainMenu"}}
    ])");
    const AppResult r = app.run({"--script", app.path("s.json")}, game);
    EXPECT_EQ(r.code, 0) << r.err;
}

// The back key goes one screen back everywhere; on the main menu it asks before
// quitting, and a second press takes the question away.
TEST(AppGameScenes, BackKeyStepsBackOnEveryMenu) {
    AppHarness app;
    app.writeFile("s.json", R"([
        {"frames": 62}, {"expect": {"scene": "Orrin_MainMenu"}},
        {"key": "Escape"}, {"expect": {"text": "Quit the game?"}},
        {"key": "Escape"}, {"frames": 1},
        {"press": "OnPlayButtonClicked"}, {"expect": {"scene": "Orrin_GroundSelection"}},
        {"key": "Escape"}, {"expect": {"scene": "Orrin_MainMenu"}},
        {"press": "OnPlayButtonClicked"}, {"press": "Environmen_SelForest"}, {"press": "SelectButton"},
        {"expect": {"scene": "Orrin_ModeSelection"}},
        {"key": "Escape"}, {"expect": {"scene": "Orrin_GroundSelection"}},
        {"press": "Environmen_SelForest"}, {"press": "SelectButton"}, {"press": "onEasyButton"}, {"press": "SelectButton"},
        {"expect": {"scene": "Orrin_GunSelection"}},
        {"key": "Escape"}, {"expect": {"scene": "Orrin_ModeSelection"}},
        {"press": "onEasyButton"}, {"press": "SelectButton"}, {"press": "select"},
        {"expect": {"scene": "Orrin_LevelSelection"}},
        {"key": "Escape"}, {"expect": {"scene": "Orrin_GunSelection"}}
    ])");
    const AppResult r = app.run({"--start-scene", "Orrin_MainMenu", "--script", app.path("s.json")}, app::AppSetup{});
    EXPECT_EQ(r.code, 0) << r.err;
}

// Main menu -> forest -> easy -> rifle -> level 0 -> the hunt, and home again.
TEST(AppGameScenes, WalkFromTheMainMenuToTheHuntAndHome) {
    AppHarness app;
    app.writeFile("s.json", R"([
        {"frames": 62}, {"expect": {"scene": "Orrin_MainMenu", "text": "$ 250"}},
        {"press": "OnPlayButtonClicked"}, {"expect": {"scene": "Orrin_GroundSelection"}},
        {"press": "Environmen_SelForest"}, {"press": "SelectButton"},
        {"expect": {"scene": "Orrin_ModeSelection", "run": {"Forest": true, "Snow": false, "Desert": false}}},
        {"press": "onEasyButton"}, {"press": "SelectButton"},
        {"expect": {"scene": "Orrin_GunSelection", "run": {"easy": true, "challenge": false}}},
        {"press": "select"}, {"expect": {"scene": "Orrin_LevelSelection", "text": "Forest levels - easy"}},
        {"press": "SelectLevel", "arg": 0}, {"press": "Start_Game"},
        {"frames": 120}, {"expect": {"scene": "Orrin_LevelSelection", "text": "Heading out to the hunt"}},
        {"until": {"scene": "Orrin_Game_Play"}},
        {"expect": {"run": {"CurrLevelIndex": 0, "g_no": 0, "Forest": true}}},
        {"press": "OnObjectiveOk"}, {"frames": 30}, {"expect": {"run": {"GameStarted": true}}},
        {"key": "Escape"}, {"press": "OnTapHome"}, {"frames": 2}, {"expect": {"scene": "Orrin_MainMenu", "text": "$ 250"}}
    ])");
    app::AppSetup game;  // the game's scenes
    ASSERT_EQ(app.runRaw({"prefs", "--data-dir", app.dir().string(), "set", "Coins", "250"}).code, 0);
    const AppResult r = app.run({"--start-scene", "Orrin_MainMenu", "--script", app.path("s.json")}, game);
    EXPECT_EQ(r.code, 0) << r.err;
}

// A level the player has not opened cannot be started: its button does not take the press.
TEST(AppGameScenes, LockedLevelCannotBePressed) {
    AppHarness app;
    app.writeFile("s.json", R"([
        {"frames": 62}, {"press": "OnPlayButtonClicked"}, {"press": "Environmen_SelForest"}, {"press": "SelectButton"},
        {"press": "onEasyButton"}, {"press": "SelectButton"}, {"press": "select"},
        {"press": "SelectLevel", "arg": 1}
    ])");
    const AppResult r = app.run({"--start-scene", "Orrin_MainMenu", "--script", app.path("s.json")}, app::AppSetup{});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no active, enabled, interactable button is bound to \"SelectLevel\" with arg 1"), std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace orrin::test
