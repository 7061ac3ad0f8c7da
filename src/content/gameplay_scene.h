#pragma once
// Builder of the gameplay scene "Orrin_Game_Play".
#include "platform/runtime.h"

namespace orrin::content {

void buildGamePlay(Runtime& rt, Scene& scene);

}  // namespace orrin::content
