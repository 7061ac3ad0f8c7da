// The whole game as a player goes through it, in the headless runner from a fresh data
// folder: a script walks the screens and the built-in hunter plays every level the
// script opens. The stored keys are read from a dump after each step.
#include <gtest/gtest.h>

#include <sstream>

#include "app_harness.h"

namespace orrin::test {
namespace {

// One finished script run: the result of the run, and its standard output parsed as JSON. The
// tests read lines only for the walk started with --autoplay; the others look at run and at the
// dumps.
struct Walk {
    AppResult run;
    std::vector<nlohmann::json> lines;  // the hunter's, one a level
};

// Every "@" in the steps is the test's folder.
Walk walk(const AppHarness& app, std::string steps, std::vector<std::string> extra) {
    // Turns "@/splash.json" into a full path inside the folder. Each search starts again from the
    // front, so the folder's own path must hold no "@", or the loop would not end.
    for (std::size_t at; (at = steps.find('@')) != std::string::npos;) steps.replace(at, 1, app.dir().string());
    app.writeFile("walk.json", steps);
    extra.insert(extra.end(), {"--script", app.path("walk.json")});
    // Comes before every run, because some tests here start the game more than once in one
    // process.
    resetRunState();
    Walk w;
    w.run = app.run(extra, app::AppSetup{});
    std::istringstream out(w.run.out);
    // Blank lines are skipped. Any other line must be whole JSON, since parse throws on anything
    // else and the test fails there.
    for (std::string line; std::getline(out, line);)
        if (!line.empty()) w.lines.push_back(nlohmann::json::parse(line));
    return w;
}

// The step is a dump's file name without its extension: "level0" reads the level0.json written by
// the script's dump step and gives back its stored keys.
nlohmann::json prefsAt(const AppHarness& app, const std::string& step) { return app.readJson(step + ".json")["prefs"]; }

// A key that is not stored reads as 0, just like a stored 0. Where the difference matters, as
// before consent, the tests compare the whole object with an empty one.
int intKey(const nlohmann::json& prefs, const char* key) { return prefs.contains(key) ? prefs[key].get<int>() : 0; }

// Splash, consent, the menus, a level won by the hunter, Next, a second level, Home, a
// rifle bought with the coins won, selected and hunted with, and quit.
TEST(WholeGame, FromAFreshFolderToASecondRifleAndQuit) {
    AppHarness app;
    // The script never aims or fires, so it waits for each level with "until" on the result, not
    // with a count of frames. The levels run 0, then 1 by Next, then 2 from the level screen,
    // chosen once two wins have raised Unlocked to 2.
    const Walk w = walk(app, R"([
        {"frames": 120}, {"expect": {"scene": "Orrin_Splash", "active": "Canvas/PrivacyPanel"}}, {"dump": "@/splash.json"},
        {"press": "On_AgreeButton"}, {"until": {"scene": "Orrin_MainMenu"}}, {"dump": "@/consent.json"},
        {"press": "OnPlayButtonClicked"}, {"expect": {"scene": "Orrin_GroundSelection"}},
        {"press": "Environmen_SelForest"}, {"press": "SelectButton"}, {"expect": {"scene": "Orrin_ModeSelection"}},
        {"press": "onEasyButton"}, {"press": "SelectButton"}, {"expect": {"scene": "Orrin_GunSelection"}},
        {"press": "select"}, {"expect": {"scene": "Orrin_LevelSelection", "text": "Forest levels - easy"}},
        {"dump": "@/menus.json"},
        {"press": "SelectLevel", "arg": 0}, {"press": "Start_Game"}, {"until": {"scene": "Orrin_Game_Play"}},
        {"until": {"shooting": {"result": "success"}}}, {"dump": "@/level0.json"},
        {"press": "OnTapNext"}, {"until": {"run": {"CurrLevelIndex": 1}, "shooting": {"result": "playing"}}},
        {"until": {"shooting": {"result": "success"}}}, {"dump": "@/level1.json"},
        {"press": "OnTapHome"}, {"until": {"scene": "Orrin_MainMenu"}}, {"dump": "@/home.json"},
        {"press": "OnPlayButtonClicked"}, {"press": "Environmen_SelForest"}, {"press": "SelectButton"},
        {"press": "onEasyButton"}, {"press": "SelectButton"}, {"expect": {"scene": "Orrin_GunSelection"}},
        {"press": "NextModleBtn"}, {"frames": 30}, {"press": "buy_Guns"}, {"dump": "@/bought.json"},
        {"press": "select"}, {"expect": {"scene": "Orrin_LevelSelection", "run": {"g_no": 1}}},
        {"press": "SelectLevel", "arg": 2}, {"press": "Start_Game"}, {"until": {"scene": "Orrin_Game_Play"}},
        {"expect": {"run": {"g_no": 1, "CurrLevelIndex": 2}}},
        {"until": {"shooting": {"result": "success"}}}, {"dump": "@/level2.json"},
        {"press": "OnTapHome"}, {"until": {"scene": "Orrin_MainMenu"}}, {"frames": 300},
        {"key": "Escape"}, {"expect": {"text": "Quit the game?"}}, {"press": "OnClickYes"}
    ])",
                        {"--autoplay"});
    ASSERT_EQ(w.run.code, 0) << w.run.err;
    ASSERT_EQ(w.lines.size(), 3u) << w.run.out;
    for (std::size_t i = 0; i < w.lines.size(); ++i) {
        EXPECT_EQ(w.lines[i]["result"], "success") << w.lines[i];
        EXPECT_EQ(w.lines[i]["level"], static_cast<int>(i == 2 ? 2 : i));
        EXPECT_GE(w.lines[i]["kills"], w.lines[i]["quota"]);
    }

    // Compared whole, so a key of any name stored before the agree button fails the check.
    EXPECT_EQ(prefsAt(app, "splash"), nlohmann::json::object()) << "nothing is stored before consent";
    EXPECT_EQ(intKey(prefsAt(app, "consent"), "GDPRConsentAd"), 1);
    EXPECT_EQ(intKey(prefsAt(app, "menus"), "Coins"), 0);

    // Both dumps are taken as soon as the result turns to success, so the coins and the unlocked
    // level must be stored by then, not only when the player leaves the panel.
    const auto level0 = prefsAt(app, "level0"), level1 = prefsAt(app, "level1");
    EXPECT_EQ(intKey(level0, "Coins"), w.lines[0]["coins_after"].get<int>());
    EXPECT_EQ(intKey(level0, "Unlocked"), 1);
    EXPECT_EQ(intKey(level1, "Coins"), w.lines[1]["coins_after"].get<int>());
    EXPECT_EQ(intKey(level1, "Unlocked"), 2);
    // The winnings are not fixed in advance, so the price is checked as a difference: 900 coins
    // won would have to leave 400. Too few coins stop the test before the purchase is judged.
    const int won = intKey(level1, "Coins");
    ASSERT_GE(won, 500) << "two levels pay for the first rifle";
    EXPECT_EQ(intKey(prefsAt(app, "home"), "Coins"), won);

    const auto bought = prefsAt(app, "bought");
    EXPECT_EQ(intKey(bought, "Coins"), won - 500);
    EXPECT_EQ(intKey(bought, "Gun1"), 1);
    // The hunter's own count at the start of the third level must already show the rifle paid for.
    EXPECT_EQ(w.lines[2]["coins_before"], won - 500);

    const auto level2 = prefsAt(app, "level2");
    EXPECT_EQ(intKey(level2, "Unlocked"), 3);
    // This one is in the dump's run part, not among the stored keys: level 2 was hunted with rifle
    // 1, the one a single NextModleBtn press reached.
    EXPECT_EQ(app.readJson("level2.json")["run"]["g_no"], 1);
    // Quit stored it all.
    const std::string list = app.runRaw({"prefs", "--data-dir", app.dir().string(), "list"}).out;
    // The list comes from a separate prefs command on the same folder after the game has ended.
    // The coins expected are those left after the third hunt.
    EXPECT_NE(list.find("Coins = " + std::to_string(w.lines[2]["coins_after"].get<int>())), std::string::npos) << list;
    EXPECT_NE(list.find("Gun1 = 1"), std::string::npos) << list;
    EXPECT_NE(list.find("Unlocked = 3"), std::string::npos) << list;
    EXPECT_NE(list.find("GDPRConsentAd = 1"), std::string::npos) << list;
}

// Without consent the splash stays, the privacy policy opens, nothing is stored, and
// the next start asks again.
TEST(WholeGame, ConsentNotGivenKeepsTheSplash) {
    // Both walks share this harness, so the second start finds the folder as the first left it.
    AppHarness app;
    // At sixty frames a second, 1800 frames are half a minute: waiting alone must not move the
    // splash on.
    const Walk first = walk(app, R"([
        {"frames": 120}, {"press": "On_PrivacyButton"},
        {"frames": 1800}, {"expect": {"scene": "Orrin_Splash", "active": "Canvas/PrivacyPanel"}}, {"dump": "@/waited.json"}
    ])",
                            {});
    ASSERT_EQ(first.run.code, 0) << first.run.err;
    EXPECT_EQ(prefsAt(app, "waited"), nlohmann::json::object());
    EXPECT_NE(first.run.err.find("privacy"), std::string::npos) << "the policy address is opened";
    // A key that was never stored is printed as 0; the empty prefs above show that it is absent.
    EXPECT_EQ(app.runRaw({"prefs", "--data-dir", app.dir().string(), "get", "GDPRConsentAd"}).out, "0\n");

    const Walk again = walk(app, R"([
        {"frames": 120}, {"expect": {"scene": "Orrin_Splash", "active": "Canvas/PrivacyPanel"}},
        {"press": "On_AgreeButton"}, {"until": {"scene": "Orrin_MainMenu"}}
    ])",
                            {});
    ASSERT_EQ(again.run.code, 0) << again.run.err;
    EXPECT_EQ(app.runRaw({"prefs", "--data-dir", app.dir().string(), "get", "GDPRConsentAd"}).out, "1\n");
}

// Every menu screen's Escape, and every button of the hunt's panels, with the ad layer
// running (the phone) and without it (the desktop): a pause holds while the ads work.
TEST(WholeGame, EveryEscapeAndEveryHuntPanel) {
    for (const char* platform : {"android", "desktop"}) {
        SCOPED_TRACE(platform);
        AppHarness menus;
        // The quit question is dismissed both ways, by its No button and by a second Escape. After
        // that each Escape goes back one screen, so the script has to choose again before it can
        // go one screen deeper.
        const Walk m = walk(menus, R"([
            {"frames": 62}, {"expect": {"scene": "Orrin_MainMenu"}},
            {"key": "Escape"}, {"expect": {"text": "Quit the game?"}}, {"press": "OnClickNo"},
            {"key": "Escape"}, {"expect": {"text": "Quit the game?"}}, {"key": "Escape"}, {"frames": 1},
            {"press": "OnPlayButtonClicked"}, {"key": "Escape"}, {"expect": {"scene": "Orrin_MainMenu"}},
            {"press": "OnPlayButtonClicked"}, {"press": "Environmen_SelForest"}, {"press": "SelectButton"},
            {"key": "Escape"}, {"expect": {"scene": "Orrin_GroundSelection"}},
            {"press": "Environmen_SelForest"}, {"press": "SelectButton"}, {"press": "onEasyButton"}, {"press": "SelectButton"},
            {"key": "Escape"}, {"expect": {"scene": "Orrin_ModeSelection"}},
            {"press": "onEasyButton"}, {"press": "SelectButton"}, {"press": "select"},
            {"key": "Escape"}, {"expect": {"scene": "Orrin_GunSelection"}},
            {"press": "select"}, {"expect": {"scene": "Orrin_LevelSelection"}}
        ])",
                                {"--start-scene", "Orrin_MainMenu", "--platform", platform});
        // Only an expectation, so the hunt below still runs when the menus fail. The hunt's own
        // check has to stop the test, since its dumps may be missing after a failed script.
        EXPECT_EQ(m.run.code, 0) << m.run.err;

        AppHarness hunt;
        // No hunter here, so the script closes the briefing itself and nothing is shot. After the
        // restart it lets two frames pass before "until": the scene being left is Orrin_Game_Play
        // too, and could satisfy the wait at once.
        const Walk h = walk(hunt, R"([
            {"frames": 150}, {"press": "OnObjectiveOk"}, {"frames": 30}, {"expect": {"run": {"GameStarted": true}}},
            {"key": "Escape"}, {"expect": {"active": "GamePlayUI/UICanvas/pausedPanel"}}, {"frames": 300}, {"dump": "@/paused.json"},
            {"press": "OnTapResume"}, {"frames": 5}, {"dump": "@/resumed.json"},
            {"key": "Escape"}, {"press": "OnTapSettings"}, {"frames": 5}, {"dump": "@/settings.json"},
            {"press": "OnTapRestart_Success"}, {"frames": 2}, {"until": {"scene": "Orrin_Game_Play"}}, {"dump": "@/restarted.json"},
            {"frames": 150}, {"press": "OnObjectiveOk"}, {"frames": 5}, {"expect": {"run": {"GameStarted": true}}},
            {"key": "Escape"}, {"press": "OnTapHome"}, {"until": {"scene": "Orrin_MainMenu"}}, {"dump": "@/home.json"}
        ])",
                                {"--play", "forest:easy:0", "--platform", platform});
        ASSERT_EQ(h.run.code, 0) << h.run.err;
        const auto paused = hunt.readJson("paused.json");
        // A limit of 0.01 rather than an exact 0 lets a very small time scale count as a pause.
        EXPECT_LT(paused["time_scale"].get<double>(), 0.01) << "five seconds of ads and the pause still holds";
        EXPECT_EQ(paused["run"]["GameStarted"], false);
        const auto resumed = hunt.readJson("resumed.json");
        EXPECT_EQ(resumed["time_scale"], 1.0);
        EXPECT_EQ(resumed["run"]["GameStarted"], true);
        EXPECT_LT(hunt.readJson("settings.json")["time_scale"].get<double>(), 0.01) << "settings over the pause";
        const auto restarted = hunt.readJson("restarted.json");
        // The dump comes before the second OnObjectiveOk, so the hunt must not have started again
        // yet.
        EXPECT_EQ(restarted["run"]["GameStarted"], false) << "a fresh briefing";
        EXPECT_EQ(restarted["run"]["CurrLevelIndex"], 0);
        EXPECT_EQ(restarted["time_scale"], 1.0);
        const auto home = hunt.readJson("home.json");
        // Home was pressed from the pause, so the menu must get its normal time back.
        EXPECT_EQ(home["time_scale"], 1.0);
        EXPECT_EQ(intKey(home["prefs"], "Coins"), 0) << "a hunt left unwon pays nothing";
    }
}

}  // namespace
}  // namespace orrin::test
