#pragma once
// Build index 0: the splash and consent screen. The game's title over the live
// backdrop, the consent panel with its agree button and privacy link, the company and
// game pictures that fade in turn, and the loading bar; then the main menu.
#include "platform/runtime.h"

namespace orrin::content {

void buildSplash(Runtime& rt, Scene& scene);

}  // namespace orrin::content
