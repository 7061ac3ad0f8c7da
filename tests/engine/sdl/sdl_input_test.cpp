/*
 * Feeds hand-built SDL events through translateEvent into an Input and checks what the game then
 * reads. Events only gather until sample() is called, which turns them into the state of one
 * frame, so each test translates first, samples next and reads last. No window or SDL start-up is
 * needed.
 */
#include "engine/sdl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace orrin {
namespace {

TEST(SdlInput, KeyAndButtonNames) {
    // Keys outside the table of names, such as Caps Lock here, give an empty name and no error.
    const std::pair<int, const char*> keys[] = {
        {SDLK_a, "A"},          {SDLK_z, "Z"},       {SDLK_0, "0"},      {SDLK_9, "9"},
        {SDLK_F1, "F1"},        {SDLK_F12, "F12"},   {SDLK_ESCAPE, "Escape"}, {SDLK_SPACE, "Space"},
        {SDLK_LSHIFT, "LeftShift"}, {SDLK_UP, "Up"}, {SDLK_CAPSLOCK, ""},
    };
    for (const auto& [code, name] : keys) EXPECT_EQ(keyName(code), name) << code;
    EXPECT_EQ(mouseButtonName(SDL_BUTTON_LEFT), "Mouse0");
    EXPECT_EQ(mouseButtonName(SDL_BUTTON_RIGHT), "Mouse1");
    EXPECT_EQ(mouseButtonName(SDL_BUTTON_X1), "");
}

SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

TEST(SdlInput, KeysReachTheGameOnceAndRepeatsDoNot) {
    Input in;
    translateEvent(key(SDL_KEYDOWN, SDLK_r), in, false, {}, 720);
    translateEvent(key(SDL_KEYDOWN, SDLK_r, true), in, false, {}, 720);
    in.sample();
    EXPECT_TRUE(in.actionDown("Reload"));
    // A repeat arriving in a later frame must not count as a new press, though the key still reads
    // as held.
    translateEvent(key(SDL_KEYDOWN, SDLK_r, true), in, false, {}, 720);
    in.sample();
    EXPECT_FALSE(in.keyDown("R"));
    EXPECT_TRUE(in.action("Reload"));  // still held
    translateEvent(key(SDL_KEYUP, SDLK_r), in, false, {}, 720);
    in.sample();
    EXPECT_TRUE(in.keyUp("R"));
    EXPECT_FALSE(in.key("R"));
}

TEST(SdlInput, PointerFlipsToTheLowerLeftAndLooksOnlyWhenCaptured) {
    Input in;
    // With a height of 720, SDL's y of 20 from the top becomes 700 from the bottom. Without
    // capture the motion moves only the pointer.
    translateEvent(motion(100, 20, 5, 4), in, false, {}, 720);
    in.sample();
    EXPECT_EQ(in.pointer(), (Vec2{100, 700}));
    EXPECT_EQ(in.look(), (Vec2{0, 0}));
    // Captured: moving the mouse down looks down, scaled by the sensitivity.
    translateEvent(motion(100, 20, 5, 4), in, true, {2, false}, 720);
    in.sample();
    EXPECT_EQ(in.look(), (Vec2{10, -8}));
    // The second setting inverts the vertical axis: 4 down now gives +4, where the first setting
    // of 2 above gave 4 * 2 = 8 downwards.
    translateEvent(motion(100, 20, 0, 4), in, true, {1, true}, 720);
    in.sample();
    EXPECT_EQ(in.look(), (Vec2{0, 4}));
}

TEST(SdlInput, WheelStepsAddUpWithinAFrame) {
    Input in;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    translateEvent(e, in, false, {}, 720);
    translateEvent(e, in, false, {}, 720);
    in.sample();
    EXPECT_EQ(in.scroll(), 2);
    // Sampling again with no new events must clear the steps, or one turn of the wheel would
    // scroll on in every later frame.
    in.sample();
    EXPECT_EQ(in.scroll(), 0);
}

}  // namespace
}  // namespace orrin
