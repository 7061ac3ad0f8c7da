// An aggressive animal in the real gameplay scene, end to end through the script runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "app/app_harness.h"
#include "content/scenes/scene_registry.h"

namespace orrin::test {
namespace {

std::string dumpName(int second) {
    std::string name = "d";
    name += std::to_string(second);
    name += ".json";
    return name;
}

TEST(AnimalAttack, ALionTwentyUnitsAwayKillsThePlayerInTenBitesAndTheLevelIsLost) {
    AppHarness app;
    nlohmann::json steps = nlohmann::json::parse(R"([{"frames": 60}, {"press": "OnObjectiveOk"}, {"frames": 2},
                                                     {"animal": "Lion", "distance": 20}])");
    steps.push_back({{"dump", app.path("start.json")}});
    constexpr int kSeconds = 45;
    for (int k = 0; k < kSeconds; ++k) {
        steps.push_back({{"wait", 1}});
        steps.push_back({{"dump", app.path(dumpName(k))}});
    }
    app.writeFile("s.json", steps.dump());
    app::AppSetup game;
    game.registerScenes = content::registerScenes;
    const AppResult r = app.run({"--play", "forest:easy:3", "--script", app.path("s.json")}, game);
    ASSERT_EQ(r.code, 0) << r.err;

    const nlohmann::json start = app.readJson("start.json");
    ASSERT_EQ(start["player"]["health"], 100);
    const auto lion = std::find_if(start["animals"].begin(), start["animals"].end(),
                                   [](const nlohmann::json& a) { return a["name"] == "LionAggressive"; });
    ASSERT_NE(lion, start["animals"].end());

    // Health falls ten at a time, one bite after another, to nothing.
    std::vector<int> seen = {100};
    nlohmann::json last;
    for (int k = 0; k < kSeconds; ++k) {
        last = app.readJson(dumpName(k));
        const int health = static_cast<int>(std::lround(last["player"]["health"].get<double>()));
        EXPECT_EQ(health % 10, 0) << "second " << k;
        EXPECT_LE(health, seen.back()) << "second " << k;
        EXPECT_GE(seen.back() - health, 0);
        EXPECT_LE(seen.back() - health, 10) << "at most one bite a second at its rate of 1.5 s";
        if (health != seen.back()) seen.push_back(health);
    }
    ASSERT_EQ(seen.size(), 11u) << "ten bites from 100 to 0";
    EXPECT_EQ(seen.back(), 0);
    const auto& active = last["active"];
    EXPECT_TRUE(std::any_of(active.begin(), active.end(),
                            [](const nlohmann::json& p) { return p.get<std::string>().find("failedPanel") != std::string::npos; }))
        << "the failure panel is open";
    EXPECT_EQ(last["time_scale"], 0);
}

// The dump lists a mission's animals whatever they do: level 52's two elephants stand
// still and are there, beside the roaming and the turning ones.
TEST(AnimalAttack, TheDumpListsEveryAnimalOfAMissionStandingOnesIncluded) {
    AppHarness app;
    app.writeFile("s.json", R"([{"frames": 60}, {"press": "OnObjectiveOk"}, {"frames": 2}])");
    app::AppSetup game;
    game.registerScenes = content::registerScenes;
    const AppResult r = app.run({"--play", "forest:easy:52", "--script", app.path("s.json"), "--dump", app.path("d.json")}, game);
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json animals = app.readJson("d.json")["animals"];
    std::map<std::string, int> species;
    for (const nlohmann::json& a : animals) {
        ++species[a["species"].get<std::string>()];
        if (a["species"] == "Elephant") EXPECT_EQ(a["behaviour"], "standing");
        else EXPECT_NE(a["behaviour"], "standing") << a["species"];
    }
    EXPECT_EQ(species["Elephant"], 2);
    EXPECT_EQ(animals.size(), 10u) << "the level's whole mix";
}

// Roaming, spawned and turning animals leave a mission winnable: a scripted hunter who
// waits for a standing animal in range wins levels of the head-shot and body-shot bands
// (a body shot takes 40 of an animal's 100, so the body band needs three hits a kill).
TEST(AnimalAttack, MissionLevelsWithRoamingAnimalsAreWonByScript) {
    struct Case {
        int level;
        const char* zone;
    };
    for (Case c : {Case{15, "Head"}, Case{20, "Head"}, Case{47, "Body"}}) {
        SCOPED_TRACE(c.level);
        AppHarness app;
        nlohmann::json steps = nlohmann::json::parse(R"([{"frames": 60}, {"press": "OnObjectiveOk"}, {"frames": 30}])");
        for (int k = 0; k < 40; ++k)  // shots until the level is over
            for (const nlohmann::json& s : {nlohmann::json{{"aim", {{"tag", c.zone}, {"nearest", true}}}}, nlohmann::json{{"fire", true}},
                                            nlohmann::json{{"wait", 1}}, nlohmann::json{{"reload", true}}, nlohmann::json{{"wait", 3}}})
                steps.push_back(s);
        app.writeFile("s.json", steps.dump());
        app::AppSetup game;
        game.registerScenes = content::registerScenes;
        const AppResult r = app.run({"--play", "forest:easy:" + std::to_string(c.level), "--script", app.path("s.json"),
                                     "--dump", app.path("end.json")},
                                    game);
        const nlohmann::json end = app.readJson("end.json");
        EXPECT_EQ(end["shooting"]["result"], "success") << r.err;
    }
}

}  // namespace
}  // namespace orrin::test
