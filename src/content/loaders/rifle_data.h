#pragma once
// Per-rifle scope data (data/rifles.json, beside levels.json): the field of view of
// each zoom level, the three scope reticles in the order the levels cycle them, and
// the bullet's damage. Read entry by entry: a missing or malformed file, or one bad
// entry, is reported and that entry comes from the built-in copy of the shipped file.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/loaders/data_file.h"

namespace orrin {

struct RifleInfo {
    int rifle = 0;
    std::vector<float> zoom;              // fields of view, widest first, each in (0, 90]
    std::array<std::string, 3> reticles;  // sprite names
    int damage = 40;
};

// Rifles 0-9 as shipped.
const std::vector<RifleInfo>& builtInRifles();
// Every rifle 0-9: from the file where its entry is sound, else the built-in one, with
// a line in `problems` for each one that is not (see data_file.h). Never throws.
std::vector<RifleInfo> readRifles(const nlohmann::json& doc, DataProblems& problems);
std::vector<RifleInfo> parseRifles(std::string_view json, DataProblems& problems);
std::vector<RifleInfo> loadRifles(const std::filesystem::path& file, DataProblems& problems);

}  // namespace orrin
