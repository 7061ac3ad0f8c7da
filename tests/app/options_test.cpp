/*
 * Checks how command lines are read, mostly by running the application through AppHarness and
 * looking at its exit code, its output and the JSON state it dumps. A table of argument lists
 * covers accepted and refused options, where a refusal means exit code 2 and a message on standard
 * error. The frame limit is the exception: it is computed by calling parseOptions() directly. The
 * remaining tests run a few frames and read back the frame, clock and scene that the options led
 * to.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include "app/usage_error.h"
#include "app_harness.h"

namespace orrin::test {
namespace {

struct ArgCase {
    std::vector<std::string> args;
    // 0 for a command line that runs to its end, 2 for one refused as wrong usage.
    int code;
    std::string message;  // in stderr; empty: nothing checked
    // GoogleTest finds this by argument-dependent lookup and uses it to show a row's arguments
    // when the row fails.
    friend void PrintTo(const ArgCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.args); }
};

class AppOptionsTest : public ::testing::TestWithParam<ArgCase> {};

TEST_P(AppOptionsTest, ExitCodeAndMessage) {
    AppHarness app;
    const ArgCase& c = GetParam();
    // A frame limit so the good cases end; the bad ones fail on their own option.
    std::vector<std::string> args = c.args;
    // The limit goes in front of the row's own arguments, so it is present in each row. The row
    // with just `--seconds 1` depends on that: its clash is with this `--frames`.
    args.insert(args.begin(), {"--frames", "2"});
    const AppResult r = app.run(args);
    EXPECT_EQ(r.code, c.code) << r.err;
    if (!c.message.empty()) {
        // Looks for a part of the text, so a row may give just the piece that identifies its
        // error.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// Many rows sit just past a limit: level 60 where forest ends at 59, level 15 where snow ends at
// 14, render scale 49 and 101 around 50 to 100. A level range is split at its first dash, so
// `1-2-3` complains about `2-3`. A leading minus is a sign and not a range, so `-1` is reported as
// outside 0..14.
INSTANTIATE_TEST_SUITE_P(
    AppOptionTable, AppOptionsTest,
    ::testing::Values(
        ArgCase{{}, 0, ""}, ArgCase{{"--frame-time", "0.05"}, 0, ""}, ArgCase{{"--start-scene", "1"}, 0, ""},
        ArgCase{{"--start-scene=Other"}, 0, ""}, ArgCase{{"--play", "desert:challenge:14:5"}, 0, ""},
        ArgCase{{"--bogus"}, 2, "unknown option \"--bogus\""}, ArgCase{{"stray"}, 2, "unexpected argument \"stray\""},
        ArgCase{{"--frames", "x"}, 2, "--frames: \"x\" is not a number of frames"},
        ArgCase{{"--frames", "-3"}, 2, "--frames: \"-3\""}, ArgCase{{"--frames"}, 2, "--frames needs a value"},
        ArgCase{{"--seconds", "-1"}, 2, "--seconds: \"-1\""}, ArgCase{{"--seconds", "1"}, 2, "--frames and --seconds"},
        ArgCase{{"--frame-time", "0"}, 2, "--frame-time: \"0\" is not a number of seconds above 0"},
        ArgCase{{"--frame-time", "nan"}, 2, "--frame-time"}, ArgCase{{"--seed", "abc"}, 2, "--seed: \"abc\""},
        ArgCase{{"--headless=yes"}, 2, "--headless takes no value"},
        ArgCase{{"--start-scene", "Nope"}, 2, "--start-scene: unknown scene \"Nope\" (scenes: TestScene, Other"},
        ArgCase{{"--start-scene", "3"}, 2, "--start-scene: build index 3 is outside 0..2"},
        ArgCase{{"--play", "forest:easy:1", "--start-scene", "0"}, 2, "--play and --start-scene"},
        ArgCase{{"--play", "jungle:easy:1"}, 2, "--play: unknown ground \"jungle\""},
        ArgCase{{"--play", "forest:hard:1"}, 2, "--play: unknown mode \"hard\""},
        ArgCase{{"--play", "forest:easy:60"}, 2, "--play: level 60 is outside 0..59 for forest"},
        ArgCase{{"--play", "snow:easy:15"}, 2, "--play: level 15 is outside 0..14 for snow"},
        ArgCase{{"--play", "desert:easy:-1"}, 2, "outside 0..14 for desert"},
        ArgCase{{"--play", "forest:easy:x"}, 2, "--play: level \"x\" is not a number"},
        ArgCase{{"--play", "forest:easy:1:10"}, 2, "--play: rifle \"10\" is not a rifle number 0..9"},
        ArgCase{{"--play", "forest:easy"}, 2, "is not GROUND:MODE:LEVEL[:RIFLE]"},
        ArgCase{{"--play", "forest:easy:1:2:3"}, 2, "is not GROUND:MODE:LEVEL[:RIFLE]"},
        ArgCase{{"--autoplay"}, 2, "--autoplay needs --play"},
        ArgCase{{"--play", "forest:easy:2-4"}, 2, "--play: a range of levels is played by --autoplay only"},
        ArgCase{{"--play", "forest:easy:4-2", "--autoplay"}, 2, "--play: range 4-2 ends before it starts"},
        ArgCase{{"--play", "snow:easy:3-15", "--autoplay"}, 2, "--play: level 15 is outside 0..14 for snow"},
        ArgCase{{"--play", "forest:easy:1-2-3", "--autoplay"}, 2, "--play: level \"2-3\" is not a number"},
        ArgCase{{"--window", "1920x1080", "--fullscreen"}, 0, ""},
        ArgCase{{"--window", "1920"}, 2, "--window: \"1920\" is not a size such as 1280x720"},
        ArgCase{{"--window", "100x100"}, 2, "at least 320x180"}, ArgCase{{"--window", "x720"}, 2, "--window"},
        ArgCase{{"--quality", "Ultra", "--render-scale", "50"}, 0, ""}, ArgCase{{"--quality=low"}, 0, ""},
        ArgCase{{"--quality", "custom"}, 2, "--quality: \"custom\" is not one of low, medium, high, ultra"},
        ArgCase{{"--quality", "epic"}, 2, "--quality: \"epic\""},
        ArgCase{{"--render-scale", "49"}, 2, "--render-scale: \"49\" is not a whole percentage from 50 to 100"},
        ArgCase{{"--render-scale", "101"}, 2, "--render-scale: \"101\""},
        ArgCase{{"--render-scale", "75.5"}, 2, "--render-scale: \"75.5\""}));

TEST(AppOptions, HelpListsEveryOptionAndWinsOverBadArguments) {
    AppHarness app;
    // The bad option comes first on purpose: help has to win even over an error that stands before
    // it.
    const AppResult r = app.runRaw({"--bogus", "--help"});
    EXPECT_EQ(r.code, 0);
    // Help goes to standard output, not standard error. Just the names written here are looked
    // for, so a new option needs adding by hand.
    for (const char* option : {"--headless", "--frames", "--seconds", "--frame-time", "--seed", "--data-dir",
                               "--start-scene", "--play", "--script", "--dump", "--window", "--fullscreen", "--help",
                               "orrin prefs"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(AppOptions, FrameLimitFromSecondsRoundsUpInFramesOfTheFrameTime) {
    struct Case {
        std::vector<std::string> args;
        // nullopt means no limit at all, which is different from a limit of 0 frames.
        std::optional<std::int64_t> frames;
    };
    // With no `--frame-time` a second is 60 frames. 0.05 s is exactly 3 of them, and a rounding
    // error in the division must not make it 4; 0.051 s is 3.06 and does become 4. At 0.25 s a
    // frame, 0.6 s is 2.4 frames and rounds up to 3.
    for (const Case& c : std::vector<Case>{
             {{}, std::nullopt},
             {{"--frames", "7"}, 7},
             {{"--seconds", "1"}, 60},
             {{"--seconds", "0.05"}, 3},
             {{"--seconds", "0.051"}, 4},
             {{"--seconds", "1", "--frame-time", "0.1"}, 10},  // order does not matter
             {{"--frame-time=0.25", "--seconds=0.6"}, 3},
             {{"--seconds", "0"}, 0},
         }) {
        // Compares the optionals themselves, so a missing limit and a limit of 0 do not pass for
        // each other.
        EXPECT_EQ(app::parseOptions(c.args).frameLimit(), c.frames) << ::testing::PrintToString(c.args);
    }
}

TEST(AppOptions, RunsExactlyTheFramesAskedForOnTheVirtualClock) {
    AppHarness app;
    const AppResult r = app.run({"--seconds", "1", "--frame-time", "0.1", "--dump", app.path("d.json")});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto dump = app.readJson("d.json");
    EXPECT_EQ(dump["frame"], 10);
    // Adding 0.1 ten times in floating point does not give exactly 1, hence the tolerance.
    EXPECT_NEAR(dump["realtime"].get<double>(), 1.0, 1e-9);
    EXPECT_EQ(dump["scene"], "TestScene");
}

TEST(AppOptions, SeedIsLoggedAndAGivenSeedRepeats) {
    AppHarness app;
    // No seed is given here, yet 42 is expected: it comes with the harness's run(), while runRaw()
    // below is passed its whole command line.
    const AppResult seeded = app.run({"--frames", "1"});
    EXPECT_NE(seeded.err.find("seed 42"), std::string::npos);
    const AppResult unseeded = app.runRaw({"--headless", "--frames", "1", "--data-dir", app.dir().string()});
    // The number is not known ahead of time, so the test looks just for the word that goes before
    // it.
    EXPECT_NE(unseeded.err.find("seed "), std::string::npos);
}

TEST(AppOptions, StartSceneByNameOrIndex) {
    AppHarness app;
    // Index 1 and the name Other are two ways to the same scene, as build indexes count from 0 and
    // TestScene comes first.
    for (const char* start : {"1", "Other"}) {
        ASSERT_EQ(app.run({"--frames", "1", "--start-scene", start, "--dump", app.path("d.json")}).code, 0);
        EXPECT_EQ(app.readJson("d.json")["scene"], "Other") << start;
    }
}

TEST(AppOptions, QuitRequestedByTheGameEndsAHeadlessRun) {
    AppHarness app;
    // The limit of 100 is far beyond the quit at frame 3, so a dump that says 3 shows that the
    // quit ended the run.
    const AppResult r = app.run({"--frames", "100", "--dump", app.path("d.json")}, testSetup(3));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(app.readJson("d.json")["frame"], 3);
}

}  // namespace
}  // namespace orrin::test
