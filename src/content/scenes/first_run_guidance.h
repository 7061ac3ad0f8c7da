#pragma once
// First-run guidance in the scenes: the pointing hands on the menus, shown until the
// player has reached a hunt once, and the hunt's five tips, walked once after the
// first briefing is accepted.
#include <vector>

#include "platform/runtime.h"

namespace orrin::content {

// A hand pointing at each of `targets` (button objects; the hand is a child of its
// button, so it shows only while the button does), all behind one hint that shows
// them while "FirstTime" is 0.
void addFirstTimeHands(Runtime& rt, GameObject& canvas, const std::vector<GameObject*>& targets);

// The gameplay scene's side, under the HUD canvas: the hint on the briefing panel
// that marks the hands seen, and the tutorial's tips, whose steps start with the
// briefing's OK.
void addFirstRunGuidance(Runtime& rt, GameObject& canvas);

}  // namespace orrin::content
