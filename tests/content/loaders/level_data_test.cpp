/*
 * Checks the level table from three sides: the shipped JSON, the strict parser that refuses a
 * whole text over one bad entry, and the merge that swaps only the unusable entries for a
 * fallback's. The shipped-data tests share one table, loaded once, and compare it with the
 * briefings and the compiled-in copy. The parser and merge tests damage a fresh copy of one small
 * valid document and pass it on as text. Failures are recognised by words in the error or problem
 * lines, so rewording a loader message can break tests here. The last test goes through real paths
 * on disk.
 */
#include "content/loaders/level_data.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/briefed_animals.h"
#include "missions/briefing_texts.h"

namespace orrin {
namespace {

using nlohmann::json;

// ---- The shipped data/levels.json ----

const LevelTable& shippedLevels() {
    // A function-local static runs this load once per process, so a load failure is reported in
    // whichever test asks first. Later tests don't repeat the message.
    static const std::optional<LevelTable> table = [] {
        std::string error;
        auto loaded = loadLevelTable(std::filesystem::path(ORRIN_SOURCE_DATA_DIR) / "levels.json", &error);
        EXPECT_TRUE(loaded.has_value()) << error;
        return loaded;
    }();
    static const LevelTable empty;
    // On a failed load the caller gets an empty table instead of a dereferenced empty optional.
    // The callers' size checks then stop them before they index into it.
    return table ? *table : empty;
}

TEST(ShippedLevels, FillTheSceneArrays) {
    const LevelTable& table = shippedLevels();
    // ASSERT rather than EXPECT, because the loop below indexes these arrays directly and would
    // read past their end if one were short.
    ASSERT_EQ(table.levels.size(), 60u);
    const auto times = table.timeCounts();
    const auto targets = table.targetCounts();
    const auto quotas = table.killQuotas();
    ASSERT_EQ(times.size(), 60u);
    // Only levels 0 to 14 have a target count, since a mission's animals come from its mix. That
    // is why the loop compares targets only below level 15.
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
    // The numbers just outside 0 to 59 must give a null pointer, so a caller can test the result
    // instead of checking the range first.
    EXPECT_EQ(table.find(-1), nullptr);
    EXPECT_EQ(table.find(60), nullptr);
}

// In each mode the data places what that mode's briefing names: the species of a
// single-species level (the briefing's count is the quota, with spares placed), and
// exactly the mix of a mission, in its order; the quota is the level's in both
// modes. A mission group (letter) is the same mix wherever it is used.
TEST(ShippedLevels, EachModeHuntsWhatItsBriefingNames) {
    const LevelTable& table = shippedLevels();
    ASSERT_EQ(table.levels.size(), 60u);
    // Collects levels from both modes instead of failing at the first, so a failure prints the
    // full list. A level that is off in both modes appears twice.
    std::vector<int> totalDiffers;
    for (const bool challenge : {false, true}) {
        // Declared inside the mode loop, so a letter must keep its mix within one mode but may
        // stand for another mix in the other.
        std::map<std::string, std::vector<MixEntry>> mixOfGroup;
        for (const LevelInfo& info : table.levels) {
            SCOPED_TRACE(::testing::Message() << "level " << info.level << (challenge ? " challenge" : " easy"));
            const Hunt& hunt = info.hunt(challenge);
            const auto briefed = orrin::testing::briefedAnimals(info.level, challenge, info.kills, info.time);
            int total = 0;
            for (const auto& [species, count] : briefed) total += count;
            if (total != info.kills) totalDiffers.push_back(info.level);
            if (!info.isMission()) {
                EXPECT_TRUE(hunt.mix.empty());
                // The whole map is compared, so the briefing has to name exactly one species, with
                // the quota as its count. A second species or a different number fails.
                EXPECT_EQ(briefed, (std::map<std::string, int>{{hunt.animal, info.kills}}));
                EXPECT_GE(info.placed(challenge), info.kills);
                if (info.level < 5) {
                    EXPECT_LE(info.animals, 4);  // the random pick covers the first four points
                }
                continue;
            }
            std::map<std::string, int> placed;
            // Adding up with += folds repeated entries of one species together. A mix of Pig 2,
            // Deer 1, Pig 1 would count as Pig 3 and Deer 1, which is the form the briefing map
            // has.
            for (const MixEntry& entry : hunt.mix) placed[entry.animal] += entry.count;
            EXPECT_EQ(placed, briefed);
            // A mission has no spares: the mix adds up to exactly the quota, whereas a
            // single-species level may place more than it asks for.
            EXPECT_EQ(info.placed(challenge), info.kills);
            // The mix lists the animals in the briefing's order.
            const std::string sentence = briefing::sentence(info.level, challenge, info.kills, info.time).value();
            std::size_t at = 0;
            for (const MixEntry& entry : hunt.mix) {
                // Only the first four letters are searched for, so an inflected form that keeps
                // them still matches. The search resumes at the previous match, so a species named
                // earlier in the sentence than its predecessor in the mix is not found.
                const std::size_t next = sentence.find(entry.animal.substr(0, 4), at);
                EXPECT_NE(next, std::string::npos) << entry.animal << " out of order in " << sentence;
                // After a miss the position stays where it was. Moving it to npos would make the
                // remaining animals fail too and hide which one is out of place.
                if (next != std::string::npos) at = next;
            }
            ASSERT_FALSE(hunt.group.empty());
            // emplace leaves an existing entry alone, so known points at the mix of the first
            // level that used this letter, and later levels are compared with that one. Entry
            // order counts in the comparison.
            const auto [known, added] = mixOfGroup.emplace(hunt.group, hunt.mix);
            EXPECT_EQ(known->second, hunt.mix) << "group " << hunt.group << " differs from an earlier level";
        }
        EXPECT_EQ(mixOfGroup.size(), 10u);  // A to H, S and T
    }
    // No briefing of either mode names another total than the level's quota.
    EXPECT_EQ(totalDiffers, std::vector<int>{});
}

// The modes differ where the challenge briefings name other animals: levels 1-8, 13
// and 14, and missions 15, 40, 45, 49 and 55.
TEST(ShippedLevels, ChallengeHuntsDifferOnlyWhereTheirBriefingsDo) {
    const LevelTable& table = shippedLevels();
    ASSERT_EQ(table.levels.size(), 60u);
    std::vector<int> differ;
    // Levels are visited in table order, so the expected list has to stay ascending. A change to
    // either hunt of a level that makes them differ, or makes them equal, must be matched there.
    for (const LevelInfo& info : table.levels)
        if (info.easy != info.challenge) differ.push_back(info.level);
    EXPECT_EQ(differ, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 40, 45, 49, 55}));
}

// The built-in table is the shipped file, compiled in: the same levels, field by field.
TEST(ShippedLevels, AreTheBuiltInTable) {
    const LevelTable& builtIn = builtInLevelTable();
    // Checked before the comparison so that two empty tables, one from a failed parse and one from
    // a failed load, cannot pass as equal.
    ASSERT_EQ(builtIn.levels.size(), 60u) << "the compiled-in levels.json does not parse";
    EXPECT_TRUE(builtIn.levels == shippedLevels().levels);
}

// Winnable: enough animals for the quota and a clock a player can beat, tightening
// from one band to the next but never below 25 s a kill.
TEST(ShippedLevels, EveryLevelIsWinnableAndBandsTighten) {
    const LevelTable& table = shippedLevels();
    ASSERT_EQ(table.levels.size(), 60u);
    constexpr float kFloorPerKill = 25.0f;
    // Starts far above any real value, so the first band has nothing to beat.
    float previousTightest = 1e9f;
    // The four bands are levels 0-14, 15-29, 30-44 and 45-59. Within a band the order is free;
    // only the bands are compared with one another.
    for (int band = 0; band < 4; ++band) {
        float loosest = 0, tightest = 1e9f;
        for (int level = band * 15; level < band * 15 + 15; ++level) {
            const LevelInfo& info = table.levels[level];
            // Must come before the division below, which needs at least one kill.
            ASSERT_GE(info.kills, 1) << level;
            EXPECT_LE(info.kills, info.placed(false)) << level;
            EXPECT_LE(info.kills, info.placed(true)) << level;
            // Seconds per kill: 90 s for 3 kills gives 30, which clears the floor of 25, while 70
            // s for 3 gives about 23.3 and fails.
            const float perKill = info.time / static_cast<float>(info.kills);
            EXPECT_GE(perKill, kFloorPerKill) << level;
            loosest = std::max(loosest, perKill);
            tightest = std::min(tightest, perKill);
        }
        // Even the most generous level of this band may not allow more time per kill than the
        // strictest of the band before. If that one allowed 40 s, a level with 41 s here fails,
        // and exactly 40 s passes.
        EXPECT_LE(loosest, previousTightest) << "band from level " << band * 15;
        previousTightest = tightest;
    }
}

// ---- Parsing and validation ----

json validDocument() {
    // The baseline for the parser and merge tests: 15 single-species levels, then 45 missions.
    // Many cases below rely on its numbers, such as 2 animals for 1 kill, so changing one means
    // rechecking the expected messages.
    json levels = json::array();
    for (int level = 0; level < 15; ++level)
        levels.push_back({{"level", level}, {"time", 60}, {"animal", "Bear"}, {"animals", 2}, {"kills", 1}});
    // The quota of 3 equals the mix total of 2 + 1, so raising kills to 4 is already too many.
    // 90.5 has an exact float form, which lets a test compare it with plain equality.
    for (int level = 15; level < 60; ++level)
        levels.push_back({{"level", level}, {"time", 90.5}, {"kills", 3}, {"group", "X"},
                          {"mix", {{{"animal", "Pig"}, {"count", 2}}, {{"animal", "Deer"}, {"count", 1}}}}});
    return {{"about", "test"}, {"levels", levels}};
}

// Builds a new document for every call, so the damage of one case cannot leak into the next.
// Returning text sends the edit through the JSON parser as a real file would be.
std::string edited(const std::function<void(json&)>& edit) {
    json doc = validDocument();
    edit(doc);
    return doc.dump();
}

// Returns a reference into the document, so assigning to it edits the document in place. The index
// is the position in the list, which equals the level number only until an edit moves, adds or
// removes entries.
json& entry(json& doc, int index) { return doc["levels"][index]; }

TEST(LevelTableParse, ReadsEveryField) {
    std::string error;
    const auto table = parseLevelTable(validDocument().dump(), &error);
    ASSERT_TRUE(table) << error;
    const LevelInfo& single = table->levels[3];
    EXPECT_EQ(single.easy.animal, "Bear");
    EXPECT_EQ(single.challenge, single.easy);  // no "challenge": the easy hunt
    EXPECT_EQ(single.animals, 2);
    EXPECT_EQ(single.kills, 1);
    EXPECT_EQ(single.placed(false), 2);
    EXPECT_EQ(single.placed(true), 2);
    const LevelInfo& mission = table->levels[40];
    EXPECT_EQ(mission.time, 90.5f);
    EXPECT_EQ(mission.easy.group, "X");
    // Guards the two indexed reads that follow.
    ASSERT_EQ(mission.easy.mix.size(), 2u);
    EXPECT_EQ(mission.easy.mix[0].animal, "Pig");
    EXPECT_EQ(mission.easy.mix[0].count, 2);
    EXPECT_EQ(mission.easy.mix[1].animal, "Deer");
    // A mission keeps 0 here, and its placed count comes from the mix: 2 pigs and 1 deer make 3.
    EXPECT_EQ(mission.animals, 0);
    EXPECT_EQ(mission.placed(false), 3);
}

TEST(LevelTableParse, AChallengeObjectReplacesOnlyWhatItNames) {
    // Three partial overrides: the animal alone, group and mix together, and the group alone. The
    // last shows that an omitted mix is taken from the easy hunt.
    const std::string text = edited([](json& d) {
        entry(d, 4)["challenge"] = {{"animal", "Deer"}};
        entry(d, 20)["challenge"] = {{"group", "Y"}, {"mix", {{{"animal", "Stag"}, {"count", 4}}}}};
        entry(d, 21)["challenge"] = {{"group", "Z"}};
    });
    std::string error;
    const auto table = parseLevelTable(text, &error);
    ASSERT_TRUE(table) << error;
    const LevelInfo& single = table->levels[4];
    EXPECT_EQ(single.hunt(false).animal, "Bear");
    EXPECT_EQ(single.hunt(true).animal, "Deer");
    EXPECT_EQ(single.placed(true), 2);  // the count is the level's in both modes
    const LevelInfo& mission = table->levels[20];
    EXPECT_EQ(mission.hunt(false).mix, (std::vector<MixEntry>{{"Pig", 2}, {"Deer", 1}}));
    EXPECT_EQ(mission.hunt(true).mix, (std::vector<MixEntry>{{"Stag", 4}}));
    EXPECT_EQ(mission.hunt(true).group, "Y");
    // The placed count follows the mode's own mix, here 4 stags, while the quota below stays at
    // the level's 3. The challenge mix must therefore still cover that quota.
    EXPECT_EQ(mission.placed(true), 4);
    EXPECT_EQ(mission.kills, 3);
    const LevelInfo& regrouped = table->levels[21];
    EXPECT_EQ(regrouped.hunt(true).group, "Z");
    EXPECT_EQ(regrouped.hunt(true).mix, regrouped.hunt(false).mix);
}

struct BadInput {
    // Label shown in the trace when the case fails.
    const char* what;
    std::string text;
    std::vector<std::string> mentions;  // the error names these
};

TEST(LevelTableParse, RejectsMalformedInputWithAnErrorNamingTheLevelAndField) {
    // Each case makes one kind of mistake, mostly just past a limit. 1e39 exceeds the largest
    // float and 1e-50 would round to zero. 2147483648 is one more than a 32-bit int holds, and
    // 4294967299 is 2^32 + 3, which cut to 32 bits would become 3 and match its position. Swapping
    // entries 3 and 4 is caught at position 3, where the number 4 is found.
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
             // Each count fits an int, but their sum, 4294967294, does not. The expected words are
             // only the level and "mix", so either a limit on one count or a check of the total
             // satisfies the case.
             entry(d, 28)["mix"][0]["count"] = 2147483647;
             entry(d, 28)["mix"][1]["count"] = 2147483647;
         }),
         {"level 28", "mix"}},
        {"group not a text", edited([](json& d) { entry(d, 30)["group"] = json::array(); }), {"level 30", "group"}},
        {"challenge not an object", edited([](json& d) { entry(d, 31)["challenge"] = "Boar"; }),
         {"level 31", "challenge"}},
        {"challenge with a count", edited([](json& d) { entry(d, 32)["challenge"] = {{"kills", 1}}; }),
         {"level 32", "challenge.kills"}},
        {"challenge animal empty", edited([](json& d) { entry(d, 5)["challenge"] = {{"animal", ""}}; }),
         {"level 5", "challenge.animal"}},
        {"challenge mix on a single-species level",
         edited([](json& d) { entry(d, 6)["challenge"] = {{"mix", entry(d, 20)["mix"]}}; }), {"level 6", "challenge.mix"}},
        {"challenge mix empty", edited([](json& d) { entry(d, 33)["challenge"] = {{"mix", json::array()}}; }),
         {"level 33", "challenge.mix"}},
        {"time over a day", edited([](json& d) { entry(d, 11)["time"] = 86401; }), {"level 11", "time"}},
        {"time 1e30", edited([](json& d) { entry(d, 11)["time"] = 1e30; }), {"level 11", "time"}},
        {"animals over a thousand", edited([](json& d) { entry(d, 1)["animals"] = 1001; }),
         {"level 1", "animals is 1001, too large (at most 1000)"}},
        {"level number wrapping to 3", edited([](json& d) { entry(d, 3)["level"] = 4294967299LL; }),
         {"level 3", "level is 4294967299, too large (at most 59)"}},
        {"level number 1e300", edited([](json& d) { entry(d, 3)["level"] = 1e300; }), {"level 3", "whole number"}},
        {"mix count over a thousand", edited([](json& d) { entry(d, 23)["mix"][0]["count"] = 5000000000LL; }),
         {"level 23", "mix[0].count", "too large"}},
        {"nested deeply", "{\"levels\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         {"nested deeper than 16 levels"}},
        {"a long bad value", edited([](json& d) { entry(d, 0)["animal"] = json::array({std::string(100000, 'z')}); }),
         {"level 0", "animal must be a text, found [\"zzz"}},
        {"kills over the challenge mix",
         edited([](json& d) { entry(d, 34)["challenge"] = {{"mix", {{{"animal", "Lion"}, {"count", 2}}}}}; }),
         {"level 34", "kills", "2", "challenge"}},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(parseLevelTable(c.text, &error).has_value());
        // The words may appear anywhere and in any order, so the wording around them can change
        // freely.
        for (const std::string& mention : c.mentions) EXPECT_NE(error.find(mention), std::string::npos) << error;
        // Matters most for the case with 100000 letters: the message shows the start of the value
        // but must not carry all of it.
        EXPECT_LT(error.size(), 300u) << "a bad value is quoted cut short";
        EXPECT_FALSE(parseLevelTable(c.text, nullptr).has_value());  // no error sink: still no crash
    }
}

// One bad entry costs only its own level: it is named in a problem line and that
// level alone plays the fallback's entry.
TEST(LevelTableMerge, ABadEntryIsReplacedByThatLevelsFallbackEntryOnly) {
    std::string error;
    // The fallback differs from the baseline only in its time, 33 against 60 or 90.5. Every level
    // therefore shows by its time which table it came from.
    const auto fallback = parseLevelTable(edited([](json& d) {
        for (json& level : d["levels"]) level["time"] = 33;
    }), &error);
    ASSERT_TRUE(fallback) << error;
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> replaced;
        std::vector<std::string> mentions;  // the problem lines name these
    };
    // Covers entries that are bad, misplaced, missing or surplus. A swap costs both levels,
    // because neither number fits its position. The 58-level case erases from the back, since
    // removing 58 first would leave no index 59. A surplus entry is ignored and replaces nothing.
    const Case cases[] = {
        {"all good", validDocument().dump(), {}, {}},
        {"time zero", edited([](json& d) { entry(d, 8)["time"] = 0; }), {8}, {"level 8", "time", "built-in level 8"}},
        {"two bad entries",
         edited([](json& d) {
             entry(d, 2)["kills"] = 9;
             entry(d, 47)["mix"] = json::array();
         }),
         {2, 47}, {"level 2", "kills", "level 47", "mix"}},
        {"out of order", edited([](json& d) { std::swap(entry(d, 3), entry(d, 4)); }), {3, 4}, {"level 3", "level 4"}},
        {"58 levels", edited([](json& d) { d["levels"].erase(59); d["levels"].erase(58); }), {58, 59},
         {"level 58 is missing", "level 59 is missing"}},
        {"61 levels", edited([](json& d) { d["levels"].push_back(d["levels"][0]); }), {}, {"1 entries", "ignored"}},
        {"bad challenge", edited([](json& d) { entry(d, 12)["challenge"] = 1; }), {12}, {"level 12", "challenge"}},
    };
    // The undamaged baseline, which supplies the expected value of every level a case does not
    // list as replaced.
    const LevelTable file = *parseLevelTable(validDocument().dump(), &error);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> problems;
        const auto merged = mergeLevelTable(c.text, *fallback, problems);
        ASSERT_TRUE(merged);
        ASSERT_EQ(merged->levels.size(), 60u);
        for (int level = 0; level < 60; ++level) {
            const bool replaced = std::find(c.replaced.begin(), c.replaced.end(), level) != c.replaced.end();
            // Compares whole entries, so a level mixing fields from both tables fails as well.
            EXPECT_EQ(merged->levels[level], replaced ? fallback->levels[level] : file.levels[level]) << level;
        }
        std::string lines;
        for (const std::string& p : problems) lines += p + "\n";
        // One line per replaced level: two bad entries give 2. The 61-level case replaces none but
        // still reports the surplus, so the minimum is 1. A case without expected words must give
        // no lines at all.
        EXPECT_EQ(problems.size(), c.mentions.empty() ? 0u : std::max<std::size_t>(c.replaced.size(), 1)) << lines;
        for (const std::string& mention : c.mentions) EXPECT_NE(lines.find(mention), std::string::npos) << lines;
    }
}

TEST(LevelTableMerge, AFileThatIsNoLevelListIsRefusedWhole) {
    // With no usable list there is nothing to merge, so the result is empty rather than a copy of
    // the fallback, and one line stands for the whole file instead of one per level. The caller
    // has to choose the fallback itself.
    for (const char* text : {"", "{\"levels\": [", "[]", "{\"levels\": 5}"}) {
        SCOPED_TRACE(text);
        std::vector<std::string> problems;
        EXPECT_FALSE(mergeLevelTable(text, builtInLevelTable(), problems).has_value());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_TRUE(problems[0].find("JSON") != std::string::npos || problems[0].find("levels") != std::string::npos)
            << problems[0];
    }
    std::vector<std::string> problems;
    const std::filesystem::path missing = std::filesystem::path(ORRIN_SOURCE_DATA_DIR) / "no-such-levels.json";
    EXPECT_FALSE(mergeLevelFile(missing, builtInLevelTable(), problems).has_value());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no-such-levels.json: cannot read"), std::string::npos) << problems[0];
}

TEST(LevelTableLoad, NamesTheFileItCannotUse) {
    std::string error;
    const std::filesystem::path missing = std::filesystem::path(ORRIN_SOURCE_DATA_DIR) / "no-such-levels.json";
    EXPECT_FALSE(loadLevelTable(missing, &error).has_value());
    EXPECT_NE(error.find("no-such-levels.json"), std::string::npos) << error;

    // Cleared so that the message from the previous step cannot satisfy the next check.
    error.clear();
    EXPECT_FALSE(loadLevelTable(ORRIN_SOURCE_DATA_DIR, &error).has_value());  // a folder
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;

    const std::filesystem::path bad = std::filesystem::temp_directory_path() / "orrin_level_data_test_bad.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. A quota of 9 against 3 placed animals makes level 33 the bad one.
    std::ofstream(bad) << edited([](json& d) { entry(d, 33)["kills"] = 9; });
    error.clear();
    EXPECT_FALSE(loadLevelTable(bad, &error).has_value());
    EXPECT_NE(error.find(bad.filename().string()), std::string::npos) << error;
    EXPECT_NE(error.find("level 33"), std::string::npos) << error;
    // The checks since the file was written are EXPECTs, which carry on after a failure, so this
    // cleanup is still reached.
    std::filesystem::remove(bad);
}

}  // namespace
}  // namespace orrin
