// Cost of the camera image effects at 1280 x 720, each effect alone and all at once,
// on whatever GL the display gives (run under Xvfb with LP_NUM_THREADS=2 for the
// software rasteriser on two cores). Every iteration waits for the GPU to finish.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gl/frame_target.h"
#include "engine/gl/gl_post_effects.h"
#include "engine/sdl/sdl_window.h"
#include "platform/render.h"

namespace orrin {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
// The depth picture is encoded with these planes and PostInput passes the same ones on, so that
// distances can be recovered from it; change them only here.
constexpr float kNear = 0.3f, kFar = 1000;

// A shaded ground rising to the horizon, a sky, and one warm, outlined animal.
struct PostScene {
    // Declared first so that it is destroyed last: the members below hold GL objects that need its
    // context.
    std::unique_ptr<SdlWindow> window;
    FrameTarget target;
    GLuint textures[3] = {};
    std::unique_ptr<GlPostEffects> effects;

    // The window has to exist before any GL call. Its WindowError leaves the constructor and is
    // caught in BM_PostEffects.
    PostScene() {
        window = std::make_unique<SdlWindow>(WindowOptions{"bench", kWidth, kHeight, true, false, false});
        target.resize(kWidth, kHeight);
        std::vector<std::uint8_t> color(kWidth * kHeight * 4), mask(kWidth * kHeight);
        std::vector<float> depth(kWidth * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const int i = y * kWidth + x;
                // Row 0 is the bottom of a GL texture, so the rows above 432 are the sky.
                const bool sky = y > kHeight * 0.6f;
                // An ellipse centred on pixel (760, 300), 120 wide and 70 high to each side, which
                // keeps it below the horizon.
                const float dx = (x - 760) / 120.0f, dy = (y - 300) / 70.0f;
                const bool animal = dx * dx + dy * dy < 1;
                // Ground distance grows from about 4.9 units in the bottom row to about 404 at the
                // horizon, where the divisor falls to 1.
                const float z = animal ? 12 : sky ? kFar : 4 + 400.0f / (1 + kHeight * 0.6f - y);
                const float shade = sky ? 0.8f : 0.3f + 0.2f * std::sin(x * 0.07f) * std::sin(y * 0.05f);
                color[i * 4] = color[i * 4 + 1] = color[i * 4 + 2] = static_cast<std::uint8_t>(shade * 255);
                color[i * 4 + 3] = animal ? 255 : 0;
                // The perspective depth value for distance z: 0 at the near plane, 1 at the far
                // plane, and already about 0.975 for the animal at 12 units.
                depth[i] = kFar * (z - kNear) / (z * (kFar - kNear));
                mask[i] = animal ? 255 : 0;
            }
        glGenTextures(3, textures);
        // Rows are tightly packed. The one-byte mask would be skewed at a width that is not a
        // multiple of four under the default alignment of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glBindTexture(GL_TEXTURE_2D, textures[0]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, color.data());
        glBindTexture(GL_TEXTURE_2D, textures[1]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kWidth, kHeight, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                     depth.data());
        glBindTexture(GL_TEXTURE_2D, textures[2]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kWidth, kHeight, 0, GL_RED, GL_UNSIGNED_BYTE, mask.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        effects = std::make_unique<GlPostEffects>();
    }
    ~PostScene() {
        // Runs while the window member, and with it the context, is still alive.
        effects.reset();
        glDeleteTextures(3, textures);
    }
};

// Bits to be combined: thermal, blur and outline together are 2 + 4 + 8 = 14. Tint and thermal
// share the single colour filter, and thermal wins if both are set.
enum Effects : int { kCopy = 0, kTint = 1, kThermal = 2, kBlur = 4, kOutline = 8 };

void BM_PostEffects(benchmark::State& state) {
    std::unique_ptr<PostScene> scene;
    try {
        scene = std::make_unique<PostScene>();
    } catch (const WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    const int which = static_cast<int>(state.range(0));
    ColorFilter filter;
    filter.mode = which & kThermal ? ColorFilter::Mode::Thermal : ColorFilter::Mode::Tint;
    BlurFocus focus;
    // The animal's own distance in the depth picture, so the focus lies on it.
    focus.focalDistance = 12;
    PostInput in;
    in.colorTexture = scene->textures[0];
    in.depthTexture = scene->textures[1];
    in.outlineMask = which & kOutline ? scene->textures[2] : 0;
    in.width = kWidth;
    in.height = kHeight;
    in.nearClip = kNear;
    in.farClip = kFar;
    // An effect that is not asked for is passed as null, or as texture 0 for the outline; with
    // kCopy all three are absent.
    in.colorFilter = which & (kTint | kThermal) ? &filter : nullptr;
    in.blurFocus = which & kBlur ? &focus : nullptr;
    scene->effects->apply(in, scene->target.framebuffer());  // shaders built and compiled outside the timing
    // Keeps the GPU work of this first pass from running into the first timed iteration.
    glFinish();
    for (auto _ : state) {
        scene->effects->apply(in, scene->target.framebuffer());
        glFinish();
    }
}
BENCHMARK(BM_PostEffects)
    ->ArgName("effects")
    ->Arg(kCopy)
    ->Arg(kTint)
    ->Arg(kThermal)
    ->Arg(kBlur)
    ->Arg(kOutline)
    ->Arg(kThermal | kBlur)
    ->Arg(kThermal | kBlur | kOutline)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orrin
