#pragma once
// What every menu screen does the same way: the click sound, a step through the
// build list, the scene's music, the percentage labels and the highlight of a button.
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace orrin::menu {

// Plays the audio source of the scene object named "ButtonClickSound" (none: silent).
void click(Runtime& rt);
// The audio source of the scene object with that name, or null.
AudioSource* sceneSound(Runtime& rt, std::string_view objectName);
// Loads the scene at build index (the component's scene) + delta.
void stepScene(const Component& from, int delta);
// "P0": a fraction as a whole percentage, 0.456 -> "46%".
std::string percent(float fraction);
// A button's highlight animation is the animation controller on its object.
void setAnimating(const Ref<GameObject>& button, bool on);
bool animating(const Ref<GameObject>& button);
// Child `index` of an object shown or hidden; nothing when either is missing.
void setChildActive(const Ref<GameObject>& parent, int index, bool active);
// The coin balance as the menus show it: "$ " and the stored "Coins".
std::string cashText(Runtime& rt);
// A price label: "$" and the coins with a comma between thousands, 2500 -> "$2,500".
std::string priceText(int coins);
// Hands an address to the device's "open address" service; false when refused.
bool openAddress(Runtime& rt, const std::string& address);

}  // namespace orrin::menu
