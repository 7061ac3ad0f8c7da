/*
 * Feeds hand-made SDL events to a SettingsPanel and checks which ones it consumes and how they
 * alter the bindings of the UserSettings passed along. startRebind arms the panel for one action,
 * and the next key or mouse button ends the wait.
 */
#include "engine/ui/settings_panel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/store/user_settings.h"

namespace orrin {
namespace {

SDL_Event keyDown(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    return e;
}

TEST(SettingsPanel, RebindTakesTheNextKeyOrButtonAndEscapeCancels) {
    SettingsPanel panel;
    UserSettings s;
    panel.setOpen(true);
    EXPECT_FALSE(panel.handleEvent(keyDown(SDLK_f), s)) << "no binding waits";

    panel.startRebind("Fire");
    EXPECT_TRUE(panel.handleEvent(keyDown(SDLK_r), s));
    EXPECT_EQ(s.bindings["Fire"], std::vector<std::string>{"R"});
    // R was Reload's key, so giving it to Fire leaves Reload with none.
    EXPECT_TRUE(s.bindings["Reload"].empty()) << "a key serves one action";
    EXPECT_TRUE(panel.takeChanged());
    // Reading the flag clears it, so one change is reported once.
    EXPECT_FALSE(panel.takeChanged());

    panel.startRebind("Scope");
    EXPECT_TRUE(panel.handleEvent(keyDown(SDLK_ESCAPE), s));
    EXPECT_FALSE(panel.rebinding());
    EXPECT_EQ(s.bindings["Scope"], std::vector<std::string>{"Mouse1"});
    EXPECT_FALSE(panel.takeChanged());

    panel.startRebind("Scope");
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_MIDDLE;
    EXPECT_TRUE(panel.handleEvent(button, s));
    EXPECT_EQ(s.bindings["Scope"], std::vector<std::string>{"Mouse2"});
}

}  // namespace
}  // namespace orrin
