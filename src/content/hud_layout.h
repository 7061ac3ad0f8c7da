#pragma once
// Where the gameplay scene's interface sits on the 1280 x 720 reference screen: the
// briefing panel, the clock, the kill counter, the coins, the thermal button and the
// mission overlays. The touch controls keep the right-hand side and the top right.
namespace orrin {
class GameObject;
class Runtime;
}  // namespace orrin

namespace orrin::content {

// Places and styles the elements under `canvas` (the HUD's "UICanvas"), adding the
// panels and labels that only dress them. Elements the scene lacks are skipped.
void layoutHud(Runtime& rt, GameObject& canvas);

}  // namespace orrin::content
