#pragma once
// A rifle to show on the rifle selection's stand: stock, action, barrel and scope
// built from primitives, its proportions and stock colour from the rifle's card. A
// stand-in until each rifle's first-person model can be shown here instead: the
// screen only needs one object per rifle.
#include "platform/runtime.h"

namespace orrin::content::models {

GameObject& buildStandRifle(Runtime& rt, GameObject& parent, int rifle);

}  // namespace orrin::content::models
