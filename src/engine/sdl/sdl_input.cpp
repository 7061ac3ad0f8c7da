/*
 * Turns one SDL event at a time into calls on Input. Keys and buttons pass through a name lookup
 * first, and an empty name drops the event. Nothing is remembered between events: the capture
 * state, look settings and window height come in with each call.
 */
#include "engine/sdl/sdl_input.h"

#include <SDL.h>

namespace orrin {

std::string keyName(int code) {
    // SDL's letter codes are the lower-case ASCII values in a row, so SDLK_c lies 2 past SDLK_a
    // and gives "C".
    if (code >= SDLK_a && code <= SDLK_z) return std::string(1, static_cast<char>('A' + (code - SDLK_a)));
    if (code >= SDLK_0 && code <= SDLK_9) return std::string(1, static_cast<char>('0' + (code - SDLK_0)));
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        std::string name = "F";  // appended, not "F" + ...: GCC 12 warns wrongly on that form
        name += std::to_string(code - SDLK_F1 + 1);
        return name;
    }
    switch (code) {
        case SDLK_ESCAPE: return "Escape";
        case SDLK_SPACE: return "Space";
        case SDLK_RETURN: return "Return";
        case SDLK_TAB: return "Tab";
        case SDLK_BACKSPACE: return "Backspace";
        case SDLK_UP: return "Up";
        case SDLK_DOWN: return "Down";
        case SDLK_LEFT: return "Left";
        case SDLK_RIGHT: return "Right";
        case SDLK_LSHIFT: return "LeftShift";
        case SDLK_LCTRL: return "LeftControl";
        default: return {};
    }
}

std::string mouseButtonName(int button) {
    switch (button) {
        // SDL numbers the middle button before the right one, so the names are matched case by
        // case, not computed from the number.
        case SDL_BUTTON_LEFT: return "Mouse0";
        case SDL_BUTTON_RIGHT: return "Mouse1";
        case SDL_BUTTON_MIDDLE: return "Mouse2";
        default: return {};
    }
}

void translateEvent(const SDL_Event& e, Input& input, bool captured, const LookSettings& look, int windowHeight) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends further key-down events; dropping them makes one hold queue one
            // press.
            if (e.key.repeat) return;
            const std::string name = keyName(e.key.keysym.sym);
            if (name.empty()) return;
            e.type == SDL_KEYDOWN ? input.queuePress(name) : input.queueRelease(name);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::string name = mouseButtonName(e.button.button);
            if (name.empty()) return;
            e.type == SDL_MOUSEBUTTONDOWN ? input.queuePress(name) : input.queueRelease(name);
            return;
        }
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports its steps with the sign reversed, so y = -1 becomes +1 here.
            const float steps = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            input.addScroll(steps);
            return;
        }
        case SDL_MOUSEMOTION: {
            // The position is updated whether captured or not. In a 720-high window an event at y
            // = 700 becomes 20.
            input.setPointer({static_cast<float>(e.motion.x), static_cast<float>(windowHeight - e.motion.y)});
            if (!captured) return;
            // Screen y runs down; look y runs up, as the pointer does.
            const float dy = static_cast<float>(-e.motion.yrel) * (look.invertY ? -1.0f : 1.0f);
            // Moving the mouse down by 5 gives dy = -5, or +5 with invertY; sensitivity then
            // scales both axes alike.
            input.addLook(Vec2{static_cast<float>(e.motion.xrel), dy} * look.sensitivity);
            return;
        }
        default: return;
    }
}

}  // namespace orrin
