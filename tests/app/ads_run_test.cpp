// The ad layer in a game run: the dump's "ads" object and the platform and network
// options.
#include <gtest/gtest.h>

#include <algorithm>

#include "app_harness.h"

namespace orrin::test {
namespace {

TEST(AppAds, DumpCarriesTheAdSettingsOrdersAndCallerState) {
    AppHarness app;
    const AppResult r = app.run({"--frames", "3", "--dump", app.path("d.json"), "--network", "unreachable"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto ads = app.readJson("d.json")["ads"];
    for (const char* key : {"Admobbanner", "AdmobInter4", "UnityId", "Account_Name", "icon_linkKey", "checkbanner",
                            "is_ParsingDone", "Ads_Off", "Check_AB", "Iconlist", "FullInst_list"})
        EXPECT_TRUE(ads.contains(key)) << key;
    EXPECT_EQ(ads["orders"].size(), 6u);
    EXPECT_EQ(ads["caller"], false);
    EXPECT_EQ(ads["reader"], false);
    EXPECT_EQ(ads["Check_AB"], true);
}

TEST(AppAds, PlatformAndNetworkOptions) {
    AppHarness app;
    EXPECT_EQ(app.run({"--frames", "1", "--platform", "desktop", "--network", "reachable"}).code, 0);
    EXPECT_EQ(app.run({"--frames", "1", "--platform", "ios"}).code, 2);
    EXPECT_EQ(app.run({"--frames", "1", "--network", "maybe"}).code, 2);
    const AppResult missing = app.run({"--frames", "1", "--packaged-dir", app.path("nowhere")});
    EXPECT_EQ(missing.code, 0) << "a missing packaged folder leaves the defaults";
}

// The game's own scenes from the splash: the main menu starts the configuration reader,
// the first level selection makes the ad caller (the packaged file names no remote
// files, so the chain stops idle), and from then on the main menu, the exit question
// and the level selection ask for their interstitials. Order kind 2 (exit) starts with
// the any-interstitial, kind 0 (level selection) with the interstitial, so the format
// that went from ready to shown tells which placement asked.
class AppAdsWalk : public ::testing::Test {
protected:
    AppHarness app;
    nlohmann::json at(const char* name) const { return app.readJson(std::string(name) + ".json"); }
    static long opened(const nlohmann::json& dump) {
        const auto& log = dump["log"];
        return std::count(log.begin(), log.end(), "HandleInterstitialOpened admob event received");
    }
    AppResult walk(const char* platform) const {
        const std::string toLevels = R"({"press": "OnPlayButtonClicked"}, {"press": "Environmen_SelForest"},
            {"press": "SelectButton"}, {"press": "onEasyButton"}, {"press": "SelectButton"}, {"press": "select"})";
        auto dump = [&](const char* name) { return R"({"dump": ")" + app.path(std::string(name) + ".json") + R"("})"; };
        app.writeFile("s.json", "[" + std::string(R"({"frames": 5}, {"press": "On_AgreeButton"}, {"frames": 620},
            {"expect": {"scene": "Orrin_MainMenu"}}, {"frames": 10}, )") + dump("menu") + ", " + toLevels +
                                    R"(, {"wait": 2}, )" + dump("levels") + R"(,
            {"key": "Escape"}, {"key": "Escape"}, {"key": "Escape"}, {"key": "Escape"},
            {"expect": {"scene": "Orrin_MainMenu"}}, {"wait": 4}, )" + dump("back") + R"(,
            {"press": "OnExit"}, {"frames": 2}, )" + dump("exit") + R"(, {"wait": 4}, {"press": "OnClickNo"}, )" +
                                    toLevels + R"(, {"frames": 2}, )" + dump("again") + "]");
        return app.run({"--platform", platform, "--network", "reachable", "--script", app.path("s.json")}, app::AppSetup{});
    }
};

TEST_F(AppAdsWalk, MenusStartTheAdsAndPanelsCallTheirPlacements) {
    const AppResult r = walk("android");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto menu = at("menu")["ads"];
    EXPECT_EQ(menu["reader"], true) << "the main menu starts the reader";
    EXPECT_EQ(menu["caller"], false);

    const auto levels = at("levels");
    EXPECT_EQ(levels["ads"]["caller"], true) << "the level selection's fallback makes the caller";
    EXPECT_EQ(levels["ads"]["checkisinterstitial"], true);
    EXPECT_EQ(levels["ads"]["checkisinterstitialAny"], true);
    EXPECT_EQ(opened(levels), 0) << "no caller yet when the first level selection opened";

    const auto back = at("back"), exit = at("exit"), again = at("again");
    EXPECT_GE(opened(back), 1) << "a later main-menu visit asks for the level-selection interstitial";
    EXPECT_EQ(back["ads"]["checkisinterstitialAny"], true);
    EXPECT_EQ(exit["ads"]["checkisinterstitialAny"], false) << "the exit question showed the any-interstitial";
    EXPECT_EQ(opened(exit), opened(back) + 1);
    EXPECT_EQ(exit["time_scale"], 0.0) << "the game stands still behind the ad";
    EXPECT_EQ(exit["ads"]["checkisinterstitial"], true);
    EXPECT_EQ(again["ads"]["checkisinterstitial"], false) << "the level selection showed the interstitial";
    EXPECT_EQ(opened(again), opened(exit) + 1);
    EXPECT_EQ(again["time_scale"], 0.0);
}

// Escape on an interstitial closes the ad and does nothing else: over the level list it
// does not go back a screen, and over the pause panel it does not resume the hunt.
TEST_F(AppAdsWalk, EscapeOnAnAdClosesTheAdAndNothingUnderIt) {
    auto dump = [&](const char* name) { return R"({"dump": ")" + app.path(std::string(name) + ".json") + R"("})"; };
    app.writeFile("s.json", std::string(R"([{"frames": 5}, {"press": "On_AgreeButton"}, {"frames": 620},
        {"press": "OnPlayButtonClicked"}, {"press": "Environmen_SelForest"}, {"press": "SelectButton"},
        {"press": "onEasyButton"}, {"press": "SelectButton"}, {"press": "select"}, {"wait": 2},
        {"key": "Escape"}, {"press": "select"}, {"frames": 2}, )") + dump("levelad") + R"(,
        {"key": "Escape"}, {"frames": 2}, {"expect": {"scene": "Orrin_LevelSelection"}}, )" + dump("levels") + R"(,
        {"wait": 2}, {"press": "SelectLevel", "arg": 0}, {"press": "Start_Game"}, {"until": {"scene": "Orrin_Game_Play"}},
        {"press": "OnObjectiveOk"}, {"wait": 2}, {"key": "Escape"}, {"frames": 2}, )" + dump("pausead") + R"(,
        {"key": "Escape"}, {"frames": 2}, {"expect": {"active": "pausedPanel"}}, )" + dump("paused") + "]");
    const AppResult r = app.run({"--platform", "android", "--network", "reachable", "--script", app.path("s.json")},
                                app::AppSetup{});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto closed = [](const nlohmann::json& d) {
        const auto& log = d["log"];
        return std::count(log.begin(), log.end(), "HandleInterstitialClosed admob event received");
    };
    EXPECT_EQ(opened(at("levelad")), 1) << "the level list's interstitial was on screen";
    EXPECT_EQ(at("levelad")["time_scale"], 0.0);
    EXPECT_EQ(closed(at("levels")), 1) << "and Escape closed it";
    const auto pausead = at("pausead"), paused = at("paused");
    EXPECT_EQ(opened(pausead), 2) << "the pause panel's interstitial was on screen";
    EXPECT_EQ(closed(paused), 2) << "and Escape closed it";
    EXPECT_FLOAT_EQ(paused["time_scale"].get<float>(), 0.001f) << "the hunt stays paused behind its panel";
}

TEST_F(AppAdsWalk, DesktopShowsNoAds) {
    const AppResult r = walk("desktop");
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* name : {"back", "exit", "again"}) {
        const auto dump = at(name);
        EXPECT_EQ(opened(dump), 0) << name;
        EXPECT_EQ(dump["ads"]["checkisbanner"], false) << name;
        EXPECT_EQ(dump["time_scale"], 1.0) << name;
    }
}

}  // namespace
}  // namespace orrin::test
