/*
 * Starts SDL video, then makes the window, then its GL context; the destructor undoes these in
 * reverse. A constructor that throws never reaches its destructor, so each failure branch releases
 * what was made before it. Vsync and fullscreen come last because they act on the finished context
 * and window.
 */
#include "engine/sdl/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace orrin {

SdlWindow::SdlWindow(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("cannot open a window: ") + SDL_GetError());
    // SDL reads these attributes while it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        // The text is copied before the cleanup, since further SDL calls may replace it.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot open a window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot create an OpenGL 3.3 context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // No vsync under a virtual display returns -1; the frame pace then comes from the driver.
    setVsync(options.vsync);
    if (options.fullscreen) setFullscreen(true);
}

bool SdlWindow::setVsync(bool on) {
    // Keeps what was asked for even if the swap interval is refused; only the return value tells
    // that.
    vsync_ = on;
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void SdlWindow::setFullscreen(bool on) {
    // The flag follows only a successful switch, so after a failure fullscreen() still reports the
    // previous mode.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace orrin
