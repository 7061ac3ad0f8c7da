/*
 * Checks the level table from two sides. The first tests read the shipped levels.json once and
 * hold it against the briefing sentences and the rules for a level that can be won. The later ones
 * build a small valid document in memory, spoil one thing at a time and check that the parser
 * refuses it with an error that says where. Loading from disk comes last, where the error must
 * also name the file.
 */
#include "content/level_data.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "missions/briefing_texts.h"

namespace orrin {
namespace {

using nlohmann::json;

// ---- The shipped data/levels.json ----

const LevelTable& shippedLevels() {
    // The file is loaded on the first call and kept for the later tests. If that load fails, the
    // error is reported once and everyone gets an empty table, which is why the tests check for 60
    // levels before they index into it.
    static const std::optional<LevelTable> table = [] {
        std::string error;
        auto loaded = loadLevelTable(std::filesystem::path(ORRIN_SOURCE_DATA_DIR) / "levels.json", &error);
        EXPECT_TRUE(loaded.has_value()) << error;
        return loaded;
    }();
    static const LevelTable empty;
    return table ? *table : empty;
}

// The briefing's word for a species starts with this ("Pigs", "Rhino", "Hippo").
std::string briefingStem(const std::string& animal) {
    // Only these two names are longer than the briefing's word. The others are a prefix of it,
    // plural or not: "Pigs" starts with "Pig".
    if (animal == "Rhinoceros") return "Rhino";
    if (animal == "Hippopotamus") return "Hippo";
    return animal;
}

// "2 Pigs, 1 Deer and 1 Boar With In 60 Seconds..." -> {2 Pigs}, {1 Deer}, {1 Boar}.
std::vector<std::pair<int, std::string>> countedAnimals(const std::string& sentence) {
    // Plain ASCII ranges, so the result does not depend on the locale and negative char values are
    // simply neither digit nor letter.
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    std::vector<std::pair<int, std::string>> out;
    std::size_t i = 0;
    // Each pass either skips one character or consumes a whole number, so the scan moves forward
    // every time. In "Hunt 2 Pigs With In 60 Seconds" it stops at 2 and takes "Pigs", then stops
    // at 60 and drops it because of its word.
    while (i < sentence.size()) {
        if (!isDigit(sentence[i])) {
            ++i;
            continue;
        }
        const std::size_t numberStart = i;
        while (i < sentence.size() && isDigit(sentence[i])) ++i;
        const int number = std::stoi(sentence.substr(numberStart, i - numberStart));
        // A number at the end of the text, or followed by anything but a space, counts nothing.
        // The index is already past the digits, so continuing cannot loop.
        if (i >= sentence.size() || sentence[i] != ' ') continue;
        const std::size_t wordStart = ++i;
        while (i < sentence.size() && isLetter(sentence[i])) ++i;
        const std::string word = sentence.substr(wordStart, i - wordStart);
        // "Seconds" belongs to the time limit. The pairs stay in sentence order and are not
        // merged, since the mix is compared with them position by position.
        if (!word.empty() && word != "Seconds") out.emplace_back(number, word);
    }
    return out;
}

// The per-level arrays must agree with the rows they are drawn from. Times and quotas cover all 60
// levels, but target counts only the 15 single-species ones, because missions state their animals
// in the mix.
TEST(ShippedLevels, FillTheSceneArrays) {
    const LevelTable& table = shippedLevels();
    ASSERT_EQ(table.levels.size(), 60u);
    const auto times = table.timeCounts();
    const auto targets = table.targetCounts();
    const auto quotas = table.killQuotas();
    ASSERT_EQ(times.size(), 60u);
    ASSERT_EQ(targets.size(), 15u);
    ASSERT_EQ(quotas.size(), 60u);
    for (int level = 0; level < 60; ++level) {
        const LevelInfo* info = table.find(level);
        ASSERT_NE(info, nullptr) << level;
        EXPECT_EQ(info->level, level);
        EXPECT_EQ(times[level], info->time) << level;
        EXPECT_EQ(quotas[level], info->kills) << level;
        if (level < 15) {
            EXPECT_EQ(targets[level], info->animals) << level;
        }
    }
    // One step outside either end gives null, so callers have to test the pointer.
    EXPECT_EQ(table.find(-1), nullptr);
    EXPECT_EQ(table.find(60), nullptr);
}

// The mix placed is what the easy briefing tells the player to hunt, in its order,
// and the quota is all of it. The challenge briefing of 15, 40, 45, 49 and 55
// names another group of the same size, so the quota holds there too.
TEST(ShippedLevels, MissionMixIsTheEasyBriefingGroup) {
    const LevelTable& table = shippedLevels();
    ASSERT_EQ(table.levels.size(), 60u);
    // Remembers the mix of each group name, to show that levels sharing a group also share its
    // animals, counts and order.
    std::map<std::string, std::vector<std::pair<std::string, int>>> mixOfGroup;
    for (int level = 15; level < 60; ++level) {
        const LevelInfo& info = table.levels[level];
        SCOPED_TRACE(testing::Message() << "level " << level);
        // value() throws when a level has no briefing, which fails the test instead of comparing
        // with nothing.
        const auto briefed = countedAnimals(briefing::sentence(level, false, info.kills, info.time).value());
        // Must stop the test on a mismatch, because the loop below indexes the mix by the
        // briefing's positions.
        ASSERT_EQ(info.mix.size(), briefed.size());
        int total = 0;
        std::vector<std::pair<std::string, int>> mix;
        for (std::size_t i = 0; i < briefed.size(); ++i) {
            EXPECT_EQ(info.mix[i].count, briefed[i].first) << info.mix[i].animal;
            EXPECT_TRUE(briefed[i].second.starts_with(briefingStem(info.mix[i].animal)))
                << info.mix[i].animal << " briefed as " << briefed[i].second;
            total += briefed[i].first;
            mix.emplace_back(info.mix[i].animal, info.mix[i].count);
        }
        // Quota, briefed total and animals placed are all the same number: for 2 Pigs, 1 Deer and
        // 1 Boar each of them is 4, so the player has to hunt every animal.
        EXPECT_EQ(info.kills, total);
        EXPECT_EQ(info.placed(), total);

        int challengeTotal = 0;
        for (const auto& [count, word] : countedAnimals(briefing::sentence(level, true, info.kills, info.time).value()))
            challengeTotal += count;
        EXPECT_EQ(challengeTotal, info.kills);

        ASSERT_FALSE(info.group.empty());
        // emplace leaves an existing entry alone. The first level of a group sets the mix, and
        // each later one is compared with it; for a new group the comparison is with itself and
        // passes.
        const auto [known, added] = mixOfGroup.emplace(info.group, mix);
        EXPECT_EQ(known->second, mix) << "group " << info.group << " differs from an earlier level";
    }
    EXPECT_EQ(mixOfGroup.size(), 10u);  // A to H, S and T
}

// These levels have one species and no mix, so the sentence is checked from its start: "Hunt", the
// quota, then the animal's word.
TEST(ShippedLevels, SingleSpeciesLevelsHuntTheirBriefedAnimal) {
    const LevelTable& table = shippedLevels();
    ASSERT_EQ(table.levels.size(), 60u);
    for (int level = 0; level < 15; ++level) {
        const LevelInfo& info = table.levels[level];
        SCOPED_TRACE(testing::Message() << "level " << level);
        EXPECT_TRUE(info.mix.empty());
        const std::string lead = "Hunt " + std::to_string(info.kills);
        const std::string text = briefing::sentence(level, false, info.kills, info.time).value();
        ASSERT_TRUE(text.starts_with(lead));
        // Skips however many spaces follow the quota. In "Hunt 3 Deer" the lead is 6 characters
        // long, the next non-space is at 7, and the word starts with "Deer".
        const std::string word = text.substr(text.find_first_not_of(' ', lead.size()));
        EXPECT_TRUE(word.starts_with(briefingStem(info.animal))) << info.animal << " vs " << text;
        if (level < 5) {
            EXPECT_GE(info.animals, 2);
            EXPECT_LE(info.animals, 4);  // the random pick covers only the first four spawn points
        }
    }
}

// Winnable: enough animals for the quota and a clock a player can beat, tightening
// from one band to the next but never below 25 s a kill.
TEST(ShippedLevels, EveryLevelIsWinnableAndBandsTighten) {
    const LevelTable& table = shippedLevels();
    ASSERT_EQ(table.levels.size(), 60u);
    constexpr float kFloorPerKill = 25.0f;
    // Starts far above any real value, so the first band has nothing to be compared with and
    // passes.
    float previousTightest = 1e9f;
    // A band is 15 consecutive levels: 0 to 14, 15 to 29, 30 to 44 and 45 to 59.
    for (int band = 0; band < 4; ++band) {
        float loosest = 0, tightest = 1e9f;
        for (int level = band * 15; level < band * 15 + 15; ++level) {
            const LevelInfo& info = table.levels[level];
            // Asserted first because the quota is the divisor below.
            ASSERT_GE(info.kills, 1) << level;
            EXPECT_LE(info.kills, info.placed()) << level;
            // Time per kill makes levels with different quotas comparable. At the floor of 25 s, a
            // quota of 3 needs a clock of at least 75 s.
            const float perKill = info.time / static_cast<float>(info.kills);
            EXPECT_GE(perKill, kFloorPerKill) << level;
            loosest = std::max(loosest, perKill);
            tightest = std::min(tightest, perKill);
        }
        // The easiest level of a band may give no more time per kill than the hardest of the band
        // before. If one band runs from 40 down to 30 s, the next may start at 30 but not at 31.
        // Within a band the order is free.
        EXPECT_LE(loosest, previousTightest) << "band from level " << band * 15;
        previousTightest = tightest;
    }
}

// ---- Parsing and validation ----

json validDocument() {
    // The smallest document with every required field: 15 single-species levels with 1 kill out of
    // 2 animals, then 45 missions whose quota of 3 equals their mix of 2 + 1. The bad cases rely
    // on these numbers, so changing them here changes what those cases test.
    json levels = json::array();
    for (int level = 0; level < 15; ++level)
        levels.push_back({{"level", level}, {"time", 60}, {"animal", "Bear"}, {"animals", 2}, {"kills", 1}});
    for (int level = 15; level < 60; ++level)
        levels.push_back({{"level", level}, {"time", 90.5}, {"kills", 3}, {"group", "X"},
                          {"mix", {{{"animal", "Pig"}, {"count", 2}}, {{"animal", "Deer"}, {"count", 1}}}}});
    // nlohmann reads a brace list as an object when each element is a pair that starts with a
    // text, so this is an object with two keys.
    return {{"about", "test"}, {"levels", levels}};
}

// Each call begins with a fresh valid document, so a case contains only its own fault and the
// error can be traced to that edit.
std::string edited(const std::function<void(json&)>& edit) {
    json doc = validDocument();
    edit(doc);
    return doc.dump();
}

// Returns a reference into the document, so assigning to it or erasing from it changes the
// document itself. The index is the position in the list, which equals the level number until a
// case swaps entries.
json& entry(json& doc, int index) { return doc["levels"][index]; }

TEST(LevelTableParse, ReadsEveryField) {
    std::string error;
    const auto table = parseLevelTable(validDocument().dump(), &error);
    ASSERT_TRUE(table) << error;
    const LevelInfo& single = table->levels[3];
    EXPECT_EQ(single.animal, "Bear");
    EXPECT_EQ(single.animals, 2);
    EXPECT_EQ(single.kills, 1);
    EXPECT_EQ(single.placed(), 2);
    const LevelInfo& mission = table->levels[40];
    // 90.5 has an exact binary form, so the comparison needs no tolerance and also shows that
    // fractions of a second survive parsing.
    EXPECT_EQ(mission.time, 90.5f);
    EXPECT_EQ(mission.group, "X");
    ASSERT_EQ(mission.mix.size(), 2u);
    EXPECT_EQ(mission.mix[0].animal, "Pig");
    EXPECT_EQ(mission.mix[0].count, 2);
    EXPECT_EQ(mission.mix[1].animal, "Deer");
    // A mission leaves the animals field at 0, and placed() adds up the mix instead: 2 + 1 = 3. On
    // a single-species level placed() gives the animals field, 2 above.
    EXPECT_EQ(mission.animals, 0);
    EXPECT_EQ(mission.placed(), 3);
}

// One rejected input. The label appears in the trace, and each text in mentions must occur
// somewhere in the error.
struct BadInput {
    const char* what;
    std::string text;
    std::vector<std::string> mentions;  // the error names these
};

TEST(LevelTableParse, RejectsMalformedInputWithAnErrorNamingTheLevelAndField) {
    // The number cases sit just past a limit: 1e39 is above the largest float, 1e-50 is positive
    // as a double but becomes 0 as a float, and 2147483648 is one more than an int holds. Swapping
    // entries 3 and 4 puts level 4 at position 3, so the error names both. The quota cases exceed
    // what is placed by one: 3 kills for 2 animals, 4 for a mix of 3.
    const BadInput cases[] = {
        {"not JSON", "{\"levels\": [", {"JSON"}},
        {"empty", "", {"JSON"}},
        {"a list at the top", "[]", {"levels"}},
        {"no levels", edited([](json& d) { d.erase("levels"); }), {"levels"}},
        {"levels not a list", edited([](json& d) { d["levels"] = 5; }), {"levels", "60"}},
        {"59 levels", edited([](json& d) { d["levels"].erase(59); }), {"levels", "60", "59"}},
        {"61 levels", edited([](json& d) { d["levels"].push_back(d["levels"][0]); }), {"levels", "61"}},
        {"out of order", edited([](json& d) { std::swap(entry(d, 3), entry(d, 4)); }), {"level 3", "4"}},
        {"entry not an object", edited([](json& d) { entry(d, 5) = 5; }), {"level 5"}},
        {"level field missing", edited([](json& d) { entry(d, 6).erase("level"); }), {"level 6", "level is missing"}},
        {"time missing", edited([](json& d) { entry(d, 7).erase("time"); }), {"level 7", "time"}},
        {"time zero", edited([](json& d) { entry(d, 8)["time"] = 0; }), {"level 8", "time"}},
        {"time negative", edited([](json& d) { entry(d, 9)["time"] = -30; }), {"level 9", "time"}},
        {"time as text", edited([](json& d) { entry(d, 10)["time"] = "60"; }), {"level 10", "time"}},
        {"time beyond a float", edited([](json& d) { entry(d, 11)["time"] = 1e39; }), {"level 11", "time"}},
        {"time below a float", edited([](json& d) { entry(d, 11)["time"] = 1e-50; }), {"level 11", "time"}},
        {"kills negative", edited([](json& d) { entry(d, 12)["kills"] = -1; }), {"level 12", "kills", "negative"}},
        {"kills fractional", edited([](json& d) { entry(d, 13)["kills"] = 2.5; }), {"level 13", "kills"}},
        {"kills beyond an int", edited([](json& d) { entry(d, 13)["kills"] = 2147483648LL; }), {"level 13", "kills"}},
        {"kills over animals", edited([](json& d) { entry(d, 14)["kills"] = 3; }), {"level 14", "kills", "2"}},
        {"animals missing", edited([](json& d) { entry(d, 1).erase("animals"); }), {"level 1", "animals"}},
        {"animals negative", edited([](json& d) { entry(d, 1)["animals"] = -2; }), {"level 1", "animals"}},
        {"animal not a text", edited([](json& d) { entry(d, 0)["animal"] = 7; }), {"level 0", "animal"}},
        {"mix on a single-species level", edited([](json& d) { entry(d, 2)["mix"] = entry(d, 20)["mix"]; }),
         {"level 2", "mix"}},
        {"animals on a mission level", edited([](json& d) { entry(d, 20)["animals"] = 3; }), {"level 20", "animals"}},
        {"mix missing", edited([](json& d) { entry(d, 21).erase("mix"); }), {"level 21", "mix"}},
        {"mix empty", edited([](json& d) { entry(d, 22)["mix"] = json::array(); }), {"level 22", "mix"}},
        {"mix not a list", edited([](json& d) { entry(d, 22)["mix"] = "Pig"; }), {"level 22", "mix"}},
        {"mix entry not an object", edited([](json& d) { entry(d, 23)["mix"][1] = 1; }), {"level 23", "mix[1]"}},
        {"mix count negative", edited([](json& d) { entry(d, 23)["mix"][0]["count"] = -1; }),
         {"level 23", "mix[0].count"}},
        {"mix count zero", edited([](json& d) { entry(d, 24)["mix"][1]["count"] = 0; }), {"level 24", "mix[1].count"}},
        {"mix animal missing", edited([](json& d) { entry(d, 25)["mix"][0].erase("animal"); }),
         {"level 25", "mix[0].animal"}},
        {"mix animal empty", edited([](json& d) { entry(d, 26)["mix"][1]["animal"] = ""; }),
         {"level 26", "mix[1].animal"}},
        {"kills over the mix", edited([](json& d) { entry(d, 27)["kills"] = 4; }), {"level 27", "kills", "3"}},
        {"mix overflowing an int",
         edited([](json& d) {
             // Either count alone is a valid int, but together they make 4294967294, so the parser
             // has to notice the overflow while adding and not after it.
             entry(d, 28)["mix"][0]["count"] = 2147483647;
             entry(d, 28)["mix"][1]["count"] = 2147483647;
         }),
         {"level 28", "mix"}},
        {"group not a text", edited([](json& d) { entry(d, 30)["group"] = json::array(); }), {"level 30", "group"}},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(parseLevelTable(c.text, &error).has_value());
        // Looks for fragments and not the whole message, so the wording may change as long as the
        // level, the field and the telling number stay in it.
        for (const std::string& mention : c.mentions) EXPECT_NE(error.find(mention), std::string::npos) << error;
        EXPECT_FALSE(parseLevelTable(c.text, nullptr).has_value());  // no error sink: still no crash
    }
}

// Three ways to fail: no such file, a path that exists but is a folder, and a file that reads well
// but breaks a rule.
TEST(LevelTableLoad, NamesTheFileItCannotUse) {
    std::string error;
    const std::filesystem::path missing = std::filesystem::path(ORRIN_SOURCE_DATA_DIR) / "no-such-levels.json";
    EXPECT_FALSE(loadLevelTable(missing, &error).has_value());
    EXPECT_NE(error.find("no-such-levels.json"), std::string::npos) << error;

    // Cleared between cases so that a message left from the one before cannot satisfy the next
    // check.
    error.clear();
    EXPECT_FALSE(loadLevelTable(ORRIN_SOURCE_DATA_DIR, &error).has_value());  // a folder
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;

    const std::filesystem::path bad = std::filesystem::temp_directory_path() / "orrin_level_data_test_bad.json";
    // A quota of 9 against a mix of 3 makes valid JSON with invalid content. The error must then
    // carry both the file's name, added by loading, and the level, found by parsing.
    std::ofstream(bad) << edited([](json& d) { entry(d, 33)["kills"] = 9; });
    error.clear();
    EXPECT_FALSE(loadLevelTable(bad, &error).has_value());
    EXPECT_NE(error.find(bad.filename().string()), std::string::npos) << error;
    EXPECT_NE(error.find("level 33"), std::string::npos) << error;
    std::filesystem::remove(bad);
}

}  // namespace
}  // namespace orrin
