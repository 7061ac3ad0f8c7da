// A level played end to end by script in the real gameplay scene: aim, fire, the
// bullet flies, the zone and the kill pay, the quota met wins and unlocks the next.
#include <gtest/gtest.h>

#include "app_harness.h"

namespace orrin::test {
namespace {

TEST(AppShooting, ALevelIsWonByScriptFromTheBriefingToTheNextLevel) {
    AppHarness app;
    app.writeFile("s.json", R"([
        {"frames": 120}, {"press": "OnObjectiveOk"}, {"wait": 4},
        {"aim": {"tag": "Head", "nearest": true}}, {"expect": {"shooting": {"crosshair": "green"}}},
        {"fire": true}, {"expect": {"shooting": {"bulletInFlight": true, "gunState": 1, "AmmoIn": 0}}},
        {"wait": 3},
        {"expect": {"run": {"KilledAnimal": 1}, "prefs": {"Coins": 300},
                    "shooting": {"Head_s": true, "bulletInFlight": false, "result": "playing"}}},
        {"aim": {"tag": "Head", "nearest": true}}, {"fire": true}, {"frames": 3},
        {"expect": {"shooting": {"followChk": true, "bulletInFlight": true}, "active": "FollowCam"}},
        {"wait": 40},
        {"expect": {"run": {"KilledAnimal": 2}, "prefs": {"Coins": 600, "Unlocked": 1},
                    "shooting": {"result": "success"}, "active": "GamePlayUI/UICanvas/successPanel"}},
        {"press": "OnTapNext"}, {"frames": 3},
        {"expect": {"scene": "Orrin_Game_Play", "run": {"CurrLevelIndex": 1, "KilledAnimal": 0},
                    "shooting": {"Head_s": false, "result": "playing"}}}
    ])");
    // The animals roam: on this seed the second gorilla stands within a sure head shot.
    const AppResult r = app.run({"--seed", "1", "--play", "forest:easy:0", "--script", app.path("s.json")}, app::AppSetup{});
    EXPECT_EQ(r.code, 0) << r.err;
}

// The last kill's slow-motion camera is skipped with Space: the bullet lands at once
// with the same kill, coins and win as the whole flight, in a few frames of real time.
TEST(AppShooting, SpaceSkipsTheKillCameraToTheSameWin) {
    AppHarness app;
    app.writeFile("s.json", R"([
        {"frames": 120}, {"press": "OnObjectiveOk"}, {"wait": 4},
        {"aim": {"tag": "Head", "nearest": true}}, {"fire": true}, {"wait": 3},
        {"expect": {"run": {"KilledAnimal": 1}}},
        {"aim": {"tag": "Head", "nearest": true}}, {"fire": true}, {"frames": 3},
        {"expect": {"shooting": {"followChk": true, "bulletInFlight": true}, "active": "FollowCam"}},
        {"key": "Space"}, {"frames": 2},
        {"expect": {"run": {"KilledAnimal": 2}, "prefs": {"Coins": 600},
                    "shooting": {"bulletInFlight": false, "followChk": false, "result": "playing"}}},
        {"wait": 3.2},
        {"expect": {"prefs": {"Unlocked": 1}, "shooting": {"result": "success"},
                    "active": "GamePlayUI/UICanvas/successPanel"}}
    ])");
    const AppResult r = app.run({"--seed", "1", "--play", "forest:easy:0", "--script", app.path("s.json")}, app::AppSetup{});
    EXPECT_EQ(r.code, 0) << r.err;
}

// The scene goes with the bullet in the air: nothing it leaves behind is touched.
TEST(AppShooting, HomeDuringTheFlightGoesToTheMenuCleanly) {
    AppHarness app;
    app.writeFile("s.json", R"([
        {"frames": 120}, {"press": "OnObjectiveOk"}, {"wait": 4},
        {"aim": {"tag": "Head", "nearest": true}}, {"fire": true}, {"wait": 3},
        {"aim": {"tag": "Head", "nearest": true}}, {"fire": true}, {"frames": 30},
        {"expect": {"shooting": {"bulletInFlight": true}}},
        {"key": "Escape"}, {"expect": {"active": "GamePlayUI/UICanvas/pausedPanel"}},
        {"press": "OnTapHome"}, {"frames": 3},
        {"expect": {"scene": "Orrin_MainMenu", "run": {"KilledAnimal": 0}}}
    ])");
    const AppResult r = app.run({"--play", "forest:easy:0", "--script", app.path("s.json")}, app::AppSetup{});
    EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
}  // namespace orrin::test
