#pragma once
// The desktop window as a frame driver: before a frame it takes the window's events
// (interface first, then the game's input, then the window keys F10 settings, F11
// full screen, F12 screenshot, Tab frees the pointer); within the frame, once the
// labels are collected and before the end-of-frame step, it draws the scene and the
// interface; after the frame it plays the sound and shows the frame. Frames are paced
// to the frame cap of the graphics settings as the paced driver does; vertical sync may
// hold them further. Graphics changes in the settings panel apply from the next frame.
#include <filesystem>
#include <memory>
#include <optional>

#include "app/frame_driver.h"
#include "app/options.h"
#include "engine/store/user_settings.h"
#include "platform/gui.h"
#include "platform/settings_opener.h"

namespace orrin {
class SdlWindow;
class FrameTarget;
class GlRenderer;
class UiLayer;
}  // namespace orrin

namespace orrin::app {
class GameSounds;

class WindowDriver : public FrameDriver, public FrameCapture, public SettingsOpener {
public:
    // Opens the window; throws WindowError when there is no display.
    explicit WindowDriver(const Options& options);
    ~WindowDriver() override;

    std::optional<double> beginFrame(Runtime& rt) override;
    void draw(Runtime& rt) override;
    void endFrame(Runtime& rt) override;
    FrameCapture* capture() override { return this; }
    void saveScreenshot(const std::filesystem::path& file) override;
    bool personActed() const override { return personActed_; }
    // The menus' Settings button: the panel F10 opens.
    void openSettings() override;

private:
    void attach(Runtime& rt);
    bool handleWindowKey(Runtime& rt, int keycode);
    void loadSettings(Runtime& rt);
    void applyGraphics();
    void storeSettings(Runtime& rt);
    void updatePointerCapture(const Runtime& rt);
    std::filesystem::path screenshotFile(const Runtime& rt) const;

    // Declared in the order they must be made; the window (and its GL context) goes last.
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<FrameTarget> target_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<UiLayer> ui_;
    std::unique_ptr<GameSounds> sound_;
    RecordingGui gui_;
    PacedDriver pace_;  // at the frame cap of the graphics settings
    double fixedStep_ = 0;  // above 0: the length of every frame (--fixed-step)
    GraphicsOverride override_;
    GraphicsSettings storedGraphics_;             // as the store holds them
    std::optional<GraphicsSettings> overridden_;  // what the command line made of them
    bool software_ = false;                       // drawn by a software rasteriser
    Runtime* attached_ = nullptr;
    bool captured_ = false;
    bool pointerFreed_ = false;  // Tab: the player wants the pointer during play
    bool screenshotWanted_ = false;
    bool personActed_ = false;  // a key or a button went down
    UserSettings stored_;  // the settings as last loaded or saved: only changes are written
    double lastElapsed_ = 0;
};

}  // namespace orrin::app
