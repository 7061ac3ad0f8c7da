#pragma once
// The shooting state as the dump and the script's expect see it: the zone flags,
// the follow flags, the rifle's state, the crosshair colour, the player's health and
// the level's result.
#include <nlohmann/json.hpp>

#include "platform/runtime.h"

namespace orrin::app {

nlohmann::json dumpShooting(Runtime& rt);

}  // namespace orrin::app
