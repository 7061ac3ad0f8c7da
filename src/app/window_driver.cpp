/*
 * Runs the game in an SDL window, one frame at a time. Taking a frame's start attaches the runtime
 * if it is new, routes the waiting events to the window keys, the interface and the game, and
 * yields the frame's length, or nothing once the window is asked to close. Drawing goes into an
 * off-screen target, which the end of the frame copies to the window. The live settings belong to
 * the UiLayer; this code loads them, passes changes on to window, renderer and pacing, and keeps a
 * copy of what was last stored.
 */
#include "app/window_driver.h"

#include <SDL.h>

#include <chrono>
#include <ctime>

#include "app/game_sounds.h"
#include "content/art/menu_sprites.h"
#include "content/art/sprites.h"
#include "engine/audio/openal_audio.h"
#include "engine/gl/frame_target.h"
#include "engine/gl/gl_renderer.h"
#include "engine/gl/render_quality.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_window.h"
#include "engine/store/user_settings.h"
#include "engine/ui/ui_layer.h"
#include "platform/app_folders.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "state/global_scripts.h"
#include "state/scene_names.h"

namespace orrin::app {

namespace {

// The hunt is on at normal speed: the briefing is accepted, the clock has not run
// out, no pause or result panel or slow motion holds the time, and no full-screen ad
// holds the input.
bool playing(const Runtime& rt) {
    // Without an active scene the answer is no; a time scale of exactly 0.5 still counts as play.
    const Scene* scene = rt.activeScene();
    return scene && scene->name() == scenes::kGamePlay && GlobalScripts::GameStarted && !GlobalScripts::timeOver &&
           rt.timeScale() >= 0.5f && !rt.input().held();
}

}  // namespace

// The window is made first, because the interface needs its native handle and GL context. The
// sounds wait for attach(), which has a log to give them.
WindowDriver::WindowDriver(const Options& options)
    : window_(std::make_unique<SdlWindow>(
          WindowOptions{"Orrin", options.window.width, options.window.height, false, options.fullscreen, true})),
      target_(std::make_unique<FrameTarget>()),
      renderer_(std::make_unique<GlRenderer>()),
      ui_(std::make_unique<UiLayer>(window_->native(), window_->glContext())),
      gui_(options.window.width, options.window.height),
      pace_(options.frameTime),
      fixedStep_(options.fixedStep ? options.frameTime : 0),
      override_(options.graphics) {}

WindowDriver::~WindowDriver() {
    // The runtime was given plain pointers to this object and its gui_, so both are taken back
    // while they still exist. An attached runtime must therefore outlive the driver.
    if (attached_) {
        attached_->setGui(nullptr);
        attached_->setService<SettingsOpener>(nullptr);
    }
    if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
}

void WindowDriver::attach(Runtime& rt) {
    attached_ = &rt;
    rt.setGui(&gui_);
    rt.setService<SettingsOpener>(this);
    if (!sound_) sound_ = std::make_unique<GameSounds>(OpenAlAudio::Device::Default, &rt.log());
    // Built-in pictures are drawn only: a headless run has no use for them.
    if (SpriteLibrary* sprites = rt.service<SpriteLibrary>()) {
        content::registerBuiltinSprites(*sprites);
        content::registerMenuSprites(*sprites);
    }
    // Loading must come first: it fills the interface's settings, which the next two steps read.
    loadSettings(rt);
    ui_->settings().apply(rt);
    if (ui_->settings().fullscreen != window_->fullscreen()) window_->setFullscreen(ui_->settings().fullscreen);
}

std::optional<double> WindowDriver::beginFrame(Runtime& rt) {
    if (attached_ != &rt) attach(rt);
    sound_->beforeFrame(rt);
    // Read once before the events, so one frame's mouse movement is all scaled alike.
    const LookSettings look{ui_->settings().mouseSensitivity, ui_->settings().invertY};
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_->native(), &windowW, &windowH);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return std::nullopt;
        // Noted before the event is routed, so input that the interface or a window key consumes
        // counts too.
        if ((e.type == SDL_KEYDOWN && !e.key.repeat) || e.type == SDL_MOUSEBUTTONDOWN) personActed_ = true;
        // Key repeats are kept out, or holding F11 would flip full screen over and over. While the
        // interface wants the keyboard, the window keys go to it instead.
        if (e.type == SDL_KEYDOWN && !e.key.repeat && !ui_->wantsKeyboard() && handleWindowKey(rt, e.key.keysym.sym))
            continue;
        // Releases always reach the game, so a key or button never sticks down.
        const bool release = e.type == SDL_KEYUP || e.type == SDL_MOUSEBUTTONUP;
        if (ui_->handleEvent(e) && !release) continue;
        translateEvent(e, rt.input(), captured_, look, windowH);
    }
    ui_->applyPending(rt);
    // Done ahead of pacing and drawing, so new quality and frame cap already hold for this frame.
    if (ui_->settingsChanged()) storeSettings(rt);
    ui_->setTouchControlsVisible(ui_->settings().touchControls && playing(rt));
    updatePointerCapture(rt);
    // Drops the last frame's labels before the game records new ones.
    gui_.clear();
    // Pacing runs even with a fixed step; only the reported length is replaced. An empty result
    // stays empty and passes through to the caller.
    auto elapsed = pace_.beginFrame(rt);
    if (elapsed && fixedStep_ > 0) elapsed = fixedStep_;
    if (elapsed) lastElapsed_ = *elapsed;
    return elapsed;
}

void WindowDriver::draw(Runtime& rt) {
    // Sizes are taken anew each frame, so the target follows a resized window or a full-screen
    // switch.
    target_->resize(window_->drawableWidth(), window_->drawableHeight());
    gui_.resize(target_->width(), target_->height());
    // A setting of 60 gives scale 1, and 75 gives 1.25.
    renderer_->setFieldOfViewScale(ui_->settings().fieldOfView / 60.0f);
    renderer_->render(rt, target_->framebuffer(), target_->width(), target_->height());
    ui_->draw(rt, gui_, target_->framebuffer(), target_->width(), target_->height(), static_cast<float>(lastElapsed_));
}

void WindowDriver::endFrame(Runtime& rt) {
    sound_->afterFrame(rt);
    if (screenshotWanted_) {
        // Cleared before the attempt, so a failed shot is logged once and not tried again every
        // frame.
        screenshotWanted_ = false;
        const auto file = screenshotFile(rt);
        try {
            saveScreenshot(file);
            rt.log().write("screenshot " + file.string());
        } catch (const std::runtime_error& err) {
            rt.log().write(err.what());
        }
    }
    target_->blitToWindow(window_->drawableWidth(), window_->drawableHeight());
    window_->swap();
}

void WindowDriver::openSettings() {
    // The check matters because toggling an open panel would close it.
    if (!ui_->settingsOpen()) ui_->toggleSettings();
}

bool WindowDriver::handleWindowKey(Runtime& rt, int keycode) {
    // True means the key is used up and goes no further; false lets the interface and the game see
    // it.
    switch (keycode) {
        case SDLK_F10: ui_->toggleSettings(); return true;
        case SDLK_F11:
            // Flips the window's actual state and switches it here, so storeSettings() finds both
            // equal and does not switch again.
            ui_->settings().fullscreen = !window_->fullscreen();
            window_->setFullscreen(ui_->settings().fullscreen);
            storeSettings(rt);
            return true;
        case SDLK_F12: screenshotWanted_ = true; return true;
        case SDLK_TAB: pointerFreed_ = !pointerFreed_; return true;
        case SDLK_ESCAPE:
            if (!ui_->settingsOpen()) return false;  // the game's back key
            ui_->toggleSettings();
            return true;
        default: return false;
    }
}

// The stored settings, with the first start's quality guessed from the GL renderer
// (a stored choice wins), then the command line's quality for this run on top.
void WindowDriver::loadSettings(Runtime& rt) {
    const std::string device = glRendererName();
    const QualityPreset guess = guessPreset(device);
    software_ = isSoftwareRenderer(device);
    UserSettings& s = ui_->settings();
    s = UserSettings::load(rt.prefs(), &rt.log(), guess);
    ui_->setDefaultPreset(guess);
    if (software_ && !UserSettings::hasQualityChoice(rt.prefs()))
        rt.log().write("graphics: software rasteriser (" + device + "), starting on the Low preset");
    // Both copies are taken before the override is applied, so the command line's quality is never
    // mistaken for the stored one.
    storedGraphics_ = s.graphics;
    stored_ = s;
    if (!override_.empty()) {
        override_.applyTo(s.graphics);
        overridden_ = s.graphics;
        rt.log().write(std::string("graphics: ") + presetName(s.graphics.preset) + " at " +
                       std::to_string(s.graphics.values.renderScale) + "% for this run");
    }
    applyGraphics();
}

void WindowDriver::applyGraphics() {
    const GraphicsSettings& g = ui_->settings().graphics;
    // Works on the live settings, including any quality from the command line.
    renderer_->setQuality(renderQualityFor(g.values, software_));
    if (g.vsync != window_->vsync()) window_->setVsync(g.vsync);
    pace_.setPeriod(framePeriod(g.frameCap));
}

void WindowDriver::storeSettings(Runtime& rt) {
    UserSettings& s = ui_->settings();
    if (s.fullscreen != window_->fullscreen()) window_->setFullscreen(s.fullscreen);
    s.apply(rt);
    applyGraphics();
    // The command line's quality is not stored while the player leaves it as it is;
    // a quality picked in the panel is the player's own and replaces it.
    UserSettings stored = s;
    // With Medium stored and Low from the command line, changing another setting still saves
    // Medium. Only preset and values are put back; vsync and frame cap are saved as they stand.
    if (overridden_ && s.graphics.preset == overridden_->preset && s.graphics.values == overridden_->values) {
        stored.graphics.preset = storedGraphics_.preset;
        stored.graphics.values = storedGraphics_.values;
    } else {
        // From here on the quality is the player's own, even if it later returns to the command
        // line's values.
        overridden_.reset();
    }
    storedGraphics_ = stored.graphics;
    stored.save(rt.prefs(), &stored_);
    stored_ = stored;
}

void WindowDriver::updatePointerCapture(const Runtime& rt) {
    // Evaluated every frame, so opening the panel or leaving play releases the pointer by itself;
    // SDL is called only on a change.
    const bool want = playing(rt) && !pointerFreed_ && !ui_->settingsOpen();
    if (want == captured_) return;
    captured_ = want;
    SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
}

void WindowDriver::saveScreenshot(const std::filesystem::path& file) {
    // Reads the off-screen target, so the picture has its size and holds the last drawn frame.
    writePng(file, target_->width(), target_->height(), target_->readPixels());
}

std::filesystem::path WindowDriver::screenshotFile(const Runtime& rt) const {
    std::filesystem::path dir = "screenshots";
    if (const AppFolders* folders = rt.service<AppFolders>()) dir = folders->persistent / "screenshots";
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    // The frame count keeps apart two shots taken within the same second.
    return dir / ("orrin-" + std::string(stamp) + "-" + std::to_string(rt.time().frameCount) + ".png");
}

}  // namespace orrin::app
