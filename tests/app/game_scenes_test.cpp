// The game's own scene set as the app starts it.
#include <gtest/gtest.h>

#include "app_harness.h"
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

// The splash waits for consent, then runs its pictures for 10 s. Escape steps back
// like the Back button, and does nothing on a screen without one.
TEST(AppGameScenes, SplashMovesOnAfterConsentAndMenusStepForwardAndBack) {
    AppHarness app;
    app::AppSetup game;  // the game's scenes
    app.writeFile("s.json", R"([
        {"frames": 120}, {"expect": {"scene": "Orrin_Splash", "active": "Canvas/PrivacyPanel"}},
        {"press": "On_AgreeButton"}, {"expect": {"prefs": {"GDPRConsentAd": 1}}},
        {"frames": 590}, {"expect": {"scene": "Orrin_Splash", "active": "Canvas/AddLoder"}},
        {"frames": 15}, {"expect": {"scene": "Orrin_MainMenu", "text": "Main menu"}},
        {"press": "Next"}, {"expect": {"scene": "Orrin_GroundSelection", "active": "Canvas/Back"}},
        {"press": "Next"}, {"expect": {"scene": "Orrin_ModeSelection"}},
        {"key": "Escape"}, {"expect": {"scene": "Orrin_GroundSelection"}},
        {"press": "Next"}, {"press": "Back"}, {"press": "Back"}, {"expect": {"scene": "Orrin_MainMenu"}},
        {"key": "Escape"}, {"expect": {"scene": "Orrin_MainMenu"}}
    ])");
    const AppResult r = app.run({"--script", app.path("s.json")}, game);
    EXPECT_EQ(r.code, 0) << r.err;
}


}  // namespace
}  // namespace orrin::test
