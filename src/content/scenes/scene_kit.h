#pragma once
// The one way the scene builders make their objects: a plain object, one placed in
// the world, and the two interface pieces everything else is built from, a picture
// and a text. Every maker takes the runtime, the new object's name and its parent
// first.
#include <string>

#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin::content::kit {

// A new object under `parent` (none: at the root), hidden when `active` is false.
GameObject& object(Runtime& rt, std::string name, GameObject* parent = nullptr, bool active = true);
// The same, placed at `position` in the world and turned `yawDegrees` about the vertical.
GameObject& objectAt(Runtime& rt, std::string name, GameObject* parent, Vec3 position, float yawDegrees);
// An object of its own carrying an Image: `sprite` by name (empty: a plain rectangle).
Image& picture(Runtime& rt, std::string name, GameObject& parent, UiRect rect, std::string sprite = {},
               Color color = Color::white());
// An object of its own carrying a Text.
Text& label(Runtime& rt, std::string name, GameObject& parent, std::string text, UiRect rect = {}, int size = 24,
            Text::Align align = Text::Align::Center, Color color = Color::white());

// A plain rectangle of `face` colour that calls `target`'s operation `op` when tapped
// (its caption, if any, is a kit::label under it).
Button& tapArea(Runtime& rt, std::string name, GameObject& parent, UiRect rect, Color face, Component& target,
                const std::string& op);

// The piece `c` with its object hidden: kit::hidden(kit::label(...)).
template <class T>
T& hidden(T& c) {
    c.gameObject().setActive(false);
    return c;
}

}  // namespace orrin::content::kit
