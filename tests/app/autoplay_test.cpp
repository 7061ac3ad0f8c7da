// The built-in hunter in the real gameplay scene, in-process on the virtual clock:
// the line it prints, what a won and a lost hunt store, ranges through Next, the
// hand-back to a person, and every level of every ground in both modes.
#include <gtest/gtest.h>

#include <sstream>

#include "app/frame_driver.h"
#include "app_harness.h"
#include "content/scenes/scene_registry.h"

namespace orrin::test {
namespace {

// Levels the hunter cannot win today by aimed play, each with its cause in the
// level's data or scene. The every-level test expects exactly these to be lost; empty
// a row once its cause is mended.
struct KnownLoser {
    const char* ground;
    const char* mode;
    int level;
    const char* cause;
};
constexpr KnownLoser kKnownLosers[] = {
    {"forest", "challenge", 59,
     "a heart shot is asked for: the heart lies inside the body's collider, so a shot aimed at it meets the "
     "body first and the hunter never finds a path that strikes the heart: time-out"},
};

const KnownLoser* knownLoser(const std::string& ground, const std::string& mode, int level) {
    for (const KnownLoser& k : kKnownLosers)
        if (ground == k.ground && mode == k.mode && level == k.level) return &k;
    return nullptr;
}

app::AppSetup gameSetup() {
    app::AppSetup s;
    s.registerScenes = content::registerScenes;
    return s;
}

struct Hunt {
    AppResult run;
    std::vector<nlohmann::ordered_json> lines;  // one a level played
};

// One --autoplay run in the harness's data folder (the run state put back first).
Hunt autoplay(const AppHarness& app, const std::string& play, std::uint64_t seed, app::AppSetup setup = gameSetup(),
              std::vector<std::string> extra = {}) {
    resetRunState();
    std::vector<std::string> args{"--seed", std::to_string(seed), "--play", play, "--autoplay"};
    args.insert(args.end(), extra.begin(), extra.end());
    Hunt h;
    h.run = app.run(args, std::move(setup));
    std::istringstream out(h.run.out);
    for (std::string line; std::getline(out, line);)
        if (!line.empty()) h.lines.push_back(nlohmann::ordered_json::parse(line));
    return h;
}

std::string prefsList(const AppHarness& app) {
    return app.runRaw({"prefs", "--data-dir", app.dir().string(), "list"}).out;
}

// The stored keys without the kill camera's per-level count ("SlowMo", "anima"), which
// every level rewrites while it runs, won or lost.
std::string progressKeys(const AppHarness& app) {
    std::istringstream in(prefsList(app));
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("SlowMo ") && !line.starts_with("anima ")) out += line + "\n";
    return out;
}

std::string describe(const nlohmann::ordered_json& line) {
    std::string what = "level " + line.value("level", nlohmann::ordered_json(-1)).dump() + ": " + line.value("reason", std::string("?")) +
                       " (kills " + line["kills"].dump() + "/" + line["quota"].dump() + ", zones " + line["zones"].dump() + ")";
    return what;
}

TEST(Autoplay, AWinPrintsOneLineAndStoresWhatAPersonsWinStores) {
    AppHarness app;
    const Hunt h = autoplay(app, "forest:easy:0", 1);
    ASSERT_EQ(h.run.code, 0) << h.run.err;
    ASSERT_EQ(h.lines.size(), 1u) << h.run.out;
    const nlohmann::ordered_json& line = h.lines.front();
    std::vector<std::string> keys;
    for (const auto& [key, value] : line.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"result", "level", "kills", "quota", "zones", "coins_before", "coins_after",
                                              "game_seconds", "real_seconds", "frames"}));
    EXPECT_EQ(line["result"], "success");
    EXPECT_GE(line["kills"].get<int>(), line["quota"].get<int>());
    EXPECT_EQ(line["quota"], 2);
    EXPECT_EQ(line["coins_before"], 0);
    // Every coin is a kill's 200 or a zone's reward.
    const std::map<std::string, int> reward{{"head", 100}, {"brain", 200}, {"heart", 150}, {"lungs", 150}, {"body", 50}};
    int paid = 200 * line["kills"].get<int>();
    for (const auto& [zone, shots] : line["zones"].items()) paid += reward.at(zone) * shots.get<int>();
    EXPECT_EQ(line["coins_after"].get<int>(), paid);
    EXPECT_GT(line["frames"].get<int>(), 0);
    EXPECT_GT(line["game_seconds"].get<double>(), 0);
    const std::string stored = prefsList(app);
    EXPECT_NE(stored.find("Coins = " + line["coins_after"].dump()), std::string::npos) << stored;
    EXPECT_NE(stored.find("Unlocked = 1"), std::string::npos) << "the next forest level is open: " << stored;
    // The run ends on the success panel, inside the level: the kill camera's permission
    // for its last animal is not handed to the next start (it let the first shots of
    // the next level's first seconds ride the kill camera).
    EXPECT_NE(stored.find("SlowMo = 0"), std::string::npos) << stored;
}

TEST(Autoplay, ARangeIsPlayedThroughNext) {
    AppHarness app;
    const Hunt h = autoplay(app, "forest:easy:0-2", 3);
    ASSERT_EQ(h.run.code, 0) << h.run.err << h.run.out;
    ASSERT_EQ(h.lines.size(), 3u) << h.run.out;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(h.lines[k]["level"], k);
        EXPECT_EQ(h.lines[k]["result"], "success");
        if (k > 0) {
            EXPECT_EQ(h.lines[k]["coins_before"], h.lines[k - 1]["coins_after"]) << "coins carry over";
        }
    }
    EXPECT_NE(prefsList(app).find("Unlocked = 3"), std::string::npos);
}

// Lost on purpose: a hunter that never fires runs out of time; one that stands still
// beside a lion is killed. Neither changes a stored key (a loss stores nothing).
TEST(Autoplay, AHuntLostOnPurposeLeavesEveryStoredKeyAsItWas) {
    AppHarness app;
    ASSERT_EQ(autoplay(app, "forest:easy:0", 1).run.code, 0);
    const std::string before = progressKeys(app);
    ASSERT_NE(before.find("Coins"), std::string::npos);

    app::AppSetup holdFire = gameSetup();
    holdFire.adjustHunt = [](app::HunterPlan& plan) { plan.holdFire = true; };
    struct Case {
        const char* why;
        std::vector<std::string> extra;
    };
    app.writeFile("lion.json", R"([{"until": {"run": {"GameStarted": true}}}, {"frames": 30},
                                   {"animal": "Lion", "distance": 20}, {"wait": 120}])");
    for (const Case& c : {Case{"time-out", {}}, Case{"death", {"--script", app.path("lion.json")}}}) {
        SCOPED_TRACE(c.why);
        const Hunt h = autoplay(app, "forest:easy:1", 2, holdFire, c.extra);
        EXPECT_EQ(h.run.code, 1) << h.run.err;
        ASSERT_EQ(h.lines.size(), 1u) << h.run.out << h.run.err;
        EXPECT_EQ(h.lines.front()["result"], "failed");
        EXPECT_EQ(h.lines.front()["reason"], c.why);
        EXPECT_EQ(h.lines.front()["kills"], 0);
        EXPECT_EQ(progressKeys(app), before);
    }
}

// A lion put 30 units before the hunter in the middle of a hunt is shot before it
// can bite.
TEST(Autoplay, AnAggressiveAnimalCloseByIsShotFirst) {
    AppHarness app;
    std::string script = R"([{"until": {"run": {"GameStarted": true}}}, {"frames": 30},
                             {"animal": "Lion", "distance": 30}, {"dump": "@/placed.json"}, {"wait": 5},
                             {"dump": "@/after.json"}, {"wait": 300}])";
    for (std::size_t at; (at = script.find("@/")) != std::string::npos;) script.replace(at, 2, app.dir().string() + "/");
    app.writeFile("lion.json", script);
    const Hunt h = autoplay(app, "forest:easy:3", 3, gameSetup(), {"--script", app.path("lion.json")});
    EXPECT_EQ(h.run.code, 0) << h.run.err;
    const auto named = [](const nlohmann::json& dump, const std::string& name) {
        for (const auto& a : dump["animals"])
            if (a["name"] == name) return true;
        return false;
    };
    ASSERT_TRUE(named(app.readJson("placed.json"), "LionAggressive"));
    const nlohmann::json after = app.readJson("after.json");
    EXPECT_FALSE(named(after, "LionAggressive")) << "the lion is down within 5 s";
    EXPECT_EQ(after["player"]["health"], 100) << "before it could bite";
}

// A headless driver that a "person" takes over after some frames, and that stops later.
class TakenOverDriver : public app::HeadlessDriver {
public:
    TakenOverDriver() : HeadlessDriver(1.0 / 60) {}
    std::optional<double> beginFrame(Runtime& rt) override {
        if (++frames_ > kStopAt) return std::nullopt;
        return HeadlessDriver::beginFrame(rt);
    }
    bool personActed() const override { return frames_ > kActAt; }

private:
    static constexpr int kActAt = 400, kStopAt = 1200;
    int frames_ = 0;
};

TEST(Autoplay, AKeyOrClickHandsControlBackToThePerson) {
    AppHarness app;
    app::AppSetup setup = gameSetup();
    setup.makeDriver = [](const app::Options&) { return std::make_unique<TakenOverDriver>(); };
    const Hunt h = autoplay(app, "forest:easy:0", 1, setup, {"--dump", app.path("d.json")});
    EXPECT_EQ(h.run.code, 0) << h.run.err;
    EXPECT_TRUE(h.lines.empty()) << "the person plays on: no outcome is the hunter's " << h.run.out;
    const nlohmann::json dump = app.readJson("d.json");
    EXPECT_NE(dump["log"].dump().find("autoplay: handed back to the player"), std::string::npos);
    EXPECT_EQ(dump["shooting"]["result"], "playing");
}

// Every level of a ground and mode, a fixed seed each (the level's number). Losers
// outside kKnownLosers fail the test, each named with why it was lost.
struct GroundMode {
    const char* ground;
    const char* mode;
    int levels;
    friend void PrintTo(const GroundMode& g, std::ostream* os) { *os << g.ground << ":" << g.mode; }
};

class EveryLevel : public ::testing::TestWithParam<GroundMode> {};

TEST_P(EveryLevel, IsWonByTheHunter) {
    const GroundMode& g = GetParam();
    AppHarness app;  // one data folder: the navigation cache is built once
    std::string lost, nowWon;
    for (int level = 0; level < g.levels; ++level) {
        const std::string play = std::string(g.ground) + ":" + g.mode + ":" + std::to_string(level);
        const Hunt h = autoplay(app, play, static_cast<std::uint64_t>(level));
        const KnownLoser* known = knownLoser(g.ground, g.mode, level);
        if (h.lines.size() != 1) {
            lost += "\n  level " + std::to_string(level) + ": no outcome (" + h.run.err + ")";
            continue;
        }
        const nlohmann::ordered_json& line = h.lines.front();
        const bool won = line["result"] == "success";
        EXPECT_EQ(h.run.code, won ? 0 : 1) << play;
        if (won) {
            EXPECT_GE(line["kills"].get<int>(), line["quota"].get<int>()) << play;
        }
        if (!won && !known) lost += "\n  " + describe(line);
        if (won && known) nowWon += " " + std::to_string(level);
    }
    EXPECT_TRUE(lost.empty()) << g.ground << ":" << g.mode << " levels lost:" << lost;
    if (!nowWon.empty())
        std::cout << g.ground << ":" << g.mode << " known losers won now (take them out of kKnownLosers):" << nowWon << '\n';
}

INSTANTIATE_TEST_SUITE_P(AllGrounds, EveryLevel,
                         ::testing::Values(GroundMode{"forest", "easy", 60}, GroundMode{"forest", "challenge", 60},
                                           GroundMode{"snow", "easy", 15}, GroundMode{"snow", "challenge", 15},
                                           GroundMode{"desert", "easy", 15}, GroundMode{"desert", "challenge", 15}),
                         [](const auto& info) { return std::string(info.param.ground) + "_" + info.param.mode; });

// One level of each band (15 levels apiece) of every ground and mode: the shortened
// table the sanitized build runs, where the every-level table would take too long.
class OneLevelPerBand : public ::testing::TestWithParam<GroundMode> {};

TEST_P(OneLevelPerBand, IsWonByTheHunter) {
    const GroundMode& g = GetParam();
    AppHarness app;
    std::string lost;
    for (int level = 3; level < g.levels; level += 15) {
        const std::string play = std::string(g.ground) + ":" + g.mode + ":" + std::to_string(level);
        ASSERT_EQ(knownLoser(g.ground, g.mode, level), nullptr) << play << " is a known loser: pick another";
        const Hunt h = autoplay(app, play, static_cast<std::uint64_t>(level));
        if (h.lines.size() != 1 || h.lines.front()["result"] != "success")
            lost += "\n  " + play + ": " + (h.lines.empty() ? h.run.err : describe(h.lines.front()));
    }
    EXPECT_TRUE(lost.empty()) << "levels lost:" << lost;
}

INSTANTIATE_TEST_SUITE_P(Bands, OneLevelPerBand,
                         ::testing::Values(GroundMode{"forest", "easy", 60}, GroundMode{"forest", "challenge", 60},
                                           GroundMode{"snow", "easy", 15}, GroundMode{"snow", "challenge", 15},
                                           GroundMode{"desert", "easy", 15}, GroundMode{"desert", "challenge", 15}),
                         [](const auto& info) { return std::string(info.param.ground) + "_" + info.param.mode; });

// Ten levels over five seeds each: a win does not rest on one lucky seed.
class LevelOverSeeds : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelOverSeeds, IsWonOnEverySeed) {
    AppHarness app;
    std::string lost;
    for (std::uint64_t seed = 101; seed <= 105; ++seed) {
        const Hunt h = autoplay(app, GetParam(), seed);
        if (h.lines.size() != 1 || h.lines.front()["result"] != "success")
            lost += "\n  seed " + std::to_string(seed) + ": " + (h.lines.empty() ? h.run.err : describe(h.lines.front()));
    }
    EXPECT_TRUE(lost.empty()) << GetParam() << " lost:" << lost;
}

INSTANTIATE_TEST_SUITE_P(TenLevels, LevelOverSeeds,
                         ::testing::Values("forest:easy:0", "forest:easy:14", "forest:easy:20", "forest:easy:35",
                                           "forest:easy:47", "forest:challenge:7", "forest:challenge:33",
                                           "snow:easy:9", "snow:challenge:12", "desert:challenge:4"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (ch == ':') ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace orrin::test
