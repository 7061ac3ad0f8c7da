#pragma once
// Mission set-ups of levels 15-59 (data/missions.json, read beside levels.json): where
// each level's animals are placed, which of them stand, which turn aggressive, the
// spawner areas and the set pieces on the player's way. Places are given from the
// player's stand, so one set-up serves all three grounds.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/loaders/data_file.h"
#include "platform/math.h"

namespace orrin::content {

// Metres from the stand, and degrees to the right of the view towards the valley.
struct Place {
    float distance = 0;
    float bearing = 0;
};

struct SpawnerArea {
    Place at;
    Vec2 size{10, 10};  // the box: width along x, depth along z
    int max = 10;
    std::vector<std::string> animals;
};

struct SetPiece {
    enum class Kind { Pickup, Checkpoint, Bridge, Planks, Fire };
    Kind kind = Kind::Pickup;
    Place at;
};

struct MissionSetUp {
    int level = 0;
    std::vector<Place> spots;
    std::vector<std::string> changeAi;  // species that turn aggressive
    std::vector<std::string> standing;  // species that do not roam
    std::vector<SpawnerArea> spawners;
    std::vector<SetPiece> pieces;
    bool turns(const std::string& species) const;
    bool stands(const std::string& species) const;
    // Leaves the spawners only `species` (what a mode's briefing names: every kill counts
    // toward the quota); a spawner left with none is dropped.
    void keepSpawnersTo(const std::vector<std::string>& species);
};

struct MissionTable {
    std::vector<MissionSetUp> missions;
    const MissionSetUp* find(int level) const;
};

// What a level without a usable set-up does instead.
inline constexpr char kMissionFallback[] = "the level places its animals at the hunting spots, calm";

// Reads the set-ups mission by mission (see data_file.h): a mission whose level,
// spots or species lists are unsound is left out, so that level plays its fallback;
// an unsound spawner area or set piece is left out alone. Numbers are checked for
// range (levels 15-59, distances 0-400, bearings -180 to 180, area sides above 0 and
// at most 400, a spawner's max 0-50): NaN, infinities and absurd values never pass.
// A text that is no {"missions": [...]} document gives an empty table. Never throws.
MissionTable readMissionTable(const nlohmann::json& doc, DataProblems& problems);
MissionTable parseMissionTable(std::string_view json, DataProblems& problems);
MissionTable loadMissionTable(const std::filesystem::path& file, DataProblems& problems);

}  // namespace orrin::content
