/*
 * Turns floats and stored preferences into text and JSON; the JSON number is parsed back from the
 * text, so both show the same digits.
 */
#include "app/value_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace orrin::app {

std::string formatFloat(float value) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, ec == std::errc() ? end : buf);
    // 5 becomes 5.0, while 1e+10 already reads as a float and stays as it is.
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

nlohmann::json floatJson(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no infinities
    // 0.1f stays 0.1 this way; widened directly it would print as 0.10000000149011612.
    return std::strtod(formatFloat(value).c_str(), nullptr);
}

std::string formatPref(const Prefs::Entry& entry) {
    return entry.isFloat ? formatFloat(entry.floatValue) : std::to_string(entry.intValue);
}

nlohmann::json prefJson(const Prefs::Entry& entry) {
    return entry.isFloat ? floatJson(entry.floatValue) : nlohmann::json(entry.intValue);
}

}  // namespace orrin::app
