#pragma once
// A small scene behind a menu: a lake shore in the woods with an animal or two idling
// in view of the given camera. Which animals depends on `theme` (a screen's title).
#include <string_view>

#include "platform/runtime.h"

namespace orrin::content::models {

void buildMenuBackdrop(Runtime& rt, GameObject& camera, std::string_view theme);

}  // namespace orrin::content::models
