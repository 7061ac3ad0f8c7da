#pragma once
// Per-level data of a hunting ground (data/levels.json): time limits, animals
// spawned on single-species levels, the mix placed on mission levels, per mode,
// and the kill quotas. The gameplay scene builder copies it into the level
// controller's TimeCount and TargetCount and the HUD's kills arrays, and places
// the animals of the chosen mode. The same file is compiled into the game as
// its built-in table.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/loaders/data_file.h"

namespace orrin {

inline constexpr int kLevelCount = 60;
// Levels below this hunt one species; from here on they are prepared missions.
inline constexpr int kFirstMissionLevel = 15;

struct MixEntry {
    std::string animal;  // species id, singular: "Pig", "Rhinoceros"
    int count = 0;
    bool operator==(const MixEntry&) const = default;
};

// What one mode hunts on a level, as that mode's briefing names it.
struct Hunt {
    std::string animal;         // hunted species (single-species levels)
    std::string group;          // briefing group letter (mission levels)
    std::vector<MixEntry> mix;  // animals placed (mission levels)
    bool operator==(const Hunt&) const = default;
};

struct LevelInfo {
    int level = 0;
    float time = 0;       // time limit in seconds
    int animals = 0;      // animals spawned (single-species levels only, both modes)
    int kills = 0;        // kills that complete the level, in both modes
    Hunt easy;            // the entry's own "animal", "group" and "mix"
    Hunt challenge;       // its "challenge" object; the easy hunt where that is absent

    bool operator==(const LevelInfo&) const = default;
    bool isMission() const { return level >= kFirstMissionLevel; }
    const Hunt& hunt(bool challengeMode) const { return challengeMode ? challenge : easy; }
    // Animals on the ground in a mode: `animals` on levels 0-14, the sum of the
    // mode's mix after.
    int placed(bool challengeMode) const;
};

struct LevelTable {
    std::vector<LevelInfo> levels;

    // nullptr when the table has no such level.
    const LevelInfo* find(int level) const;
    // Scene arrays indexed by level: time limits (every level), animals spawned
    // (single-species levels), kill quotas (every level).
    std::vector<float> timeCounts() const;
    std::vector<int> targetCounts() const;
    std::vector<int> killQuotas() const;
};

// Parses and validates a level file: exactly kLevelCount levels in order,
// counts from 0 to 1000, a positive time of at most a day, `animals` on single-species levels and
// a non-empty `mix` on mission levels (in both modes), and no more kills than
// animals placed in either mode. On failure returns nullopt and, if `error` is
// set, a text naming the level and the field. Never throws.
std::optional<LevelTable> parseLevelTable(std::string_view json, std::string* error);
std::optional<LevelTable> loadLevelTable(const std::filesystem::path& file, std::string* error);

// The table compiled into the game from the shipped data/levels.json (empty only
// if that file did not pass parseLevelTable, which the tests rule out).
const LevelTable& builtInLevelTable();

// Reads a level file level by level against `fallback`: an entry that fails the
// checks above, and a level the list lacks, is replaced by the fallback's entry
// of that level alone, with a line in `problems` naming the level and the field;
// entries past the last level are ignored with a line. A file that cannot be
// read or is no level list at all returns nullopt and its reason in `problems`.
// Never throws.
std::optional<LevelTable> mergeLevelTable(std::string_view json, const LevelTable& fallback,
                                          std::vector<std::string>& problems);
std::optional<LevelTable> mergeLevelFile(const std::filesystem::path& file, const LevelTable& fallback,
                                         std::vector<std::string>& problems);

// The game's read of its level file (see data_file.h): mergeLevelFile, and the whole
// fallback when the file is unusable, with a line saying so. Never throws.
LevelTable loadLevelData(const std::filesystem::path& file, const LevelTable& fallback, DataProblems& problems);

}  // namespace orrin
