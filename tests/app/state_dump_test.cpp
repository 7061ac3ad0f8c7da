/*
 * Checks the JSON picture of the game's state, made in three ways: by the --dump option when the
 * run ends, by a dump step in the middle of a script, and by calling dumpState on a bare Runtime.
 * The first tests read the written files back; the last compares the returned JSON directly.
 */
#include "app/state_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app_harness.h"

namespace orrin::test {
namespace {

// Compares whole items, so "Canvas/Panel" is not found just because "Canvas/Panel/Secret" is in
// the array.
bool contains(const nlohmann::json& array, const std::string& item) {
    return std::find(array.begin(), array.end(), item) != array.end();
}

TEST(AppDump, HoldsSceneSettingsRunStateTextsActiveObjectsAndLog) {
    AppHarness app;
    const AppResult r =
        app.runScript(R"([{"press": "Pick", "arg": 7}, {"press": "Freeze"}])",
                      {"--start-scene", "TestScene", "--dump", app.path("d.json")});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto d = app.readJson("d.json");

    EXPECT_EQ(d["scene"], "TestScene");
    EXPECT_EQ(d["scenes"], nlohmann::json::array({"TestScene"}));
    // Freeze, the second press, set the scale to 0. The two presses took one frame each, hence
    // frame 2 and the closing log line.
    EXPECT_EQ(d["time_scale"], 0.0);
    EXPECT_EQ(d["frame"], 2);
    // Integers stay integers, floats print as their shortest text.
    EXPECT_TRUE(d["prefs"]["Picked"].is_number_integer());
    EXPECT_EQ(d["prefs"]["Picked"], 7);
    EXPECT_TRUE(d["prefs"]["Ratio"].is_number_float());
    std::stringstream text;
    text << std::ifstream(app.path("d.json")).rdbuf();
    // Searches the raw text, because parsing would hide how the number was written. The line break
    // right after 0.1 also requires Ratio to be the last entry of its object, or a comma would
    // stand there.
    EXPECT_NE(text.str().find("\"Ratio\": 0.1\n"), std::string::npos) << "not 0.10000000149...: " << text.str();

    EXPECT_EQ(d["run"]["CurrLevelIndex"], 0);
    EXPECT_EQ(d["run"]["Forest"], false);
    EXPECT_EQ(d["run"].size(), app::RunState().fields().size());

    EXPECT_EQ(d["texts"], nlohmann::json({{"Canvas/Label", "Hello world"}}));
    EXPECT_TRUE(contains(d["active"], "Canvas/Label"));
    EXPECT_TRUE(contains(d["active"], "Canvas/Go"));
    EXPECT_FALSE(contains(d["active"], "Canvas/Panel"));
    EXPECT_FALSE(contains(d["active"], "Canvas/Panel/Secret"));

    EXPECT_TRUE(contains(d["log"], "seed 42"));
    EXPECT_EQ(d["log"].back(), "run ended after 2 frames");
}

TEST(AppDump, TheDumpStepWritesTheStateOfItsMoment) {
    AppHarness app;
    // The step writes its file before Go is pressed and the option writes after the run, so one
    // run yields both scenes.
    const std::string steps = R"([{"dump": ")" + app.path("before.json") + R"("}, {"press": "Go"}])";
    const AppResult r = app.runScript(steps, {"--dump", app.path("after.json")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(app.readJson("before.json")["scene"], "TestScene");
    EXPECT_EQ(app.readJson("after.json")["scene"], "Other");
}

TEST(AppDump, IsWrittenAfterAFailedRunAndAnUnwritableDumpFailsTheRun) {
    AppHarness app;
    EXPECT_EQ(app.runScript(R"([{"press": "Nothing"}])", {"--dump", app.path("d.json")}).code, 1);
    EXPECT_EQ(app.readJson("d.json")["scene"], "TestScene");

    // The frame itself runs fine; the missing folder alone turns the exit code to 1.
    const AppResult r = app.run({"--frames", "1", "--dump", app.path("no/such/folder/d.json")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("--dump: cannot write"), std::string::npos) << r.err;
}

TEST(AppDump, RepeatedPathsOfShownTextsStayApart) {
    Runtime rt;
    rt.registerScene({"S",
                      [](Runtime& r, Scene&) {
                          GameObject& a = r.createObject("Row");
                          // Both texts sit on one object and so share the path "Row", as does the
                          // text of the second object named Row below.
                          a.addComponent<Text>().text = "one";
                          a.addComponent<Text>().text = "two";
                          r.createObject("Row").addComponent<Text>().text = "three";
                      },
                      nullptr});
    rt.loadSceneNow("S");
    app::RunState run;
    // The suffix counts texts, not objects: the second text of the first Row is already "Row#2",
    // which makes the other object's text "Row#3". Without it the three would fall on one JSON
    // key.
    EXPECT_EQ(app::dumpState(rt, run)["texts"],
              nlohmann::json({{"Row", "one"}, {"Row#2", "two"}, {"Row#3", "three"}}));
}

}  // namespace
}  // namespace orrin::test
