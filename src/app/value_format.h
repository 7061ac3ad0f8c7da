#pragma once
// Numbers as the command line and the state dump show them: a float always reads
// back as a float ("5.0", "0.0178"), an integer as an integer ("5").
#include <nlohmann/json.hpp>
#include <string>

#include "platform/prefs.h"

namespace orrin::app {

// Shortest text that reads back as the same float, with ".0" added to whole numbers.
std::string formatFloat(float value);
// A float as a JSON number that prints as formatFloat does, not as its double expansion.
nlohmann::json floatJson(float value);

std::string formatPref(const Prefs::Entry& entry);
nlohmann::json prefJson(const Prefs::Entry& entry);

}  // namespace orrin::app
