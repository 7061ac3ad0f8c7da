#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (functions through
// libepoxy). One per process; the constructor makes its context current.
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace orrin {

struct WindowOptions {
    std::string title = "Orrin";
    int width = 1280;
    int height = 720;
    bool hidden = false;  // tests draw without showing anything
    bool fullscreen = false;
    bool vsync = true;
};

class WindowError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SdlWindow {
public:
    // Throws WindowError when there is no display or no GL 3.3 context.
    explicit SdlWindow(const WindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* native() const { return window_; }
    void* glContext() const { return context_; }
    // Pixels of the drawable area (differs from the window size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // Vertical sync of the buffer swap; false when the display cannot change it.
    bool setVsync(bool on);
    bool vsync() const { return vsync_; }
    void swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
};

}  // namespace orrin
