#pragma once
// Per-level data of a hunting ground (data/levels.json): time limits, animals
// spawned on single-species levels, the mix placed on mission levels and the
// kill quotas. The gameplay scene builder copies it into the level controller's
// TimeCount and TargetCount and the HUD's kills arrays.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrin {

inline constexpr int kLevelCount = 60;
// Levels below this hunt one species; from here on they are prepared missions.
inline constexpr int kFirstMissionLevel = 15;

struct MixEntry {
    std::string animal;  // species id, singular: "Pig", "Rhinoceros"
    int count = 0;
};

struct LevelInfo {
    int level = 0;
    float time = 0;       // time limit in seconds
    int animals = 0;      // animals spawned (single-species levels only)
    int kills = 0;        // kills that complete the level
    std::string animal;   // hunted species (single-species levels)
    std::string group;    // briefing group letter (mission levels)
    std::vector<MixEntry> mix;  // animals placed (mission levels)

    bool isMission() const { return level >= kFirstMissionLevel; }
    // Animals on the ground: `animals` on levels 0-14, the sum of the mix after.
    int placed() const;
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
// no negative counts, a positive time, `animals` on single-species levels and
// a non-empty `mix` on mission levels, and no more kills than animals placed.
// On failure returns nullopt and, if `error` is set, a text naming the level
// and the field. Never throws.
std::optional<LevelTable> parseLevelTable(std::string_view json, std::string* error);
std::optional<LevelTable> loadLevelTable(const std::filesystem::path& file, std::string* error);

}  // namespace orrin
