/*
 * Checks how a GROUND:MODE:LEVEL[:RIFLE] choice reaches the run state and the gameplay scene. The
 * first test applies parsed choices directly, the others start the program with --play and read
 * the run state, scene and clock from a script or a dump.
 */
#include "app/play_option.h"

#include <gtest/gtest.h>

#include "app_harness.h"

namespace orrin::test {
namespace {

using app::RunValue;

TEST(AppPlay, SetsExactlyOneGroundAndOppositeModeFlagsOverAnEarlierChoice) {
    AppHarness app;  // restores the run state afterwards
    app::RunState run;
    app::applyPlay(app::parsePlay("forest:easy:59:4"), run);
    // This choice has to undo the first one: Forest and easy go back to false, and the level moves
    // from 59 to 14. Setting only the new flags would leave two grounds chosen.
    app::applyPlay(app::parsePlay("snow:challenge:14"), run);
    EXPECT_EQ(run.get("Forest"), RunValue(false));
    EXPECT_EQ(run.get("Snow"), RunValue(true));
    EXPECT_EQ(run.get("Desert"), RunValue(false));
    EXPECT_EQ(run.get("challenge"), RunValue(true));
    EXPECT_EQ(run.get("easy"), RunValue(false));
    EXPECT_EQ(run.get("CurrLevelIndex"), RunValue(14));
    EXPECT_EQ(run.get("g_no"), RunValue(4)) << "a choice without a rifle keeps the rifle chosen before";
}

TEST(AppPlay, OpensTheGameplaySceneWithTheRunStateSet) {
    AppHarness app;
    const AppResult r = app.run({"--frames", "1", "--play", "desert:easy:0:3", "--dump", app.path("d.json")});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto dump = app.readJson("d.json");
    EXPECT_EQ(dump["scene"], "Orrin_Game_Play");
    EXPECT_EQ(dump["run"]["Desert"], true);
    EXPECT_EQ(dump["run"]["Forest"], false);
    EXPECT_EQ(dump["run"]["easy"], true);
    EXPECT_EQ(dump["run"]["challenge"], false);
    EXPECT_EQ(dump["run"]["CurrLevelIndex"], 0);
    EXPECT_EQ(dump["run"]["g_no"], 3);
}


TEST(AppPlay, TheBriefingIsTypedAndTheClockCountsOnceItIsAccepted) {
    AppHarness app;
    // The raw string is cut once to splice in the path of the first dump. That dump has to come
    // before the press, while GameStarted is still false, so that its clock shows the full limit.
    app.writeFile("hunt.json", R"([
        {"frames": 120},
        {"expect": {"scene": "Orrin_Game_Play", "text": "Hunt 3 Zebra",
                    "run": {"GameStarted": false}}},
        {"dump": ")" + app.path("before.json") + R"("},
        {"press": "OnObjectiveOk"},
        {"wait": 2},
        {"expect": {"run": {"GameStarted": true, "timeOver": false}}}
    ])");
    const AppResult r = app.run({"--play", "forest:easy:3", "--script", app.path("hunt.json"), "--dump",
                                 app.path("after.json")},
                                app::AppSetup{});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto before = app.readJson("before.json");
    const auto after = app.readJson("after.json");
    const double limit = before["clock"].get<double>();
    EXPECT_GT(limit, 0);
    // Two seconds and a frame of hunting have gone off the level's limit.
    EXPECT_NEAR(after["clock"].get<double>(), limit - 2.0, 0.05);
    // Time must run at normal speed once the briefing is accepted.
    EXPECT_EQ(after["time_scale"], 1.0);
}

}  // namespace
}  // namespace orrin::test
