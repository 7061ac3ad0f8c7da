#pragma once
// Builder of the gameplay scene "Orrin_Game_Play".
#include <any>

#include "platform/navigation.h"
#include "platform/runtime.h"

namespace orrin::content {

// Uses what prepareGamePlay made when the scene's load ran it (a background load does,
// on its worker thread), else prepares the ground itself.
void buildGamePlay(Runtime& rt, Scene& scene);
// The heavy part: the chosen ground's terrain and its navigation mesh. Touches no object.
std::any prepareGamePlay(NavMeshBuilder* builder);

}  // namespace orrin::content
