#pragma once
// The game's interface in the desktop window, drawn with Dear ImGui over the scene:
// the runtime's UI elements, the immediate-mode labels, the on-screen touch controls,
// the frame-rate counter (when the graphics settings show it) and the settings panel. The 1280 x 720 reference layout is scaled uniformly to the
// framebuffer and centred.
//
// Pointer input is queued (handleEvent, or pointer() directly) and met by the next
// draw against what that draw shows; the clicks, drags and touch presses it finds
// wait until applyPending(), so they reach the game between frames. Only the left
// button is the pointer. While the window holds the pointer for mouse look (relative
// mode) the interface leaves the mouse to the game.
#include <memory>

#include "engine/store/user_settings.h"

struct SDL_Window;
union SDL_Event;

namespace orrin {

class Log;
class RecordingGui;
class Runtime;

class UiLayer {
public:
    // Makes the ImGui context with its SDL and OpenGL 3 backends and the fonts; the GL
    // context must be current, and stay so for every later call.
    UiLayer(SDL_Window* window, void* glContext, Log* log = nullptr);
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    // True when the interface took the event: the pointer pressed, or over, a
    // button, slider, scroll bar or touch control; anything while the settings panel
    // is open; keys and buttons while a binding waits for one.
    bool handleEvent(const SDL_Event& e);
    // Draws every active and enabled UI element of the runtime (creation order, an
    // object after its parent), the labels, the touch controls and the settings panel
    // into `framebuffer` (width x height) over what is there. Meets the queued
    // pointer input.
    void draw(Runtime& rt, const RecordingGui& labels, unsigned framebuffer, int width, int height,
              float realDeltaSeconds);
    // Fires what the draws since the last call collected: button clicks
    // (Button::click), slider and scroll bar values (setValue), touch keys (pressed,
    // then released) and look drags.
    void applyPending(Runtime& rt);
    bool wantsPointer() const;
    bool wantsKeyboard() const;

    void toggleSettings();
    bool settingsOpen() const;
    UserSettings& settings();
    // True once after the panel changed something.
    bool settingsChanged();
    void setTouchControlsVisible(bool on);
    // The graphics preset "Reset to defaults" returns to.
    void setDefaultPreset(QualityPreset preset);

    // A pointer event in window pixels (top-left origin), left button state.
    void pointer(float x, float y, bool down);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orrin
