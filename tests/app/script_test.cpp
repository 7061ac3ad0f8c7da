/*
 * Runs JSON scripts through the app harness against a small test scene and judges them by exit
 * code and error text. The tests expect 0 when the steps all finish, 1 when a step fails or the
 * run ends too early, and 2 when the script is refused before it runs. The scene leaves its
 * effects in prefs, which a later expect step in the same script reads back. Frame limits passed
 * as options pin down how many frames a step takes.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include "app_harness.h"

namespace orrin::test {
namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Go switches the scene, and the expect step right after it already has to find Other, so the
// press must have taken full effect before the next step is looked at.
TEST(AppScript, PressClicksTheBoundButtonAndTheNextStepSeesItsEffect) {
    AppHarness app;
    const AppResult r = app.runScript(R"([{"press": "Go"}, {"expect": {"scene": "Other"}}])");
    EXPECT_EQ(r.code, 0) << r.err;
}

// Three of these operations do have a button, but one that can't be clicked; the fourth has none.
// All must fail the run rather than pass as a press without effect.
TEST(AppScript, PressFailsNamingTheOpWhenNoClickableButtonIsBound) {
    struct Case {
        const char* op;
        const char* why;
    };
    for (const Case& c : {Case{"Secret", "its object is inactive"}, Case{"Locked", "not interactable"},
                          Case{"Disabled", "its component is disabled"}, Case{"Nothing", "nothing is bound"}}) {
        AppHarness app;
        // For Secret this builds [{"press": "Secret"}].
        const AppResult r = app.runScript(std::string(R"([{"press": ")") + c.op + R"("}])");
        EXPECT_EQ(r.code, 1) << c.why;
        EXPECT_TRUE(has(r.err, std::string("bound to \"") + c.op + "\"")) << r.err;
        EXPECT_TRUE(has(r.err, "step 1 of 1 (press)")) << r.err;
        // The list leaves out the buttons that can't be clicked and shows Pick twice, once for
        // each button bound to it.
        EXPECT_TRUE(has(r.err, "buttons bound now: Go, Pick, Pick")) << r.err;
    }
}

TEST(AppScript, PressWithArgPicksTheButtonBoundWithThatArg) {
    AppHarness app;
    EXPECT_EQ(app.runScript(R"([{"press": "Pick", "arg": 7}, {"expect": {"prefs": {"Picked": 7}}}])").code, 0);
    EXPECT_EQ(app.runScript(R"([{"press": "Pick", "arg": 3}, {"expect": {"prefs": {"Picked": 3}}}])").code, 0);
    // Pick is bound, but not with 4, so the press must fail instead of falling back to another
    // Pick button, and the message has to include the arg.
    const AppResult r = app.runScript(R"([{"press": "Pick", "arg": 4}])");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(has(r.err, "bound to \"Pick\" with arg 4")) << r.err;
}

struct ExpectCase {
    const char* expect;
    bool holds;
    const char* message;  // part of the failure
    // GoogleTest finds this by argument-dependent lookup and prints the checks as text; without it
    // a failing case would be shown as raw bytes.
    friend void PrintTo(const ExpectCase& c, std::ostream* os) { *os << c.expect; }
};

// Holds no state; it only ties the ExpectCase parameters to the TEST_P body below.
class AppScriptExpect : public ::testing::TestWithParam<ExpectCase> {};

// Wraps the checks of one case in a single expect step. The message is compared only when the
// checks should fail, which is why the holding cases leave it empty.
TEST_P(AppScriptExpect, HoldsOrFailsNamingTheActualValue) {
    AppHarness app;
    const ExpectCase& c = GetParam();
    const AppResult r = app.runScript(std::string(R"([{"expect": )") + c.expect + "}]");
    EXPECT_EQ(r.code, c.holds ? 0 : 1) << r.err;
    if (!c.holds) {
        EXPECT_TRUE(has(r.err, c.message)) << r.err;
    }
}

// A key that is not stored reads as 0: expecting Picked to be 0 holds, while expecting 1 fails and
// the message says the key is absent. An object can be given by its full path or by the tail of
// it, as Label and Canvas/Label show. Failures within one step are joined by a semicolon.
INSTANTIATE_TEST_SUITE_P(
    AppScriptExpectKinds, AppScriptExpect,
    ::testing::Values(
        ExpectCase{R"({"scene": "TestScene"})", true, ""},
        ExpectCase{R"({"scene": "Other"})", false, R"(scene is "TestScene", expected "Other")"},
        ExpectCase{R"({"prefs": {"Picked": 0, "Ratio": 0.1}})", true, ""},
        ExpectCase{R"({"prefs": {"Picked": 1}})", false, R"(prefs "Picked" is absent (0), expected 1)"},
        ExpectCase{R"({"prefs": {"Ratio": 0.25}})", false, R"(prefs "Ratio" is 0.1, expected 0.25)"},
        // An integer is compared with the key read as an int, as the game would read it.
        ExpectCase{R"({"prefs": {"Ratio": 1}})", false, R"(prefs "Ratio" is 0.1, expected 1)"},
        ExpectCase{R"({"run": {"CurrLevelIndex": 0, "GameStarted": false}})", true, ""},
        ExpectCase{R"({"run": {"CurrLevelIndex": 4}})", false, R"(run "CurrLevelIndex" is 0, expected 4)"},
        ExpectCase{R"({"text": "llo wor"})", true, ""},
        ExpectCase{R"({"text": "Hidden text"})", false, R"(no shown text contains "Hidden text"; shown: "Hello world")"},
        ExpectCase{R"({"active": "Canvas/Label"})", true, ""},
        ExpectCase{R"({"active": "Label"})", true, ""},
        ExpectCase{R"({"active": "Canvas/Panel"})", false, R"("Canvas/Panel" is inactive)"},
        ExpectCase{R"({"active": "Panel/Secret"})", false, R"("Panel/Secret" is inactive)"},
        ExpectCase{R"({"active": "Canvas/Nowhere"})", false, R"("Canvas/Nowhere" does not exist)"},
        // Every check that fails is named.
        ExpectCase{R"({"scene": "Other", "text": "Nope"})", false, R"(expected "Other"; no shown text contains "Nope")"}));

TEST(AppScript, WaitCountsUnscaledVirtualTimeAndTheLimitFailsARunThatIsNotDone) {
    AppHarness app;
    // Freezing game time does not stretch the wait: 1 frame for the press, 10 for 1 s.
    const std::string steps = R"([{"press": "Freeze"}, {"wait": 1}])";
    // The need is 1 + 10 = 11 frames, so a limit of 11 just passes and 10 is one short. Testing
    // both sides catches a wait that is a frame too long or too short.
    EXPECT_EQ(app.runScript(steps, {"--frame-time", "0.1", "--frames", "11"}).code, 0);
    const AppResult r = app.runScript(steps, {"--frame-time", "0.1", "--frames", "10"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(has(r.err, "script step 2 of 2 (wait) not done when the frame limit of 10 frames was reached")) << r.err;
}

TEST(AppScript, FramesAndKeyStepsTakeTheirFrames) {
    AppHarness app;
    // A limit equal to the frames needed is enough; one fewer fails the run.
    EXPECT_EQ(app.runScript(R"([{"frames": 3}])", {"--frames", "3"}).code, 0);
    EXPECT_EQ(app.runScript(R"([{"frames": 3}])", {"--frames", "2"}).code, 1);
    // Pressed in the first frame after the step, released in the next.
    EXPECT_EQ(app.runScript(R"([{"key": "Escape"}, {"expect": {"prefs": {"EscDown": 1, "EscUp": 2}}}])").code, 0);
}

// The until step sits between 1 and 2 frames under a limit of 3, so it has no frame to spare if
// its checks already hold.
TEST(AppScript, UntilTakesFramesTillItsChecksHoldAndFailsAfterItsTimeout) {
    AppHarness app;
    EXPECT_EQ(app.runScript(R"([{"frames": 1}, {"until": {"scene": "TestScene"}}, {"frames": 2}])", {"--frames", "3"}).code, 0)
        << "checks that hold at once take no frame";
    // No step presses Escape, so EscUp never becomes 1 and only the timeout can end this step.
    const AppResult r = app.runScript(R"([{"until": {"prefs": {"EscUp": 1}}, "timeout": 0.05}])");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(has(r.err, "still not so after 0.05 s: prefs \"EscUp\"")) << r.err;
}

// At 1 s a frame, ten minutes are 600 frames, and the wait of 601 s needs one more than that. The
// default limit thus depends on the frame time.
TEST(AppScript, WithoutALimitAScriptStopsAfterTenMinutesOfFrames) {
    AppHarness app;
    const AppResult r = app.runScript(R"([{"wait": 601}])", {"--frame-time", "1"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(has(r.err, "frame limit of 600 frames")) << r.err;
}

// Quitting is no success while steps remain: the frames step never gets its turn, so the run must
// end with 1 and name the step it was in.
TEST(AppScript, AGameThatQuitsBeforeTheLastStepFailsTheRun) {
    AppHarness app;
    const AppResult r = app.runScript(R"([{"press": "Quit"}, {"frames": 5}])");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(has(r.err, "the game ended during script step 1 of 2 (press)")) << r.err;
}

// The script itself is well formed, so this is a failure at run time with code 1, not a usage
// error with code 2, and no file may be left behind.
TEST(AppScript, AScreenshotInAHeadlessRunFailsSayingWhy) {
    AppHarness app;
    const AppResult r = app.runScript(R"([{"frames": 1}, {"screenshot": "a.png"}])");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(has(r.err, "nothing is drawn in a headless run")) << r.err;
    EXPECT_FALSE(std::filesystem::exists(app.path("a.png")));
}

// These scripts are refused while being read, hence code 2. Where the fault lies in one step, the
// message can name it by its number, counted from 1.
TEST(AppScript, BadScriptsAreUsageErrors) {
    struct Case {
        const char* text;  // nullptr: no such file
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {nullptr, "cannot read script"},
             {"[{\"wait\": 1}", "is not valid JSON"},
             {"[{\"wait\": 1e400}]", "is not valid JSON"},  // a number no double holds
             {R"({"wait": 1})", "expected a JSON array of steps"},
             {R"([5])", "step 1: expected an object"},
             {R"([{"wait": 1}, {"jump": 2}])", R"(step 2: unknown step {"jump":2} (steps: aim, animal, dump, expect, fire, frames, key, press, reload, scope, screenshot, until, wait, zoom))"},
             {R"([{"until": {"scene": "TestScene"}, "timeout": 0}])", "\"timeout\" wants a number of seconds above 0"},
             {R"([{"until": 3}])", "\"until\" wants an object of checks"},
             {R"([{"wait": 1, "frames": 2}])", "\"frames\" and \"wait\" in one step"},
             {R"([{"wait": "1"}])", "\"wait\" wants a number of seconds"},
             {R"([{"wait": -1}])", "\"wait\" wants a number of seconds"},
             {R"([{"wait": 1, "extra": 1}])", "unexpected \"extra\""},
             {R"([{"frames": 1.5}])", "\"frames\" wants a whole number"},
             {R"([{"press": 5}])", "\"press\" wants an operation name"},
             {R"([{"press": "Pick", "arg": [1]}])", "\"arg\" wants a number"},
             {R"([{"key": ""}])", "\"key\" wants a key name"},
             {R"([{"dump": 1}])", "\"dump\" wants a file name"},
             {R"([{"screenshot": ""}])", "\"screenshot\" wants a file name"},
             {R"([{"expect": {}}])", "\"expect\" wants an object of checks"},
             {R"([{"expect": {"colour": "red"}}])", "unknown expectation \"colour\""},
             {R"([{"expect": {"scene": 1}}])", "expect \"scene\" wants a string"},
             {R"([{"expect": {"prefs": {"Coins": "5"}}}])", "expect prefs \"Coins\" wants a number"},
             {R"([{"expect": {"run": {"Nope": 1}}}])", "unknown field \"Nope\" (fields: CurrLevelIndex, GameStarted"},
             {R"([{"expect": {"run": {"GameStarted": 1}}}])", "\"GameStarted\" wants a value like false, got 1"},
         }) {
        AppHarness app;
        // This path is never written, so a case with null text exercises the unreadable file.
        std::string script = app.path("missing.json");
        if (c.text) {
            app.writeFile("bad.json", c.text);
            script = app.path("bad.json");
        }
        const AppResult r = app.run({"--script", script});
        EXPECT_EQ(r.code, 2) << (c.text ? c.text : "missing file");
        EXPECT_TRUE(has(r.err, c.message)) << r.err;
    }
}

// Hostile or mistyped scripts: each is refused before it runs, naming the step, and
// the value quoted in the message is cut short (a deep one used to crash the dump).
TEST(AppScript, HostileScriptsAreUsageErrorsNamingTheStep) {
    // Brackets 100000 deep would exhaust the stack of a recursive parser or printer. The nested
    // value has 20 levels, just a little over the limit of 16, and longText checks that a quoted
    // value is shortened.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string nested = std::string(20, '[') + "1" + std::string(20, ']');
    const std::string longText(100000, 'x');
    struct Case {
        std::string text;
        std::string message;
    };
    // Values like [[[[1]]]] stay under the depth limit, so they reach the step's own check and get
    // quoted. The large zoom numbers guard against narrowing: 4294967297 is 2^32 + 1 and would
    // become 1 in 32 bits, a valid level, while 18446744073709551615 would become -1.
    for (const Case& c : std::vector<Case>{
             {deep, "is nested deeper than 16 levels"},
             {"[" + nested + "]", "is nested deeper than 16 levels"},
             {R"([{"wait": 1}, )" + nested + "]", "is nested deeper than 16 levels"},
             {R"([{"wait": 1}, {"wait": [[[[1]]]]}])", "step 2: \"wait\" wants a number of seconds (0 or more), got [[[[1]]]]"},
             {R"([{"press": "Go", "arg": [[[[[1]]]]]}])", "step 1: \"arg\" wants a number"},
             {R"([{"expect": {"shooting": {"x": 1}}}, {"expect": [[[[1]]]]}])", "step 2: \"expect\" wants an object"},
             {R"([{"wait": ")" + longText + R"("}])", "step 1: \"wait\" wants a number of seconds (0 or more), got \"xxx"},
             {R"([{"aim": {"yaw": 1e308, "pitch": 0}}])", "step 1: \"aim\" \"yaw\" wants degrees from -360 to 360, got 1e+308"},
             {R"([{"aim": {"yaw": 0, "pitch": -1e39}}])", "step 1: \"aim\" \"pitch\" wants degrees from -90 to 90"},
             {R"([{"aim": {"yaw": 361, "pitch": 0}}])", "step 1: \"aim\" \"yaw\" wants degrees"},
             {R"([{"zoom": 4294967297}])", "step 1: \"zoom\" wants a zoom level from 0 to 99, got 4294967297"},
             {R"([{"zoom": 18446744073709551615}])", "step 1: \"zoom\" wants a zoom level from 0 to 99"},
             {R"([{"zoom": -1}])", "step 1: \"zoom\" wants a zoom level"},
             {R"([{"frames": 1}, {"key": "Escpe"}])", "step 2: \"key\" wants a key name such as \"Escape\""},
             {R"([{"key": "escape"}])", "step 1: \"key\" wants a key name"},
         }) {
        AppHarness app;
        app.writeFile("bad.json", c.text);
        const AppResult r = app.run({"--script", app.path("bad.json")});
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_TRUE(has(r.err, c.message)) << r.err.substr(0, 400);
        // The 100000 characters of longText must not come back whole in the message.
        EXPECT_LT(r.err.size(), 1000u) << c.message;
    }
}

// Takes names from the ends of the letter, digit, function key and mouse button ranges, where an
// off-by-one in the lookup would show. Spelling is case sensitive: the test above has "escape"
// refused.
TEST(AppScript, KeyNamesAtTheEdgesOfTheInputsListAreTaken) {
    AppHarness app;
    for (const char* key : {"A", "Z", "0", "9", "F1", "F12", "LeftControl", "Mouse0", "Mouse2"}) {
        const AppResult r = app.runScript(std::string(R"([{"key": ")") + key + R"("}])");
        EXPECT_EQ(r.code, 0) << key << ": " << r.err;
    }
}

TEST(AppScript, NewStepsPlugIntoTheRegistry) {
    // A step that needs two calls: it proves the runner keeps asking, frame by frame.
    class TwoFrames : public app::ScriptStep {
    public:
        bool advance(app::ScriptContext& ctx) override {
            // Leaves the count in prefs, where the expect step of the script can read it after
            // this step is done.
            ctx.rt.prefs().setInt("Calls", ++calls_);
            return calls_ == 3;
        }

    private:
        int calls_ = 0;
    };
    AppHarness app;
    app::AppSetup setup = testSetup();
    // Starts from the built-in steps and adds to them; a registry with only "two" would not know
    // the expect step used below.
    setup.steps = [] {
        app::StepRegistry r = app::builtinSteps();
        r.add("two", [](const nlohmann::json&, const app::StepParseContext&) { return std::make_unique<TwoFrames>(); });
        return r;
    };
    app.writeFile("s.json", R"([{"two": true}, {"expect": {"prefs": {"Calls": 3}}}])");
    // The step is done on its third call, yet 2 frames are enough, so its first call comes before
    // any frame has run.
    const AppResult r = app.run({"--script", app.path("s.json"), "--frames", "2"}, setup);
    EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
}  // namespace orrin::test
