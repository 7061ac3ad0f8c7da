/*
 * Builds a level's briefing line by joining fixed text fragments with the numbers passed in. Two
 * tables sit back to back over the level range: the first holds fragments that go around a kill
 * count and a time, the second whole openings that already name their animals and need only the
 * time. The size of the first table decides where the second begins, so an entry's position is its
 * level number. The join adds no spaces of its own, which leaves all spacing to the fragments. The
 * tables are constant, so calls share no changing state.
 */
#include "missions/briefing_texts.h"

#include <charconv>
#include <iterator>
#include <string_view>

namespace orrin::briefing {
namespace {

// The two fragments of one counted sentence. Both are views of string literals, which live as long
// as the program, so the tables own no text; a view of a temporary string would dangle here.
struct Phrase {
    // Ends with a space in every entry, because the time is appended straight after it. A leading
    // space, where there is one, separates the animal from the count.
    std::string_view x;  // follows the kill count
    // Starts with a space in most entries; where it does not, the time and the next word are
    // joined directly.
    std::string_view y;  // follows the time
};

// One level's wording for both modes. Each mode has a full phrase of its own instead of a shared
// one with a suffix, because the animal can differ too: level 1 asks for a Lion in easy mode and a
// Boar in challenge mode.
struct SpeciesTexts {
    Phrase easy;
    Phrase challenge;
};

// One level's opening for both modes, with the animals and their numbers written into the text.
// These numbers are not tied to any kill count in the code, so a change to what a level spawns has
// to be repeated here by hand.
struct MissionTexts {
    // Ends with the space that goes before the time, as does the challenge text below.
    std::string_view easy;  // P, the whole sentence before the time
    std::string_view challenge;
};

// The ending shared by all of the second table and most of the first. Its leading space parts it
// from the time; entries that need the ending without that space spell it out themselves. Editing
// it changes every sentence that uses it.
constexpr std::string_view kSeconds = " Seconds to complete this Mission.";

// Levels 0-14. Spacing is as shipped: easy 0, 1, 4, 5, 6 have two spaces before
// "With In", easy 2 has no "With In", X of level 4 and Y of levels 3 and 4 have
// no leading space.
constexpr SpeciesTexts kSpecies[] = {
    {{" Gorilla  With In ", kSeconds},
     {" Gorilla With A HEART SHOT by using Infrared Button With In ", kSeconds}},  // 0
    {{" Lion  With In ", kSeconds},
     {" Boar With A HEART SHOT by using Infrared Button With In ", kSeconds}},  // 1
    {{" Bear ", kSeconds},
     {" Elephant With A HEART SHOT by using Infrared Button With In ", kSeconds}},  // 2
    {{" Zebra ", "Seconds to complete this Mission."},
     {" Lion With A HEART SHOT by using Infrared Button With In ", "Seconds to complete this Mission."}},  // 3
    {{"Wolf  With In ", "Seconds to complete this Mission."},
     {"Deer With A HEART SHOT by using Infrared Button With In ", "Seconds to complete this Mission."}},  // 4
    {{" Boar  With In ", kSeconds},
     {" Zebra With A LUNGS SHOT by using Infrared Button With In ", kSeconds}},  // 5
    {{" Elephant  With In ", kSeconds},
     {" Wolf With A LUNGS SHOT by using Infrared Button With In ", kSeconds}},  // 6
    {{" Deer that are showing on your map With In ", kSeconds},
     {" Rhinoceros With A LUNGS SHOT by using Infrared Button With In ", kSeconds}},  // 7
    {{" Rhino With In ", kSeconds},
     {" Bear With A LUNGS SHOT by using Infrared Button With In ", kSeconds}},  // 8
    {{" Hippopotamus With In ", kSeconds},
     {" Hippopotamus With A LUNGS SHOT by using Infrared Button With In ", kSeconds}},  // 9
    {{" Lion With In ", kSeconds},
     {" Lion With A BRAIN SHOT by using Infrared Button With In ", kSeconds}},  // 10
    {{" Zebra With In ", kSeconds},
     {" Zebra With A BRAIN SHOT by using Infrared Button With In ", kSeconds}},  // 11
    {{" Rhinoceros With In ", kSeconds},
     {" Rhinoceros With A BRAIN SHOT by using Infrared Button With In ", kSeconds}},  // 12
    {{" Deer With In ", kSeconds},
     {" Bear With A BRAIN SHOT by using Infrared Button With In ", kSeconds}},  // 13
    {{" Lion With In ", kSeconds},
     {" Hippopotamus With A BRAIN SHOT by using Infrared Button With In ", kSeconds}},  // 14
};

// Levels 15-59, from level 15 on. Easy 30-58 read "SHORT", easy 59 "SHOT";
// easy 41 opens "Hunt down".
constexpr MissionTexts kMissions[] = {
    {"Hunt 1 Stag, 1 Bear and 1 Zebra With In ",
     "Hunt 1 Gorilla, 1 Bear and 1 Zebra With A HEART SHOT by using Infrared Button With In "},  // 15
    {"Hunt 2 Pigs, 1 Deer and 1 Boar With In ",
     "Hunt 2 Pigs, 1 Deer and 1 Boar With A HEART SHOT by using Infrared Button With In "},  // 16
    {"Hunt 1 Elephant, 2 Fox, 1 Lion and 1 Wolf With In ",
     "Hunt 1 Elephant, 2 Fox, 1 Lion and 1 Wolf With A HEART SHOT by using Infrared Button With In "},  // 17
    {"Hunt 2 Rhinoceros, 2 Elephants and 2 Hippopotamus With In ",
     "Hunt 2 Rhinoceros, 2 Elephants and 2 Hippopotamus With A HEART SHOT by using Infrared Button With In "},  // 18
    {"Hunt 2 Lion, 2 Gorilla, 1 Wolf and 2 Boar With In ",
     "Hunt 2 Lion, 2 Gorilla, 1 Wolf and 2 Boar With A HEART SHOT by using Infrared Button With In "},  // 19
    {"Hunt 1 Deer, 2 Elephant,2 Fox, 2 Zebra and 1 Lion With In ",
     "Hunt 1 Deer, 2 Elephant,2 Fox, 2 Zebra and 1 Lion With A LUNGS SHOT by using Infrared Button With In "},  // 20
    {"Hunt 2 Bear, 2 Boar, 1 Fox, 2 Wolf, 1 Zebra and 1 Lion With In ",
     "Hunt 2 Bear, 2 Boar, 1 Fox, 2 Wolf, 1 Zebra and 1 Lion With A LUNGS SHOT by using Infrared Button With In "},  // 21
    {"Hunt 2 Elephant, 1 Hippo, 1 Pig, 1 Rhino, 1 Wolf, 2 Lion, 1 Boar and 1 Deer With In ",
     "Hunt 2 Elephant, 1 Hippo, 1 Pig, 1 Rhino, 1 Wolf, 2 Lion, 1 Boar and 1 Deer With A LUNGS SHOT by using Infrared Button With In "},  // 22
    {"Hunt 1 Elephant, 2 Fox, 1 Lion and 1 Wolf With In ",
     "Hunt 1 Elephant, 2 Fox, 1 Lion and 1 Wolf With A LUNGS SHOT by using Infrared Button With In "},  // 23
    {"Hunt 1 Deer, 2 Elephant,2 Fox, 2 Zebra and 1 Lion With In ",
     "Hunt 1 Deer, 2 Elephant,2 Fox, 2 Zebra and 1 Lion With A LUNGS SHOT by using Infrared Button With In "},  // 24
    {"Hunt 2 Lion, 2 Gorilla, 1 Wolf and 2 Boar With In ",
     "Hunt 2 Lion, 2 Gorilla, 1 Wolf and 2 Boar With A BRAIN SHOT by using Infrared Button With In "},  // 25
    {"Hunt 2 Pigs, 1 Deer and 1 Boar With In ",
     "Hunt 2 Pigs, 1 Deer and 1 Boar With A BRAIN SHOT by using Infrared Button With In "},  // 26
    {"Hunt 2 Bear, 2 Boar, 1 Fox, 2 Wolf, 1 Zebra and 1 Lion With In ",
     "Hunt 2 Bear, 2 Boar, 1 Fox, 2 Wolf, 1 Zebra and 1 Lion With A BRAIN SHOT by using Infrared Button With In "},  // 27
    {"Hunt 2 Rhinoceros, 2 Elephants and 2 Hippopotamus With In ",
     "Hunt 2 Rhinoceros, 2 Elephants and 2 Hippopotamus With A BRAIN SHOT by using Infrared Button With In "},  // 28
    {"Hunt 2 Elephant, 1 Hippo, 1 Pig, 1 Rhino, 1 Wolf, 2 Lion, 1 Boar and 1 Deer With In ",
     "Hunt 2 Elephant, 1 Hippo, 1 Pig, 1 Rhino, 1 Wolf, 2 Lion, 1 Boar and 1 Deer With A BRAIN SHOT by using Infrared Button With In "},  // 29
    {"Hunt 1 Gorilla, 1 Bear and 1 Zebra WITH HEAD SHORT With In ",
     "Hunt 1 Gorilla, 1 Bear and 1 Zebra With A HEART SHOT by using Infrared Button With In "},  // 30
    {"Hunt 2 Pigs, 1 Deer and 1 Boar WITH HEAD SHORT With In ",
     "Hunt 2 Pigs, 1 Deer and 1 Boar With A HEART SHOT by using Infrared Button With In "},  // 31
    {"Hunt 1 Elephant, 2 Fox, 1 Lion and 1 Wolf WITH HEAD SHORT With In ",
     "Hunt 1 Elephant, 2 Fox, 1 Lion and 1 Wolf With A HEART SHOT by using Infrared Button With In "},  // 32
    {"Hunt 2 Rhinoceros, 2 Elephants and 2 Hippopotamus WITH HEAD SHORT With In ",
     "Hunt 2 Rhinoceros, 2 Elephants and 2 Hippopotamus With A HEART SHOT by using Infrared Button With In "},  // 33
    {"Hunt 2 Lion, 2 Gorilla, 1 Wolf and 2 Boar WITH HEAD SHORT With In ",
     "Hunt 2 Lion, 2 Gorilla, 1 Wolf and 2 Boar With A HEART SHOT by using Infrared Button With In "},  // 34
    {"Hunt 1 Deer, 2 Elephant,2 Fox, 2 Zebra and 1 Lion WITH HEAD SHORT With In ",
     "Hunt 1 Deer, 2 Elephant,2 Fox, 2 Zebra and 1 Lion With A LUNGS SHOT by using Infrared Button With In "},  // 35
    {"Hunt 2 Bear, 2 Boar, 1 Fox, 2 Wolf, 1 Zebra and 1 Lion WITH HEAD SHORT With In ",
     "Hunt 2 Bear, 2 Boar, 1 Fox, 2 Wolf, 1 Zebra and 1 Lion With A LUNGS SHOT by using Infrared Button With In "},  // 36
    {"Hunt 2 Elephant, 1 Hippo, 1 Pig, 1 Rhino, 1 Wolf, 2 Lion, 1 Boar and 1 Deer WITH HEAD SHORT With In ",
     "Hunt 2 Elephant, 1 Hippo, 1 Pig, 1 Rhino, 1 Wolf, 2 Lion, 1 Boar and 1 Deer With A LUNGS SHOT by using Infrared Button With In "},  // 37
    {"Hunt 1 Elephant, 2 Fox, 1 Lion and 1 Wolf WITH HEAD SHORT With In ",
     "Hunt 1 Elephant, 2 Fox, 1 Lion and 1 Wolf With A LUNGS SHOT by using Infrared Button With In "},  // 38
    {"Hunt 1 Deer, 2 Elephant,2 Fox, 2 Zebra and 1 Lion WITH HEAD SHORT With In ",
     "Hunt 1 Deer, 2 Elephant,2 Fox, 2 Zebra and 1 Lion With A LUNGS SHOT by using Infrared Button With In "},  // 39
    {"Hunt 2 Lion, 2 Gorilla, 1 Wolf and 2 Boar WITH HEAD SHORT With In ",
     "Hunt 2 Lion, 2 Stag, 1 Wolf and 2 Boar With A BRAIN SHOT by using Infrared Button With In "},  // 40
    {"Hunt down 2 Pigs, 1 Deer and 1 Boar WITH HEAD SHORT With In ",
     "Hunt 2 Pigs, 1 Deer and 1 Boar With A BRAIN SHOT by using Infrared Button With In "},  // 41
    {"Hunt 2 Bear, 2 Boar, 1 Fox, 2 Wolf, 1 Zebra and 1 Lion WITH HEAD SHORT With In ",
     "Hunt 2 Bear, 2 Boar, 1 Fox, 2 Wolf, 1 Zebra and 1 Lion With A BRAIN SHOT by using Infrared Button With In "},  // 42
    {"Hunt 2 Rhinoceros, 2 Elephants and 2 Hippopotamus WITH HEAD SHORT With In ",
     "Hunt 2 Rhinoceros, 2 Elephants and 2 Hippopotamus With A BRAIN SHOT by using Infrared Button With In "},  // 43
    {"Hunt 2 Elephant, 1 Hippo, 1 Pig, 1 Rhino, 1 Wolf, 2 Lion, 1 Boar and 1 Deer WITH HEAD SHORT With In ",
     "Hunt 2 Elephant, 1 Hippo, 1 Pig, 1 Rhino, 1 Wolf, 2 Lion, 1 Boar and 1 Deer With A BRAIN SHOT by using Infrared Button With In "},  // 44
    {"Hunt 1 Gorilla, 1 Bear and 1 Zebra WITH BODY SHORT With In ",
     "Hunt 1 Stag, 1 Bear and 1 Zebra With A HEART SHOT by using Infrared Button With In "},  // 45
    {"Hunt 2 Pigs, 1 Deer and 1 Boar WITH BODY SHORT With In ",
     "Hunt 2 Pigs, 1 Deer and 1 Boar With A HEART SHOT by using Infrared Button With In "},  // 46
    {"Hunt 1 Elephant, 2 Fox, 1 Lion and 1 Wolf WITH BODY SHORT With In ",
     "Hunt 1 Elephant, 2 Fox, 1 Lion and 1 Wolf With A HEART SHOT by using Infrared Button With In "},  // 47
    {"Hunt 2 Rhinoceros, 2 Elephants and 2 Hippopotamus WITH BODY SHORT With In ",
     "Hunt 2 Rhinoceros, 2 Elephants and 2 Hippopotamus With A HEART SHOT by using Infrared Button With In "},  // 48
    {"Hunt 2 Lion, 2 Stag, 1 Wolf and 2 Boar WITH BODY SHORT With In ",
     "Hunt 2 Lion, 2 Gorilla, 1 Wolf and 2 Boar With A HEART SHOT by using Infrared Button With In "},  // 49
    {"Hunt 1 Deer, 2 Elephant,2 Fox, 2 Zebra and 1 Lion WITH BODY SHORT With In ",
     "Hunt 1 Deer, 2 Elephant,2 Fox, 2 Zebra and 1 Lion With A LUNGS SHOT by using Infrared Button With In "},  // 50
    {"Hunt 2 Bear, 2 Boar, 1 Fox, 2 Wolf, 1 Zebra and 1 Lion WITH BODY SHORT With In ",
     "Hunt 2 Bear, 2 Boar, 1 Fox, 2 Wolf, 1 Zebra and 1 Lion With A LUNGS SHOT by using Infrared Button With In "},  // 51
    {"Hunt 2 Elephant, 1 Hippo, 1 Pig, 1 Rhino, 1 Wolf, 2 Lion, 1 Boar and 1 Deer WITH BODY SHORT With In ",
     "Hunt 2 Elephant, 1 Hippo, 1 Pig, 1 Rhino, 1 Wolf, 2 Lion, 1 Boar and 1 Deer With A LUNGS SHOT by using Infrared Button With In "},  // 52
    {"Hunt 1 Elephant, 2 Fox, 1 Lion and 1 Wolf WITH BODY SHORT With In ",
     "Hunt 1 Elephant, 2 Fox, 1 Lion and 1 Wolf With A LUNGS SHOT by using Infrared Button With In "},  // 53
    {"Hunt 1 Deer, 2 Elephant,2 Fox, 2 Zebra and 1 Lion WITH BODY SHORT With In ",
     "Hunt 1 Deer, 2 Elephant,2 Fox, 2 Zebra and 1 Lion With A LUNGS SHOT by using Infrared Button With In "},  // 54
    {"Hunt 2 Lion, 2 Stag, 1 Wolf and 2 Boar WITH BODY SHORT With In ",
     "Hunt 2 Lion, 2 Gorilla, 1 Wolf and 2 Boar With A BRAIN SHOT by using Infrared Button With In "},  // 55
    {"Hunt 2 Pigs, 1 Deer and 1 Boar WITH BODY SHORT With In ",
     "Hunt 2 Pigs, 1 Deer and 1 Boar With A BRAIN SHOT by using Infrared Button With In "},  // 56
    {"Hunt 2 Bear, 2 Boar, 1 Fox, 2 Wolf, 1 Zebra and 1 Lion WITH BODY SHORT With In ",
     "Hunt 2 Bear, 2 Boar, 1 Fox, 2 Wolf, 1 Zebra and 1 Lion With A BRAIN SHOT by using Infrared Button With In "},  // 57
    {"Hunt 2 Rhinoceros, 2 Elephants and 2 Hippopotamus WITH BODY SHORT With In ",
     "Hunt 2 Rhinoceros, 2 Elephants and 2 Hippopotamus With A BRAIN SHOT by using Infrared Button With In "},  // 58
    {"Hunt 2 Elephant, 1 Hippo, 1 Pig, 1 Rhino, 1 Wolf, 2 Lion, 1 Boar and 1 Deer WITH BODY SHOT With In ",
     "Hunt 2 Elephant, 1 Hippo, 1 Pig, 1 Rhino, 1 Wolf, 2 Lion, 1 Boar and 1 Deer With A BRAIN SHOT by using Infrared Button With In "},  // 59
};

// The first table covers levels 0 to 14, so its size, 15, is also the first level of the second
// table. Adding or removing an entry there moves this boundary and shifts every later level to a
// different text.
constexpr int kFirstMission = static_cast<int>(std::size(kSpecies));
// One past the last level: 15 + 45 = 60.
constexpr int kLevels = kFirstMission + static_cast<int>(std::size(kMissions));
// Stops the build when an entry is dropped or added in either table. Only the total is checked:
// two entries in swapped order, or one moved from one table to the other, would still pass.
static_assert(kLevels == 60);

}  // namespace

// Relies on the std::to_chars overload without a format or precision, which picks the shortest
// text that reads back as the same float and prefers plain decimals on a tie. So 60 gives "60"
// rather than "6e+01", while 100000 gives "1e+05", five characters against six. The result does
// not depend on the locale, so the decimal mark is always a point.
std::string formatTime(float seconds) {
    char buffer[32];  // the shortest form of any float is at most 15 characters
    // The error code goes unread because the buffer is larger than the longest possible result, so
    // running out of room cannot happen. Passing a precision or a fixed format would end that
    // guarantee.
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), seconds);
    // std::to_chars writes no terminating zero, so the string is built from the range up to the
    // returned end pointer and not from the buffer alone.
    return std::string(buffer, result.ptr);
}

// Chooses the table by level and the column by mode, then joins the pieces. The kill count appears
// only in levels 0 to 14; from level 15 on it is ignored, as the text carries its own numbers.
// Neither the count nor the time is checked, so both are printed as given.
std::optional<std::string> sentence(int level, bool challenge, int kills, float timeLimit) {
    // Both table lookups below depend on this check: a negative level would index before the first
    // table, and level 60 would index past the second.
    if (level < 0 || level >= kLevels) return std::nullopt;
    const std::string time = formatTime(timeLimit);
    if (level < kFirstMission) {
        const SpeciesTexts& texts = kSpecies[level];
        const Phrase& phrase = challenge ? texts.challenge : texts.easy;
        // Level 0 in easy mode with 3 kills and 60 seconds gives "Hunt 3 Gorilla  With In 60
        // Seconds to complete this Mission.", with the double space coming from the table. The
        // views are turned into strings first because std::string has no + for a string_view
        // before C++26.
        return "Hunt " + std::to_string(kills) + std::string(phrase.x) + time + std::string(phrase.y);
    }
    // Rebases the level to the second table: level 15 reads entry 0 and level 59 reads entry 44,
    // the last.
    const MissionTexts& texts = kMissions[level - kFirstMission];
    // No "Hunt " is added here, since each opening contains it. Level 15 in easy mode with 45.5
    // seconds gives "Hunt 1 Stag, 1 Bear and 1 Zebra With In 45.5 Seconds to complete this
    // Mission.".
    return std::string(challenge ? texts.challenge : texts.easy) + time + std::string(kSeconds);
}

}  // namespace orrin::briefing
