#pragma once
// What the data loaders share: where a shipped data file is found, how its text is
// read and parsed, and how the problems met in it are told.
//
// Every loader reads a file entry by entry and never fails the game: an entry that is
// unsound is replaced by its fallback (the built-in copy of that entry, or the
// behaviour without it), and a line naming the entry, the field and the fallback goes
// into the loader's problems. The scene that loads the file writes those lines to the
// log with logDataProblems, so every loader's lines read alike.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrin {

class Log;
class Runtime;

// One line per problem, the file's name first.
using DataProblems = std::vector<std::string>;

// The shipped file `name` of this run: in the packaged data folder the app registered,
// else in the source tree's data folder (tests and tools that register none).
std::filesystem::path packagedFile(const Runtime& rt, const std::filesystem::path& name);

// The file's whole text; nullopt when it cannot be read (missing, a folder).
std::optional<std::string> readDataText(const std::filesystem::path& file);

// The file's text parsed as JSON (nesting capped; see platform/json_text.h); nullopt
// with a line "FILE: cannot read the file" or "FILE: not valid JSON ..." in problems.
std::optional<nlohmann::json> readDataFile(const std::filesystem::path& file, DataProblems& problems);

// The loaders' common read: the file parsed, then `read(doc, problems)` for its
// entries, each of its lines prefixed with the file's name. A file that cannot be
// read or parsed gives `fallback` and one line ending in "; " + `unusable`.
template <class T, class Read>
T loadDataFile(const std::filesystem::path& file, DataProblems& problems, std::string_view unusable, T fallback,
               Read read) {
    const std::optional<nlohmann::json> doc = readDataFile(file, problems);
    if (!doc) {
        problems.back() += "; " + std::string(unusable);
        return fallback;
    }
    const std::size_t first = problems.size();
    T out = read(*doc, problems);
    for (std::size_t i = first; i < problems.size(); ++i) problems[i] = file.string() + ": " + problems[i];
    return out;
}

// Writes each line as "TOPIC: LINE" ("level data: levels.json: level 3: ...").
void logDataProblems(Log& log, std::string_view topic, const DataProblems& problems);

// A number of the file as a float when it is finite and within [lo, hi]: loaders
// read positions, angles and sizes through it so NaN, infinities and absurd values
// never reach the scene.
std::optional<float> finiteIn(const nlohmann::json& value, double lo, double hi);
// A whole number within [lo, hi] (read wide, so a huge one does not wrap).
std::optional<int> wholeIn(const nlohmann::json& value, long long lo, long long hi);

}  // namespace orrin
