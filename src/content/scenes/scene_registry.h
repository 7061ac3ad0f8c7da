#pragma once
// Every scene of the game, registered with its builder, and the build list.
#include "platform/runtime.h"

namespace orrin::content {

// Registers each scene of scenes::kBuildOrder and sets the build list to that order.
void registerScenes(Runtime& rt);

}  // namespace orrin::content
