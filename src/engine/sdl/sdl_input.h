#pragma once
// Window events into the runtime's input: keys and mouse buttons by the names
// input.h lists, the wheel, the pointer (pixels from the lower left) and mouse look.
#include <string>

#include "platform/input.h"

union SDL_Event;

namespace orrin {

// The input name of an SDL key code ("A", "Space", "F12"); empty for keys the game
// has no name for.
std::string keyName(int sdlKeycode);
// "Mouse0" for the left button, "Mouse1" right, "Mouse2" middle; empty otherwise.
std::string mouseButtonName(int sdlButton);

struct LookSettings {
    float sensitivity = 1;  // look pixels per mouse pixel
    bool invertY = false;
};

// Translates one event. Pointer motion feeds look only while `captured` (the pointer
// is hidden and held by the window during play); `windowHeight` flips y to the lower
// left origin. Key repeats are not presses.
void translateEvent(const SDL_Event& e, Input& input, bool captured, const LookSettings& look, int windowHeight);

}  // namespace orrin
