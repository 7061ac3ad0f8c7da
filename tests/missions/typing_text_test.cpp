/*
 * Checks the mission briefing that is typed into a text panel one character at a time. The
 * sentence is built from the current level index, the HUD's kill counts and the level controller's
 * time limits, so loadLevel sets all three before the scene wakes. The clock freezes the world at
 * creation, and starting to type sets the time scale back to 1. When no sentence can be built, the
 * panel and the frozen world stay as they were.
 */
#include "missions/typing_text.h"

#include <string>
#include <vector>

#include "gameplay_fixture.h"
#include "hud/orrin_gameplay_ui_handler.h"
#include "missions/orrin_game_controller.h"
#include "missions/orrin_levels_controller.h"
#include "missions/timer.h"
#include "state/global_scripts.h"

namespace orrin::testing {
namespace {

// The same value that the clock sets as the time scale at creation.
constexpr float kFrozen = 0.0000001f;

// Gives every other level the value 1, so reading the wrong entry shows up in the sentence. A
// level outside 0 to 59 leaves the table uniform.
std::vector<int> killsAt(int level, int k) {
    std::vector<int> v(60, 1);
    if (level >= 0 && level < 60) v[level] = k;
    return v;
}
std::vector<float> limitsAt(int level, float t) {
    std::vector<float> v(60, 100);
    if (level >= 0 && level < 60) v[level] = t;
    return v;
}

class TypingTextTest : public GameplayFixture {
protected:
    TypingText* briefing = nullptr;
    Text* panel = nullptr;

    // The gameplay scene's order: clock, level controller, HUD, briefing panel.
    void loadLevel(int level, std::vector<int> kills, std::vector<float> limits) {
        // Set before load, so the index is in place when the scene's objects wake.
        GlobalScripts::CurrLevelIndex = level;
        load([&](Runtime&) {
            add<Timer>("Timer");
            add<Orrin_LevelsController>("LevelsController").TimeCount = limits;
            add<Orrin_GamePlay_UI_Handler>("HUD").kills = kills;
            panel = &add<Text>("DlgBar_Text");
            panel->text = "scene text";
            briefing = &add<TypingText>("Briefing");
            briefing->DlgBar_Text = panel;
        });
    }
};

TEST_F(TypingTextTest, TypesOneCharacterPerFrameAndEndsAfterOneLastWait) {
    loadLevel(2, killsAt(2, 2), limitsAt(2, 60));
    const std::string sentence = "Hunt 2 Bear 60 Seconds to complete this Mission.";
    ASSERT_FLOAT_EQ(rt.timeScale(), kFrozen) << "the clock freezes the world at creation";

    // The sentence starts in the first frame after the load, so frame n shows exactly n
    // characters, up to 48 for this one.
    for (std::size_t n = 1; n <= sentence.size(); ++n) {
        step();
        ASSERT_EQ(panel->text, sentence.substr(0, n)) << "frame " << n;
        ASSERT_EQ(briefing->Complete_Text, panel->text);
        ASSERT_TRUE(briefing->typing());
    }
    EXPECT_FLOAT_EQ(rt.timeScale(), 1.0f);
    EXPECT_EQ(briefing->CharText, std::vector<char>(sentence.begin(), sentence.end()));
    step();
    EXPECT_TRUE(briefing->typing()) << "one last wait follows the final character";
    // The last character is followed by its usual wait and then one more, so typing ends two
    // frames after it.
    step();
    EXPECT_FALSE(briefing->typing());
    EXPECT_EQ(panel->text, sentence);
}

TEST_F(TypingTextTest, ShowDlgBarReplacesTheTypingUnderWay) {
    loadLevel(2, killsAt(2, 2), limitsAt(2, 60));
    step();
    // A scale that is neither frozen nor 1 shows that ShowDlgBar itself restores normal speed.
    rt.setTimeScale(0.001f);
    briefing->TimePause = 0.1f;
    EXPECT_TRUE(briefing->callOp("ShowDlgBar", std::string("abc")));
    EXPECT_FLOAT_EQ(rt.timeScale(), 1.0f);
    EXPECT_EQ(panel->text, "a") << "the first character is typed at once";

    // 0.1 s between characters, frames of 1/16 s: a character every second frame.
    for (const char* text : {"a", "ab", "ab", "abc", "abc", "abc", "abc"}) {
        // One frame gives 0.0625 s, short of 0.1; two give 0.125 and release the next character.
        // So "ab" comes on frame 2 and "abc" on frame 4, and the two closing waits end on frame 8.
        step(1, 0.0625);
        EXPECT_EQ(panel->text, text) << "the earlier sentence must not interleave";
    }
    EXPECT_TRUE(briefing->typing());
    step(1, 0.0625);
    EXPECT_FALSE(briefing->typing());
}

struct SentenceCase {
    int level;
    bool challenge;
    int kills;
    float limit;
    const char* expected;
};

class TypingTextSentence : public TypingTextTest, public ::testing::WithParamInterface<SentenceCase> {};

TEST_P(TypingTextSentence, TypesTheLevelSentenceFromHudKillsAndTimeLimit) {
    const SentenceCase& c = GetParam();
    // A static flag, so each case sets it explicitly, and before the scene is loaded.
    Orrin_Game_Controller::challenge = c.challenge;
    loadLevel(c.level, killsAt(c.level, c.kills), limitsAt(c.level, c.limit));
    const std::string expected = c.expected;
    // One frame for each character plus the two closing waits.
    step(static_cast<int>(expected.size()) + 2);
    EXPECT_EQ(panel->text, expected);
    EXPECT_FALSE(briefing->typing());
}

// The double space and the missing space before "Seconds" are part of the expected text. Limits
// print without needless decimals: 120 stays 120 and 45.5 stays 45.5. Level 30 sets 9 kills to
// show that its sentence ignores them.
INSTANTIATE_TEST_SUITE_P(
    TypingTextLevels, TypingTextSentence,
    ::testing::Values(
        SentenceCase{0, false, 7, 120, "Hunt 7 Gorilla  With In 120 Seconds to complete this Mission."},
        SentenceCase{3, true, 3, 45.5f,
                     "Hunt 3 Lion With A HEART SHOT by using Infrared Button With In 45.5Seconds to complete this "
                     "Mission."},
        // Mission levels name their animals; the time still comes from the level controller.
        SentenceCase{30, false, 9, 112.5f,
                     "Hunt 1 Gorilla, 1 Bear and 1 Zebra WITH HEAD SHORT With In 112.5 Seconds to complete this "
                     "Mission."}));

struct MissingCase {
    int level;
    std::vector<int> kills;
    std::vector<float> limits;
    const char* logged;  // null: nothing to log
};

class TypingTextShowsNothing : public TypingTextTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(TypingTextShowsNothing, KeepsSceneTextAndFrozenWorld) {
    const MissingCase& c = GetParam();
    loadLevel(c.level, c.kills, c.limits);
    step(5);
    EXPECT_EQ(panel->text, "scene text");
    EXPECT_FALSE(briefing->typing());
    EXPECT_FLOAT_EQ(rt.timeScale(), kFrozen);
    if (c.logged) {
        EXPECT_TRUE(rt.log().contains(c.logged));
    }
}

// Levels -1 and 60 show nothing and expect no log entry, even though the tables for 60 hold 61
// entries. Level 12 is valid, but a table of 10 or 12 entries ends before index 12, and the log
// names the table that was too short.
INSTANTIATE_TEST_SUITE_P(
    TypingTextMissing, TypingTextShowsNothing,
    ::testing::Values(MissingCase{-1, killsAt(0, 1), limitsAt(0, 60), nullptr},
                      MissingCase{60, std::vector<int>(61, 2), std::vector<float>(61, 60), nullptr},
                      MissingCase{12, std::vector<int>(10, 2), limitsAt(12, 60), "TypingText: index 12 is outside kills"},
                      MissingCase{12, killsAt(12, 2), std::vector<float>(12, 60),
                                  "TypingText: index 12 is outside TimeCount"}));

}  // namespace
}  // namespace orrin::testing
