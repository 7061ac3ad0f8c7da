/*
 * Turns the --play text into a PlayChoice and writes such a choice into the run state. Both halves
 * use one table of grounds: parsePlay takes the name and the level count from it, applyPlay the
 * flag to set. parsePlay checks the parts from left to right and throws at the first bad one, so a
 * choice it returns has both levels in range for its ground. applyPlay checks nothing again and
 * writes only the first level of a range.
 */
#include "app/play_option.h"

#include <array>
#include <string>
#include <vector>

#include "app/numbers.h"
#include "app/usage_error.h"

namespace orrin::app {

namespace {

struct GroundInfo {
    std::string_view name;
    Ground ground;
    // A count, not the last level: 15 allows levels 0 to 14.
    int levels;
    std::string_view flag;  // its run-state field
};

constexpr std::array<GroundInfo, 3> kGrounds{{
    {"forest", Ground::Forest, 60, "Forest"},
    {"snow", Ground::Snow, 15, "Snow"},
    {"desert", Ground::Desert, 15, "Desert"},
}};

// The highest rifle number a stored key exists for ("Gun9").
constexpr int kLastRifle = 9;

// Empty parts are kept, so "forest::3" gives three parts and fails later on its empty mode, not on
// the part count. The parts are views into text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

UsageError playError(const std::string& what) { return UsageError("--play: " + what); }

}  // namespace

PlayChoice parsePlay(std::string_view text) {
    const auto parts = split(text, ':');
    if (parts.size() < 3 || parts.size() > 4)
        throw playError("\"" + std::string(text) + "\" is not GROUND:MODE:LEVEL[:RIFLE], e.g. forest:easy:3");

    PlayChoice choice;
    const GroundInfo* ground = nullptr;
    for (const GroundInfo& g : kGrounds)
        if (g.name == parts[0]) ground = &g;
    if (!ground) throw playError("unknown ground \"" + std::string(parts[0]) + "\" (forest, snow or desert)");
    choice.ground = ground->ground;

    if (parts[1] == "challenge") choice.challenge = true;
    else if (parts[1] != "easy") throw playError("unknown mode \"" + std::string(parts[1]) + "\" (easy or challenge)");

    // FIRST-LAST; a leading minus is a (bad) level number, not a range.
    const std::size_t dash = parts[2].find('-', 1);
    // With "3-7" the dash is at 1 and the bounds are "3" and "7"; without a dash, substr takes the
    // whole part as the only bound.
    std::vector<std::string_view> range{parts[2].substr(0, dash)};
    if (dash != std::string_view::npos) range.push_back(parts[2].substr(dash + 1));
    std::vector<int> bounds;
    for (std::string_view text : range) {
        const auto level = parseNumber<int>(text);
        if (!level) throw playError("level \"" + std::string(text) + "\" is not a number");
        if (*level < 0 || *level >= ground->levels)
            throw playError("level " + std::to_string(*level) + " is outside 0.." + std::to_string(ground->levels - 1) +
                            " for " + std::string(ground->name));
        bounds.push_back(*level);
    }
    // A single level is both front and back, so lastLevel equals level.
    choice.level = bounds.front();
    choice.lastLevel = bounds.back();
    if (choice.lastLevel < choice.level)
        throw playError("range " + std::string(parts[2]) + " ends before it starts");

    if (parts.size() == 4) {
        const auto rifle = parseNumber<int>(parts[3]);
        if (!rifle || *rifle < 0 || *rifle > kLastRifle)
            throw playError("rifle \"" + std::string(parts[3]) + "\" is not a rifle number 0.." +
                            std::to_string(kLastRifle));
        choice.rifle = *rifle;
    }
    return choice;
}

void applyPlay(const PlayChoice& choice, RunState& run) {
    // Writes all the flags, not just the chosen one, so a ground set by an earlier choice is
    // cleared.
    for (const GroundInfo& g : kGrounds) run.set(g.flag, g.ground == choice.ground);
    run.set("challenge", choice.challenge);
    run.set("easy", !choice.challenge);
    run.set("CurrLevelIndex", choice.level);
    if (choice.rifle) run.set("g_no", *choice.rifle);
}

}  // namespace orrin::app
