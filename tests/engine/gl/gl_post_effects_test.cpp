/*
 * Runs small made-up pictures through the post effects and checks the pixels that come back, for
 * the tint, the thermal view, the depth blur, the outline and all of them combined. A test builds
 * a PostInput with input(), adds depth or mask textures and its own filter or focus, and run()
 * applies it to the fixture's target and reads that back. Textures take their size from the
 * target, so resize() must come before they are made. PostInput points at the test's filter and
 * focus, so these must outlive run(), and a later change to them shows in the next run.
 */
#include "engine/gl/gl_post_effects.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/gl_fixture.h"
#include "platform/render.h"

namespace orrin {
namespace {

using testing::GlTest;

// The same planes go into the depth texture and into PostInput; if they differed, the effect would
// recover the wrong distances. Distance 0.3 is stored as 0, 10 as about 0.970 and 1000 as 1.
constexpr float kNear = 0.3f, kFar = 1000;

// Depth-buffer value of a point `z` in front of the camera.
float depthAt(float z) { return kFar * (z - kNear) / (z * (kFar - kNear)); }

// Uploaded as it lies in memory as RGBA bytes, so the order and size of the fields matter. Heat
// travels in alpha.
struct Texel {
    std::uint8_t r, g, b, heat;
};

// Input pictures are made per pixel, x from the left and y from the top (as read back).
class GlPostTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it is checked here before
        // the effects are created.
        if (IsSkipped()) return;
        effects = std::make_unique<GlPostEffects>();
    }
    // Runs after a skipped SetUp too; the list is then empty and no GL call is made.
    void TearDown() override {
        if (!textures_.empty()) glDeleteTextures(static_cast<int>(textures_.size()), textures_.data());
    }

    void resize(int width, int height) { target.resize(width, height); }

    // Fills in only the size, the clip planes and the colour; a test adds the depth, mask, filter
    // and focus it needs.
    PostInput input(const std::function<Texel(int, int)>& color) {
        PostInput in;
        in.width = target.width();
        in.height = target.height();
        in.nearClip = kNear;
        in.farClip = kFar;
        std::vector<Texel> px = fill<Texel>(color);
        in.colorTexture = upload(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return in;
    }
    // `z` gives distances in front of the camera, which are turned into depth-buffer values before
    // the upload.
    unsigned depth(const std::function<float(int, int)>& z) {
        std::vector<float> d = fill<float>([&](int x, int y) { return depthAt(z(x, y)); });
        return upload(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_FLOAT, d.data());
    }
    unsigned mask(const std::function<bool(int, int)>& inside) {
        std::vector<std::uint8_t> m = fill<std::uint8_t>([&](int x, int y) -> std::uint8_t { return inside(x, y) ? 255 : 0; });
        return upload(GL_R8, GL_RED, GL_UNSIGNED_BYTE, m.data());
    }

    std::vector<std::uint8_t> run(const PostInput& in) {
        effects->apply(in, target.framebuffer());
        // The error flag is kept until it is read, so a failed texture upload before this run
        // shows up here too.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return target.readPixels();
    }

    std::unique_ptr<GlPostEffects> effects;

private:
    // GL rows run from the bottom.
    template <typename T, typename F>
    std::vector<T> fill(const F& f) const {
        const int w = target.width(), h = target.height();
        std::vector<T> out(static_cast<std::size_t>(w) * h);
        // Picture row y goes to row h - 1 - y: at 180 lines the top row 0 is stored as row 179,
        // the last one in GL's order.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out[static_cast<std::size_t>(h - 1 - y) * w + x] = f(x, y);
        return out;
    }
    // Texture settings as a renderer might leave them: mipmapped filtering, no mipmaps.
    unsigned upload(GLint internal, GLenum format, GLenum type, const void* data) {
        // A new texture's default minifying filter expects mipmaps. With only level 0 uploaded it
        // is incomplete, so the effects have to choose their own filtering to read it.
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        // The rows are packed without gaps. With the default alignment of 4, a one-byte mask whose
        // width is not a multiple of four would be read skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, internal, target.width(), target.height(), 0, format, type, data);
        glBindTexture(GL_TEXTURE_2D, 0);
        textures_.push_back(t);
        return t;
    }
    std::vector<GLuint> textures_;
};

Texel grey(std::uint8_t v, std::uint8_t heat) { return {v, v, v, heat}; }

// needed() is static and called here without the GL fixture, so the mask 7 is just a non-zero
// number and not a real texture.
TEST(GlPostNeeded, OnlyForAFilterThatChangesSomething) {
    ColorFilter faded, tinted;
    faded.strength = 0;
    tinted.strength = 0.4f;
    BlurFocus still, blurred;
    still.blur = 0;
    blurred.blur = 0.5f;
    struct Case {
        const ColorFilter* filter;
        const BlurFocus* blur;
        unsigned mask;
        bool needed;
    } cases[] = {
        {nullptr, nullptr, 0, false}, {&faded, nullptr, 0, false}, {nullptr, &still, 0, false},
        {&faded, &still, 0, false},   {&tinted, nullptr, 0, true}, {nullptr, &blurred, 0, true},
        {nullptr, nullptr, 7, true},  {&faded, &blurred, 0, true},
    };
    for (const Case& c : cases) {
        PostInput in;
        in.colorFilter = c.filter;
        in.blurFocus = c.blur;
        in.outlineMask = c.mask;
        EXPECT_EQ(GlPostEffects::needed(in), c.needed)
            << (c.filter ? c.filter->strength : -1) << " " << (c.blur ? c.blur->blur : -1) << " " << c.mask;
    }
}

// Strength blends the tinted picture over the plain one; heat passes through. The
// effects set their own blend, depth and scissor state whatever was left on before.
TEST_F(GlPostTest, TintMultipliesThePictureByStrength) {
    ColorFilter filter;
    // Green 100 times 0.5 is 50 at full strength and 75 halfway; blue 50 times 0 is 0 and 25. Red
    // has a factor of 1 and stays at 200.
    filter.tint = {1, 0.5f, 0, 1};
    struct Case {
        float strength;
        Texel expected;
    } cases[] = {{1, {200, 50, 0, 90}}, {0.5f, {200, 75, 25, 90}}, {0, {200, 100, 50, 90}}};
    for (const Case& c : cases) {
        filter.strength = c.strength;
        PostInput in = input([](int, int) { return Texel{200, 100, 50, 90}; });
        in.colorFilter = &filter;
        glEnable(GL_BLEND);
        // Any of this state left in force would spoil the result: the blend turns what is drawn
        // black, the depth test lets nothing pass, and the scissor box keeps the sampled pixel
        // (100, 100) from being written.
        glBlendFunc(GL_ZERO, GL_ZERO);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_NEVER);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        const auto px = run(in);
        const Rgba p = pixel(px, 100, 100);
        EXPECT_NEAR(p.r, c.expected.r, 1) << c.strength;
        EXPECT_NEAR(p.g, c.expected.g, 1) << c.strength;
        EXPECT_NEAR(p.b, c.expected.b, 1) << c.strength;
        EXPECT_EQ(p.a, c.expected.heat) << c.strength;
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    }
}

// Columns: cold dark ground, cold bright ground, a warm animal, a half-warm edge.
TEST_F(GlPostTest, ThermalShowsColdWorldDarkBlueAndWarmBodiesYellowWhite) {
    ColorFilter filter;
    filter.mode = ColorFilter::Mode::Thermal;
    PostInput in = input([](int x, int) {
        return x < 80 ? grey(40, 0) : x < 160 ? grey(200, 0) : x < 240 ? grey(128, 255) : grey(128, 128);
    });
    in.colorFilter = &filter;
    const auto px = run(in);
    const Rgba dark = pixel(px, 40, 90), bright = pixel(px, 120, 90), warm = pixel(px, 200, 90),
               edge = pixel(px, 280, 90);
    for (const Rgba& cold : {dark, bright}) {
        EXPECT_GT(cold.b, cold.g);
        EXPECT_GT(cold.b, 30);
        EXPECT_LT(cold.r + cold.g + cold.b, 240);  // dark overall
        EXPECT_EQ(cold.a, 0);
    }
    EXPECT_GT(bright.r + bright.g + bright.b, dark.r + dark.g + dark.b + 40);  // shading survives
    EXPECT_GT(warm.r, 240);
    EXPECT_GT(warm.g, 200);
    EXPECT_GT(warm.b, 40);  // towards white, not a plain orange
    EXPECT_EQ(warm.a, 255);
    EXPECT_GT(edge.r, edge.b);  // half-warm glows red-magenta, between the two
    EXPECT_LT(edge.g, warm.g);
    EXPECT_EQ(edge.a, 128);

    // `in` still points at this filter, so the same input now gives the plain picture: grey 128 in
    // the warm column, with its heat still in alpha.
    filter.strength = 0;
    const Rgba plain = pixel(run(in), 200, 90);
    EXPECT_EQ(plain.r, 128);
    EXPECT_EQ(plain.b, 128);
    EXPECT_EQ(plain.a, 255);
}

// A black | white edge down the middle; the top half stands in the focal range, the
// bottom half far behind it. At 360 lines the blur reaches 4 pixels.
TEST_F(GlPostTest, BlurSoftensEdgesOnlyAwayFromTheFocalRange) {
    resize(640, 360);
    BlurFocus focus;
    focus.focalDistance = 10;
    focus.focalSize = 2;
    PostInput in = input([](int x, int) { return x < 320 ? grey(0, 150) : grey(255, 150); });
    // 11.5 is 1.5 past the focal distance, less than the focal size of 2, while 200 is far outside
    // it. The rows checked nearest the seam at 180 are 20 lines away, beyond the blur's reach.
    in.depthTexture = depth([](int, int y) { return y < 180 ? 11.5f : 200.0f; });
    in.blurFocus = &focus;
    const auto px = run(in);
    auto sharp = [&](int y) {
        EXPECT_EQ(pixel(px, 319, y).r, 0) << y;
        EXPECT_EQ(pixel(px, 320, y).r, 255) << y;
    };
    sharp(20);
    sharp(160);
    for (int y : {200, 340}) {
        EXPECT_GT(pixel(px, 318, y).r, 30) << y;
        EXPECT_LT(pixel(px, 321, y).r, 225) << y;
        // Columns 300 and 340 lie about 20 pixels from the edge at 320, so a blur reaching 4
        // pixels must leave them black and white.
        EXPECT_LE(pixel(px, 300, y).r, 2) << y;  // away from the edge the picture stays
        EXPECT_GE(pixel(px, 340, y).r, 253) << y;
        EXPECT_EQ(pixel(px, 318, y).a, 150) << y;
    }

    focus.blur = 0.3f;  // weaker blur: a narrower soft band
    const auto weak = run(in);
    // Column 317 is on the black side, so a lower value means that less white has spread into it.
    EXPECT_LT(pixel(weak, 317, 300).r, pixel(px, 317, 300).r);
}

// The ring is `outlineWidth` pixels at 720 lines, so it widens with the picture.
TEST_F(GlPostTest, OutlineRingsTheMaskFromOutside) {
    for (int height : {180, 360}) {
        resize(height * 16 / 9, height);
        // 8 * height / 720 comes to height / 90: 2 pixels at 180 lines and 4 at 360.
        const int ring = height / 90;  // outlineWidth 8 at 720 lines
        // A box of 40 by 30 pixels in the middle. x1 and y1 are just outside it, so its last
        // column and row are x1 - 1 and y1 - 1.
        const int x0 = target.width() / 2 - 20, x1 = target.width() / 2 + 20, y0 = height / 2 - 15,
                  y1 = height / 2 + 15;
        PostInput in = input([](int, int) { return grey(50, 77); });
        in.outlineMask = mask([&](int x, int y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
        in.outlineColor = Color::fromBytes(255, 210, 40);
        in.outlineWidth = 8;
        const auto px = run(in);
        auto isOutline = [&](int x, int y) {
            const Rgba p = pixel(px, x, y);
            return p.r == 255 && p.g == 210 && p.b == 40;
        };
        const int cx = target.width() / 2, cy = height / 2;
        // The outermost ring pixel is not checked: d is only 1 at 180 lines and runs from 1 to 3
        // at 360.
        for (int d = 1; d <= ring - 1; ++d) {
            EXPECT_TRUE(isOutline(x0 - d, cy)) << height << " left " << d;
            EXPECT_TRUE(isOutline(x1 - 1 + d, cy)) << height << " right " << d;
            EXPECT_TRUE(isOutline(cx, y0 - d)) << height << " top " << d;
            EXPECT_TRUE(isOutline(cx, y1 - 1 + d)) << height << " bottom " << d;
        }
        // The centre and the mask's own edge pixels must keep the picture's grey, as must points
        // two pixels past the ring's nominal width.
        for (auto [x, y] : {std::pair{cx, cy}, {x0, cy}, {x1 - 1, cy}, {cx, y0}, {x0 - ring - 2, cy}, {cx, y1 + ring + 2}}) {
            const Rgba p = pixel(px, x, y);
            EXPECT_EQ(p.r, 50) << height << " at " << x << "," << y;
            EXPECT_EQ(p.g, 50) << height << " at " << x << "," << y;
        }
        EXPECT_EQ(pixel(px, x0 - 1, cy).a, 77);
    }
}

// All three at once: the outline is drawn over the thermal picture in its own colour.
TEST_F(GlPostTest, OutlineStaysItsColourOverABlurredThermalPicture) {
    ColorFilter filter;
    filter.mode = ColorFilter::Mode::Thermal;
    BlurFocus focus;
    PostInput in = input([](int x, int) { return x < 160 ? grey(120, 0) : grey(120, 255); });
    in.depthTexture = depth([](int, int) { return 100.0f; });  // well out of focus
    in.outlineMask = mask([](int x, int y) { return x >= 200 && x < 260 && y >= 60 && y < 120; });
    in.outlineWidth = 12;  // 3 pixels here
    in.outlineColor = Color::fromBytes(0, 255, 0);
    in.colorFilter = &filter;
    in.blurFocus = &focus;
    const auto px = run(in);
    // Column 198 is two pixels left of the mask, inside the 3-pixel ring, and on the warm side of
    // 160, which is why its alpha is 255. Column 230 is inside the mask and 40 is on cold ground.
    const Rgba ring = pixel(px, 198, 90), animal = pixel(px, 230, 90), ground = pixel(px, 40, 90);
    EXPECT_EQ(ring.r, 0);
    EXPECT_EQ(ring.g, 255);
    EXPECT_EQ(ring.a, 255);
    EXPECT_GT(animal.r, 240);
    EXPECT_GT(ground.b, ground.r);
    EXPECT_EQ(ground.a, 0);
}

}  // namespace
}  // namespace orrin
