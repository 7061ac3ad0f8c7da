#pragma once
// The pieces every menu scene is made of: the live backdrop behind it (the lake in
// the woods with its animals, a camera that drifts slowly), the click sound and the
// music, the canvas with the header (title and coin balance), picture buttons with
// their label, panels, and the back key. Screens place them on the 1280 x 720
// reference screen.
#include <string>
#include <string_view>

#include "content/art/palette.h"
#include "content/scenes/scene_kit.h"
#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin::content::menu {

// The interface's palette and the kit's two pieces, as the menus name them.
using palette::kAccent;
using palette::kGold;
using palette::kGreen;
using palette::kPanel;
using palette::kRed;
using palette::kSlate;
using kit::label;
using kit::picture;

struct MenuBase {
    GameObject* camera = nullptr;
    GameObject* canvas = nullptr;
    Text* coins = nullptr;  // the balance in the header
};

// Camera, backdrop, "ButtonClickSound", "Game Music" and the canvas with a header.
MenuBase buildMenuBase(Runtime& rt, std::string_view title);

struct ButtonLook {
    std::string text;
    std::string icon;  // sprite name, may be empty
    Color face = kAccent;
    int fontSize = 30;
};
// A picture button bound to `op` of `target`: its face takes the hover and press
// looks, with the icon and the label on it.
Button& button(Runtime& rt, std::string name, GameObject& parent, UiRect rect, const ButtonLook& look, Component& target,
               std::string op, OpArg arg = {});

// A light sweeping across the picture on the object, again and again.
void addShine(GameObject& pictureObject);

// A full-screen dimmed layer with a panel in the middle; returns the panel's root
// (the dim layer), hidden when `shown` is false.
GameObject& modal(Runtime& rt, std::string name, GameObject& parent, UiRect box, bool shown = false);

// A message panel with an OK button bound to `op` of `target`, hidden.
GameObject& alert(Runtime& rt, GameObject& canvas, std::string name, std::string text, Component& target, std::string op);

// The back key of the screen fires `op` of `target`.
void bindBackKey(Runtime& rt, GameObject& parent, Component& target, std::string op);

// A soft halo behind `button` that pulses while its animation controller runs: the
// button's highlight animation. Adds the controller (enabled as given).
void addHighlight(Runtime& rt, GameObject& button, UiRect rect, bool animating);

}  // namespace orrin::content::menu
