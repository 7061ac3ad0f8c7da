#pragma once
// The line --autoplay prints for each level it played.
#include <nlohmann/json.hpp>

#include "app/hunter.h"

namespace orrin::app {

// {"result": "success"|"failed", "kills", "quota", "zones": {"head": n, ...},
//  "coins_before", "coins_after", "game_seconds", "real_seconds", "frames"}, with the
// "level" and, for a loss, the "reason".
nlohmann::ordered_json outcomeJson(const HuntOutcome& outcome);

}  // namespace orrin::app
