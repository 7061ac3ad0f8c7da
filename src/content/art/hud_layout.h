#pragma once
// Where the gameplay scene's interface sits on the 1280 x 720 reference screen: the
// briefing panel, the clock, the kill counter, the coins, the thermal button and the
// mission overlays, the shooting rig's scope, readouts and banners, and the result and
// pause panels. The touch controls keep the right-hand side and the top right.
#include <string_view>

#include "platform/ui.h"

namespace orrin {
class GameObject;
class Runtime;
}  // namespace orrin

namespace orrin::content {

// Places and styles the elements under `canvas` (the HUD's "UICanvas"), adding the
// panels and labels that only dress them. Elements the scene lacks are skipped.
void layoutHud(Runtime& rt, GameObject& canvas);

// The table's place of the element at `path` under the canvas; an empty rectangle for
// a path the table does not list.
UiRect hudRect(std::string_view path);

}  // namespace orrin::content
