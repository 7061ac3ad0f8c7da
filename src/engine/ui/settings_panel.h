#pragma once
// The settings panel: look sensitivity, field of view, the three volumes, invert Y,
// full screen, on-screen controls and the key bindings (pick an action, then press
// a key or a mouse button; Escape cancels), with "Reset to defaults" and "Close".
// Drawn as one dark, rounded window over a dimmed game, with a "Game", a "Controls"
// and a "Graphics" page (quality preset and its values, vertical sync, frame cap and
// the frame-rate counter).
#include <string>

#include "engine/store/graphics_settings.h"

union SDL_Event;

namespace orrin {

class UiFonts;
struct ScreenLayout;
struct UserSettings;

class SettingsPanel {
public:
    bool open() const { return open_; }
    void setOpen(bool on);

    // Waits for the key or button of a binding.
    void startRebind(std::string action) { rebinding_ = std::move(action); }
    bool rebinding() const { return !rebinding_.empty(); }
    // While waiting for a binding, takes key and button presses (true when taken):
    // the first one names the action's key and leaves every other action, Escape
    // cancels.
    bool handleEvent(const SDL_Event& e, UserSettings& settings);

    // Builds the panel in the current ImGui frame when open.
    void draw(UserSettings& settings, const UiFonts& fonts, const ScreenLayout& layout);
    // True once after anything changed.
    bool takeChanged();
    // What "Reset to defaults" picks for graphics (the first start's guess).
    void setDefaultPreset(QualityPreset p) { defaultPreset_ = p; }

private:
    void bind(UserSettings& settings, const std::string& key);
    void drawTabs(float scale);
    void drawGeneral(UserSettings& settings);
    void drawGraphics(GraphicsSettings& graphics);
    void drawBindings(UserSettings& settings, float scale);
    void drawFooter(UserSettings& settings, float scale);
    bool open_ = false;
    enum class Tab { Game, Controls, Graphics };
    Tab tab_ = Tab::Game;
    QualityPreset defaultPreset_ = QualityPreset::High;
    bool changed_ = false;
    std::string rebinding_;
};

}  // namespace orrin
