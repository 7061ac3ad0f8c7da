// --record and --replay: a recorded hunt plays back to the same outcome and the same
// stored keys, a hand-written input file drives the game, a background load activates
// at the frame its recording saw it finish, and recordings of another format version
// or malformed lines are refused with a message naming the line.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <sstream>
#include <thread>

#include "app/recording.h"
#include "app/run_recorder.h"
#include "app_harness.h"
#include "content/scenes/scene_registry.h"

namespace orrin::test {
namespace {

app::AppSetup gameSetup() {
    app::AppSetup s;
    s.registerScenes = content::registerScenes;
    return s;
}

// The outcome lines without the wall-clock seconds, which no two runs share.
std::vector<nlohmann::ordered_json> outcomeLines(const std::string& out) {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        auto j = nlohmann::ordered_json::parse(line);
        j.erase("real_seconds");
        lines.push_back(j);
    }
    return lines;
}

std::string prefsList(const std::filesystem::path& dir) {
    std::ostringstream out, err;
    app::runApp({"prefs", "--data-dir", dir.string(), "list"}, out, err);
    return out.str();
}

AppResult replay(const AppHarness& app, const std::string& file, const std::filesystem::path& dataDir,
                 app::AppSetup setup = testSetup(), std::vector<std::string> extra = {"--headless"}) {
    resetRunState();
    std::vector<std::string> args{"--replay", file, "--data-dir", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return app.runRaw(args, std::move(setup));
}

// Two levels through Next: the replay in a fresh folder prints the same lines (kills,
// zones, coins, frames) and leaves the same stored keys; the autoplay only follows.
TEST(RecordReplay, AutoplayWinReplaysToTheSameOutcome) {
    AppHarness recorded, replayed;
    resetRunState();
    const AppResult rec =
        recorded.run({"--seed", "3", "--play", "forest:easy:0-1", "--autoplay", "--record", recorded.path("hunt.rec")},
                     gameSetup());
    ASSERT_EQ(rec.code, 0) << rec.err;
    const auto want = outcomeLines(rec.out);
    ASSERT_EQ(want.size(), 2u) << rec.out;
    EXPECT_EQ(want[1]["result"], "success");

    const AppResult rep = replay(recorded, recorded.path("hunt.rec"), replayed.dir(), gameSetup());
    ASSERT_EQ(rep.code, 0) << rep.err;
    EXPECT_EQ(outcomeLines(rep.out), want);
    EXPECT_EQ(prefsList(replayed.dir()), prefsList(recorded.dir()));
    EXPECT_NE(rep.err.find("run ended after"), std::string::npos);
}

// Through the menus: the gameplay scene is prepared on a worker thread, which finishes
// when it does; the replay builds it at the recorded frame, and the hunter, following
// the script in the recording and only watching in the replay, gives the same lines.
TEST(RecordReplay, AMenuWalkWithItsBackgroundLoadReplays) {
    AppHarness recorded, replayed;
    recorded.writeFile("walk.json", R"([
        {"frames": 62}, {"press": "OnPlayButtonClicked"}, {"press": "Environmen_SelForest"}, {"press": "SelectButton"},
        {"press": "onEasyButton"}, {"press": "SelectButton"}, {"press": "select"},
        {"press": "SelectLevel", "arg": 0}, {"press": "Start_Game"}, {"until": {"scene": "Orrin_Game_Play"}},
        {"until": {"shooting": {"result": "success"}}}, {"press": "OnTapHome"}, {"until": {"scene": "Orrin_MainMenu"}}
    ])");
    resetRunState();
    const AppResult rec = recorded.run({"--start-scene", "Orrin_MainMenu", "--script", recorded.path("walk.json"), "--autoplay",
                                        "--record", recorded.path("walk.rec")},
                                       gameSetup());
    ASSERT_EQ(rec.code, 0) << rec.err;
    const app::Recording file = app::Recording::load(recorded.path("walk.rec"));
    ASSERT_EQ(file.loads.size(), 1u);
    EXPECT_EQ(file.loads[0].scene, "Orrin_Game_Play");
    const auto want = outcomeLines(rec.out);
    ASSERT_EQ(want.size(), 1u);

    const AppResult rep = replay(recorded, recorded.path("walk.rec"), replayed.dir(), gameSetup(),
                                 {"--headless", "--dump", replayed.path("d.json")});
    ASSERT_EQ(rep.code, 0) << rep.err;
    EXPECT_EQ(outcomeLines(rep.out), want);
    EXPECT_EQ(prefsList(replayed.dir()), prefsList(recorded.dir()));
    EXPECT_EQ(replayed.readJson("d.json")["scene"], "Orrin_MainMenu");
}

// Keys, a click by path and the end, written by hand against the test scene.
TEST(RecordReplay, HandWrittenInputFile) {
    AppHarness app;
    ASSERT_EQ(app.runRaw({"prefs", "--data-dir", app.dir().string(), "set", "Coins", "9999"}).code, 0);
    app.writeFile("input.rec", R"({"orrin_recording": 1, "seed": 5, "args": [], "prefs": {"Coins": 250, "Level": 2.5}}
{"frame": 1, "down": ["Escape"]}
{"frame": 3, "up": ["Escape"]}
{"frame": 4, "click": "Canvas/Pick7", "op": "Pick"}
{"end": 8}
)");
    const AppResult r = replay(app, app.path("input.rec"), app.dir(), testSetup(), {"--headless", "--dump", app.path("d.json")});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto dump = app.readJson("d.json");
    // The runtime counts frames from 1: recorded frame F runs as frame F + 1.
    EXPECT_EQ(dump["prefs"]["EscDown"], 2);
    EXPECT_EQ(dump["prefs"]["EscUp"], 4);
    EXPECT_EQ(dump["prefs"]["Picked"], 7);
    // The store the recording started from, not the one in the folder.
    EXPECT_EQ(dump["prefs"]["Coins"], 250);
    EXPECT_EQ(dump["prefs"]["Level"], 2.5);
    EXPECT_NE(r.err.find("seed 5"), std::string::npos);
    EXPECT_NE(r.err.find("run ended after 8 frames"), std::string::npos);
}

// Without --data-dir a replay plays in a scratch folder: the player's own store is untouched.
TEST(RecordReplay, AReplayLeavesThePlayersStoreAlone) {
    AppHarness app, home;
    app.writeFile("input.rec", R"({"orrin_recording": 1, "seed": 5}
{"frame": 1, "click": "Canvas/Pick7", "op": "Pick"}
)");
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", home.dir().c_str(), 1);
    resetRunState();
    const AppResult r = app.runRaw({"--replay", app.path("input.rec"), "--headless"});
    if (before) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(home.dir() / "orrin" / "prefs.db"));
}

// A click whose button is not there any more ends the replay with a clear failure.
TEST(RecordReplay, AMissingButtonIsADivergence) {
    AppHarness app;
    app.writeFile("input.rec", R"({"orrin_recording": 1, "seed": 5}
{"frame": 2, "click": "Canvas/Nowhere", "op": "Pick"}
)");
    const AppResult r = replay(app, app.path("input.rec"), app.dir());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("frame 2: there is no button Canvas/Nowhere (Pick)"), std::string::npos) << r.err;
}

TEST(RecordReplay, RefusesOtherVersionsAndMalformedFiles) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"orrin_recording": 0, "seed": 1})", "line 1: it was recorded in format version 0 and this game plays version 1 only"},
        {R"({"seed": 1})", "line 1: this is not a recording of the game"},
        {"not json", "line 1:"},
        {"", "is empty, not a recording"},
        {"{\"orrin_recording\": 1, \"seed\": 1}\n{\"frame\": 5}\n{\"frame\": 4}", "line 3: frames must not go back (4 after 5)"},
        {"{\"orrin_recording\": 1, \"seed\": 1}\n{\"frame\": 1, \"look\": [1]}", "line 2: a pair of numbers"},
        {"{\"orrin_recording\": 1, \"seed\": 1}\n{\"frame\": 1, \"jump\": true}", "line 2: unknown or bad field \"jump\""},
        {"{\"orrin_recording\": 1, \"seed\": 1, \"args\": [\"--bogus\"]}", "the recording's options: unknown option"},
    };
    for (const Case& c : cases) {
        AppHarness app;
        app.writeFile("bad.rec", c.text);
        const AppResult r = replay(app, app.path("bad.rec"), app.dir());
        EXPECT_EQ(r.code, 2) << c.text;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.text << "\n" << r.err;
    }
    AppHarness app;
    const AppResult mixed = app.runRaw({"--replay", "x.rec", "--seed", "3"});
    EXPECT_EQ(mixed.code, 2);
    EXPECT_NE(mixed.err.find("--replay: --seed comes from the recording"), std::string::npos) << mixed.err;
}

// A scene prepared on a worker: the recording notes the frame the preparation was found
// finished; a replay activates it at that frame, neither earlier (its worker is
// quicker) nor later (it waits for a slower worker).
TEST(RecordReplay, BackgroundLoadActivatesAtTheRecordedFrame) {
    AppHarness app;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> prepared{false};
    int built = 0;  // the recorded frame Far was built in
    Runtime rt;
    auto define = [&](Runtime& r, std::function<std::any()> prepare) {
        r.registerScene({"Start", [](Runtime& x, Scene&) { x.createObject("Start Root"); }, nullptr});
        r.registerScene({"Far", [](Runtime& x, Scene&) { x.createObject("Far Root"); }, std::move(prepare)});
        r.loadSceneNow("Start");
    };
    define(rt, [&] {
        released.wait();
        prepared = true;
        return std::any{};
    });
    {
        app::RunRecorder recorder(rt, app.path("load.rec"), 1, 1.0 / 60, {}, {});
        auto step = [&] {
            recorder.frameStarting(1.0 / 60);
            rt.frame(1.0 / 60);
            recorder.frameEnded();
        };
        rt.loadSceneAsync("Far");
        for (int i = 0; i < 4; ++i) step();
        EXPECT_EQ(rt.activeScene()->name(), "Start");
        built = 4;
        release.set_value();
        while (!prepared) std::this_thread::yield();
        // Found finished (and built) in some frame from 4 on, as the worker's thread goes.
        for (int i = 0; i < 100000; ++i, ++built) {
            step();
            if (rt.activeScene()->name() == "Far") break;
            std::this_thread::yield();
        }
        recorder.finish();
    }
    ASSERT_GE(built, 4);
    const app::Recording rec = app::Recording::load(app.path("load.rec"));
    ASSERT_EQ(rec.loads.size(), 1u);
    EXPECT_EQ(rec.loads[0].frame, built);
    EXPECT_EQ(rec.loads[0].scene, "Far");

    // Replayed with a preparation that is done at once: Far waits for its frame.
    Runtime quick;
    define(quick, [] { return std::any{}; });
    app::RunReplayer replayer(quick, rec);
    quick.loadSceneAsync("Far");
    for (int frame = 0; frame <= built; ++frame) {
        quick.frame(replayer.frameStarting());
        replayer.frameEnded();
        EXPECT_EQ(quick.activeScene()->name(), frame < built ? "Start" : "Far") << "frame " << frame;
    }

    // Replayed with a preparation slower than the recorded one: frame 4 waits for it.
    Runtime slow;
    std::promise<void> go;
    std::shared_future<void> going = go.get_future().share();
    define(slow, [going] {
        going.wait();
        return std::any{};
    });
    app::RunReplayer slowReplay(slow, rec);
    slow.loadSceneAsync("Far");
    for (int frame = 0; frame < built; ++frame) {
        slow.frame(slowReplay.frameStarting());
        slowReplay.frameEnded();
    }
    EXPECT_EQ(slow.activeScene()->name(), "Start");
    // Let go of the worker only once the frame is waiting for it.
    std::atomic<bool> waiting{false};
    slow.log().addHook([&waiting](std::string_view line) {
        if (line.find("replay: waiting for the preparation of Far") != std::string_view::npos) waiting = true;
    });
    auto releaser = std::async(std::launch::async, [&] {
        while (!waiting) std::this_thread::yield();
        go.set_value();
    });
    slow.frame(slowReplay.frameStarting());
    EXPECT_EQ(slow.activeScene()->name(), "Far");
    EXPECT_TRUE(waiting);
}

// Recorded in a window (frames of real, uneven length), replayed headless and in a window.
TEST(RecordReplay, AWindowRunReplaysHeadlessAndInAWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    AppHarness app;
    app.writeFile("script.json", R"([{"frames": 3}, {"press": "Pick", "arg": 7}, {"key": "Escape"}, {"frames": 3}])");
    resetRunState();
    const AppResult rec = app.runRaw({"--data-dir", app.dir().string(), "--seed", "9", "--script", app.path("script.json"),
                                      "--record", app.path("window.rec"), "--window", "640x360"});
    ASSERT_EQ(rec.code, 0) << rec.err;
    std::ifstream file(app.path("window.rec"));
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"seconds\""), std::string::npos) << text;
    const std::string want = prefsList(app.dir());
    for (const std::vector<std::string>& mode : {std::vector<std::string>{"--headless"}, std::vector<std::string>{"--window", "640x360"}}) {
        AppHarness again;
        const AppResult rep = replay(app, app.path("window.rec"), again.dir(), testSetup(), mode);
        ASSERT_EQ(rep.code, 0) << rep.err;
        EXPECT_EQ(prefsList(again.dir()), want) << mode[0];
    }
}

}  // namespace
}  // namespace orrin::test
