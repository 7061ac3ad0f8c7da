#pragma once
// The menu scenes of the build list: 1 main menu, 2 ground selection, 3 mode
// selection, 4 rifle selection, 5 level selection.
#include "platform/runtime.h"

namespace orrin::content {

void buildMainMenu(Runtime& rt, Scene& scene);
void buildGroundSelection(Runtime& rt, Scene& scene);
void buildModeSelection(Runtime& rt, Scene& scene);
void buildRifleSelection(Runtime& rt, Scene& scene);
void buildLevelSelection(Runtime& rt, Scene& scene);

}  // namespace orrin::content
