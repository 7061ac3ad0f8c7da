#pragma once
// An offscreen colour + depth target the window composes a whole frame into (scene,
// effects, interface), then copies to the screen. Screenshots read it back, so they
// do not depend on what a window manager does with the screen's buffers.
#include <cstdint>
#include <vector>

namespace orrin {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // (Re)creates the buffers when the size changed. Needs a current GL context.
    void resize(int width, int height);
    unsigned framebuffer() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Copies the colour to the window's framebuffer (scaled when sizes differ).
    void blitToWindow(int windowWidth, int windowHeight) const;
    // RGBA bytes, rows from the top (as pictures are stored).
    std::vector<std::uint8_t> readPixels() const;

private:
    void release();
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace orrin
