#pragma once
// Numbers in the ad layer's JSON settings files, each held to a range: a value out of
// it (or no number at all) is refused with a log line and the default stays, so that
// a time-out of 0 or 1e308, or a cap of -1, never switches a limit off.
#include <nlohmann/json.hpp>
#include <string>

namespace orrin {

class Log;

struct NumberRange {
    double min, max;
    bool minIncluded = true;
    bool whole = false;  // integers only
};

// Sets `into` from j[key] when that is a number within `range`; true when set. An
// absent key changes nothing; a refused value is logged as "FILE: KEY VALUE refused
// (...), DEFAULT kept".
bool takeNumber(const nlohmann::json& j, const char* key, double& into, const NumberRange& range,
                const std::string& file, Log* log);
bool takeNumber(const nlohmann::json& j, const char* key, unsigned long& into, const NumberRange& range,
                const std::string& file, Log* log);

}  // namespace orrin
