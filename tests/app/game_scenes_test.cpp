// The game's own scene set as the app starts it: the menu chain walked the way a
// player walks it, by the buttons' operations and the back key.
#include <gtest/gtest.h>

#include "app_harness.h"
#include "content/gameplay_scene.h"
#include "content/scene_registry.h"

namespace orrin::test {
namespace {

TEST(AppGameScenes, BuildListFollowsTheSceneOrder) {
    Runtime rt;
    content::registerScenes(rt);
    ASSERT_EQ(rt.buildList().size(), scenes::kBuildOrder.size());
    for (std::size_t i = 0; i < scenes::kBuildOrder.size(); ++i) {
        EXPECT_EQ(rt.buildList()[i], scenes::kBuildOrder[i]);
        EXPECT_TRUE(rt.hasScene(scenes::kBuildOrder[i]));
    }
}

TEST(AppGameScenes, SplashWaitsInRealTimeNotGameTime) {
    // A tenth of the frame length in game time would hold a game-time wait for 10 s.
    AppHarness app;
    app.writeFile("s.json", R"([{"frames": 62}, {"expect": {"scene": "Orrin_MainMenu"}}])");
    app::AppSetup game;
    game.registerScenes = [](Runtime& rt) {
        content::registerScenes(rt);
        rt.setTimeScale(0.1f);
    };
    const AppResult r = app.run({"--script", app.path("s.json")}, game);
    EXPECT_EQ(r.code, 0) << r.err;
}

// The back key goes one screen back everywhere; on the main menu it asks before
// quitting, and a second press takes the question away.
TEST(AppGameScenes, BackKeyStepsBackOnEveryMenu) {
    AppHarness app;
    app.writeFile("s.json", R"([
        {"frames": 62}, {"expect": {"scene": "Orrin_MainMenu"}},
        {"key": "Escape"}, {"expect": {"text": "Leave the hunt?"}},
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
    const AppResult r = app.run({"--script", app.path("s.json")}, app::AppSetup{});
    EXPECT_EQ(r.code, 0) << r.err;
}

// The HUD's home button of the hunt: loads the main menu by name.
class HomeButton : public Component {
public:
    HomeButton() { op("OnTapHome", &HomeButton::home); }

private:
    void home() { runtime().loadScene(scenes::kMainMenu); }
};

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
        {"frames": 200},
        {"expect": {"scene": "Orrin_Game_Play", "run": {"CurrLevelIndex": 0, "g_no": 0, "Forest": true}}},
        {"press": "OnObjectiveOk"}, {"frames": 30}, {"expect": {"run": {"GameStarted": true}}},
        {"press": "OnTapHome"}, {"frames": 2}, {"expect": {"scene": "Orrin_MainMenu", "text": "$ 250"}}
    ])");
    app::AppSetup game;
    game.registerScenes = [](Runtime& rt) {
        content::registerScenes(rt);
        // Until the HUD has its own home button, the hunt gets one that does what it will.
        rt.registerScene({std::string(scenes::kGamePlay),
                          [](Runtime& r, Scene& s) {
                              content::buildGamePlay(r, s);
                              for (Button* b : r.findObjectsOfType<Button>(true))
                                  if (b->isBoundTo("OnTapHome")) return;
                              GameObject& home = r.createObject("HomeForTests");
                              home.addComponent<Button>().bind(home.addComponent<HomeButton>(), "OnTapHome");
                          },
                          nullptr});
    };
    ASSERT_EQ(app.runRaw({"prefs", "--data-dir", app.dir().string(), "set", "Coins", "250"}).code, 0);
    const AppResult r = app.run({"--script", app.path("s.json")}, game);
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
    const AppResult r = app.run({"--script", app.path("s.json")}, app::AppSetup{});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no active, enabled, interactable button is bound to \"SelectLevel\" with arg 1"), std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace orrin::test
