/*
 * Pins the exact wording of the mission briefings. sentence picks the text from the level and the
 * mode: levels below 15 name one species and insert the kill count, while levels 15 to 59 have
 * fixed animal groups and an ending set by their band. Both insert the time as formatTime writes
 * it. A level outside 0 to 59 yields no text. One test compares whole sentences for chosen levels,
 * and another walks every mission level to check its ending.
 */
#include "missions/briefing_texts.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace orrin::briefing {
namespace {

// One call of sentence and the text it must return, with time in seconds.
struct SentenceCase {
    int level;
    bool challenge;
    int kills;
    float time;
    const char* expected;
};

// Names for the bool argument, so that a row shows its mode.
constexpr bool kEasy = false;
constexpr bool kChallenge = true;

TEST(BriefingSentence, ReadsExactlyAsShipped) {
    // The uneven spacing and spelling are the expected output, so tidying a string here breaks the
    // match. For mission levels the kill count given equals the sum of the group, as in level 24
    // with 1 + 2 + 2 + 2 + 1 = 8, but the text does not come from it.
    const SentenceCase cases[] = {
        // Single-species levels: double spaces, the missing "With In", missing leading spaces.
        {0, kEasy, 3, 120, "Hunt 3 Gorilla  With In 120 Seconds to complete this Mission."},
        {2, kEasy, 2, 60, "Hunt 2 Bear 60 Seconds to complete this Mission."},
        {3, kEasy, 4, 45.5f, "Hunt 4 Zebra 45.5Seconds to complete this Mission."},
        {4, kEasy, 3, 90, "Hunt 3Wolf  With In 90Seconds to complete this Mission."},
        {7, kEasy, 3, 150, "Hunt 3 Deer that are showing on your map With In 150 Seconds to complete this Mission."},
        {8, kEasy, 3, 135, "Hunt 3 Rhino With In 135 Seconds to complete this Mission."},
        {0, kChallenge, 2, 120,
         "Hunt 2 Gorilla With A HEART SHOT by using Infrared Button With In 120 Seconds to complete this Mission."},
        {3, kChallenge, 3, 165,
         "Hunt 3 Lion With A HEART SHOT by using Infrared Button With In 165Seconds to complete this Mission."},
        {4, kChallenge, 3, 165,
         "Hunt 3Deer With A HEART SHOT by using Infrared Button With In 165Seconds to complete this Mission."},
        {9, kChallenge, 4, 180,
         "Hunt 4 Hippopotamus With A LUNGS SHOT by using Infrared Button With In 180 Seconds to complete this Mission."},
        {13, kChallenge, 4, 180,
         "Hunt 4 Bear With A BRAIN SHOT by using Infrared Button With In 180 Seconds to complete this Mission."},
        // Mission levels: each band's ending; 15, 40, 45, 49, 55 name other groups per mode.
        {15, kEasy, 3, 135, "Hunt 1 Stag, 1 Bear and 1 Zebra With In 135 Seconds to complete this Mission."},
        {15, kChallenge, 3, 135,
         "Hunt 1 Gorilla, 1 Bear and 1 Zebra With A HEART SHOT by using Infrared Button With In 135 Seconds to "
         "complete this Mission."},
        {24, kChallenge, 8, 360,
         "Hunt 1 Deer, 2 Elephant,2 Fox, 2 Zebra and 1 Lion With A LUNGS SHOT by using Infrared Button With In 360 "
         "Seconds to complete this Mission."},
        {29, kEasy, 10, 450,
         "Hunt 2 Elephant, 1 Hippo, 1 Pig, 1 Rhino, 1 Wolf, 2 Lion, 1 Boar and 1 Deer With In 450 Seconds to "
         "complete this Mission."},
        {30, kEasy, 3, 112.5f,
         "Hunt 1 Gorilla, 1 Bear and 1 Zebra WITH HEAD SHORT With In 112.5 Seconds to complete this Mission."},
        {40, kEasy, 7, 262.5f,
         "Hunt 2 Lion, 2 Gorilla, 1 Wolf and 2 Boar WITH HEAD SHORT With In 262.5 Seconds to complete this Mission."},
        {40, kChallenge, 7, 262.5f,
         "Hunt 2 Lion, 2 Stag, 1 Wolf and 2 Boar With A BRAIN SHOT by using Infrared Button With In 262.5 Seconds "
         "to complete this Mission."},
        {41, kEasy, 4, 150,
         "Hunt down 2 Pigs, 1 Deer and 1 Boar WITH HEAD SHORT With In 150 Seconds to complete this Mission."},
        {41, kChallenge, 4, 150,
         "Hunt 2 Pigs, 1 Deer and 1 Boar With A BRAIN SHOT by using Infrared Button With In 150 Seconds to "
         "complete this Mission."},
        {45, kEasy, 3, 90, "Hunt 1 Gorilla, 1 Bear and 1 Zebra WITH BODY SHORT With In 90 Seconds to complete this Mission."},
        {45, kChallenge, 3, 90,
         "Hunt 1 Stag, 1 Bear and 1 Zebra With A HEART SHOT by using Infrared Button With In 90 Seconds to "
         "complete this Mission."},
        {49, kEasy, 7, 210, "Hunt 2 Lion, 2 Stag, 1 Wolf and 2 Boar WITH BODY SHORT With In 210 Seconds to complete this Mission."},
        {49, kChallenge, 7, 210,
         "Hunt 2 Lion, 2 Gorilla, 1 Wolf and 2 Boar With A HEART SHOT by using Infrared Button With In 210 Seconds "
         "to complete this Mission."},
        {55, kEasy, 7, 210, "Hunt 2 Lion, 2 Stag, 1 Wolf and 2 Boar WITH BODY SHORT With In 210 Seconds to complete this Mission."},
        {55, kChallenge, 7, 210,
         "Hunt 2 Lion, 2 Gorilla, 1 Wolf and 2 Boar With A BRAIN SHOT by using Infrared Button With In 210 Seconds "
         "to complete this Mission."},
        {58, kEasy, 6, 180,
         "Hunt 2 Rhinoceros, 2 Elephants and 2 Hippopotamus WITH BODY SHORT With In 180 Seconds to complete this "
         "Mission."},
        {59, kEasy, 10, 300,
         "Hunt 2 Elephant, 1 Hippo, 1 Pig, 1 Rhino, 1 Wolf, 2 Lion, 1 Boar and 1 Deer WITH BODY SHOT With In 300 "
         "Seconds to complete this Mission."},
        {59, kChallenge, 10, 300,
         "Hunt 2 Elephant, 1 Hippo, 1 Pig, 1 Rhino, 1 Wolf, 2 Lion, 1 Boar and 1 Deer With A BRAIN SHOT by using "
         "Infrared Button With In 300 Seconds to complete this Mission."},
    };
    for (const SentenceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.challenge ? " challenge" : " easy"));
        // sentence returns an optional. An empty one compares unequal to any string, so a missing
        // text fails the row instead of throwing.
        EXPECT_EQ(sentence(c.level, c.challenge, c.kills, c.time), std::string(c.expected));
    }
}

// A misplaced row in the table would put a level in the wrong band.
TEST(BriefingSentence, MissionRowsCarryTheirBandsShotRule) {
    // Shared by both modes, as mission sentences put the same spacing around the time at every
    // level.
    const std::string tail = " With In 60 Seconds to complete this Mission.";
    const char* organs[] = {" With A HEART SHOT", " With A LUNGS SHOT", " With A BRAIN SHOT"};
    for (int level = 15; level <= 59; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        // A missing sentence becomes an empty string, which fails the ending check below.
        const std::string easy = sentence(level, kEasy, 1, 60).value_or("");
        // Levels 15 to 29 have no shot rule in easy mode, 30 to 44 ask for the head and 45 to 59
        // for the body. Level 59 alone spells it SHOT.
        const std::string easyRule = level < 30   ? ""
                                     : level < 45 ? " WITH HEAD SHORT"
                                     : level < 59 ? " WITH BODY SHORT"
                                                  : " WITH BODY SHOT";
        EXPECT_TRUE(easy.ends_with(easyRule + tail)) << easy;
        // Below level 30 the rule is empty and the check above sees only the tail, so this one
        // makes sure no rule slipped in. The search is case-sensitive and passes over the "With
        // In" found in every sentence.
        EXPECT_EQ(easy.find("WITH") == std::string::npos, level < 30) << easy;
        const std::string challenge = sentence(level, kChallenge, 1, 60).value_or("");
        // The organ changes every 5 levels and the cycle restarts every 15. Level 24 gives 9 % 15
        // / 5 = 1, the lungs. Level 45 gives 30 % 15 / 5 = 0, the heart again.
        EXPECT_TRUE(challenge.ends_with(organs[(level - 15) % 15 / 5] + std::string(" by using Infrared Button") + tail))
            << challenge;
        EXPECT_TRUE(challenge.starts_with("Hunt ")) << challenge;
    }
}

TEST(BriefingSentence, MissionTextDoesNotUseTheKillCount) {
    // Two empty results would be equal as well, but the loop in the test above already requires
    // text for level 20 in both modes.
    EXPECT_EQ(sentence(20, kEasy, 1, 60), sentence(20, kEasy, 99, 60));
    EXPECT_EQ(sentence(20, kChallenge, 0, 60), sentence(20, kChallenge, 42, 60));
}

TEST(BriefingSentence, OutsideTheLevelsThereIsNone) {
    // -1 and 60 are the nearest values outside the range. The two int limits also cover a lookup
    // that would subtract from or add to the level before checking it, where the arithmetic could
    // overflow.
    for (const int level : {-1, 60, 61, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(sentence(level, kEasy, 1, 60).has_value()) << level;
        EXPECT_FALSE(sentence(level, kChallenge, 1, 60).has_value()) << level;
    }
}

TEST(BriefingTime, ShortestFormThatReadsBack) {
    // Whole numbers carry no decimal point, and 0.1f is not written out as its longer exact value.
    // A third needs eight digits, because fewer would read back as a different float.
    const std::pair<float, const char*> cases[] = {
        {60.0f, "60"},   {45.5f, "45.5"},   {0.1f, "0.1"},      {112.5f, "112.5"},
        {300.0f, "300"}, {1.0f / 3, "0.33333334"}, {0.001f, "0.001"}, {99999.0f, "99999"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(formatTime(seconds), text) << seconds;
}

}  // namespace
}  // namespace orrin::briefing
