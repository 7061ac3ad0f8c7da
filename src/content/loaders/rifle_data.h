#pragma once
// Per-rifle scope data (data/rifles.json, beside levels.json): the field of view of
// each zoom level, the three scope reticles in the order the levels cycle them, and
// the bullet's damage. Read entry by entry: a missing or malformed file, or one bad
// entry, is logged and that entry comes from the built-in copy of the shipped file.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orrin {

class Log;

struct RifleInfo {
    int rifle = 0;
    std::vector<float> zoom;              // fields of view, widest first, each in (0, 90]
    std::array<std::string, 3> reticles;  // sprite names
    int damage = 40;
};

// Rifles 0-9 as shipped.
const std::vector<RifleInfo>& builtInRifles();
// Every rifle 0-9: from the text where its entry is sound, else the built-in one.
std::vector<RifleInfo> parseRifles(std::string_view json, Log* log);
std::vector<RifleInfo> loadRifles(const std::filesystem::path& file, Log* log);

}  // namespace orrin
