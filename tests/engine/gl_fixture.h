#pragma once
// A hidden window with a GL 3.3 context and a frame target, for tests that draw and
// read back what a player would see. Tests skip when there is no display.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/gl/frame_target.h"
#include "engine/sdl/sdl_window.h"

namespace orrin::testing {

class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override {
        try {
            window_ = std::make_unique<SdlWindow>(WindowOptions{"test", kWidth, kHeight, true, false, false});
        } catch (const WindowError& e) {
            GTEST_SKIP() << e.what();
        }
        glClearColor(0, 0, 0, 1);
        target.resize(kWidth, kHeight);
    }

    struct Rgba {
        std::uint8_t r, g, b, a;
    };
    // A pixel of the target; x from the left, y from the top.
    Rgba pixel(const std::vector<std::uint8_t>& px, int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * target.width() + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }

    // Declared first so it is destroyed last, after the GL objects.
    std::unique_ptr<SdlWindow> window_;
    FrameTarget target;
};

}  // namespace orrin::testing
