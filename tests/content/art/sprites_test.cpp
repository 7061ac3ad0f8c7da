/*
 * Checks the pictures that registerBuiltinSprites puts into a library: which names exist, how
 * large they are, whether anything is drawn, and whether the mask and reticles are clear and inked
 * in the right places. The suite fills one shared library before its first test, and the tests
 * only read from it.
 */
#include "content/art/sprites.h"

#include <gtest/gtest.h>

namespace orrin::content {
namespace {

// Pixels lie row by row, four bytes each, with alpha last: in a picture 64 wide, (2, 1) reads byte
// (1 * 64 + 2) * 4 + 3 = 267. There is no bounds check, so x and y must lie inside the picture.
int alphaAt(const Texture& t, int x, int y) { return t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4 + 3]; }

class BuiltinSprites : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerBuiltinSprites(library()); }
    static SpriteLibrary& library() {
        static SpriteLibrary lib;
        return lib;
    }
    // A missing name fails the test but still yields an empty texture, so the caller has something
    // to read. That texture is static because a reference to it is returned.
    static const Texture& get(const char* name) {
        TextureRef t = library().find(name);
        EXPECT_TRUE(t) << name;
        static Texture none;
        return t ? *t : none;
    }
};

TEST_F(BuiltinSprites, EveryPictureHasItsSizeAndPixels) {
    const struct {
        const char* name;
        int width, height;
    } expected[] = {
        {"ScopeMask", kScopeMaskSize, kScopeMaskSize},  {"Reticle0", kReticleSize, kReticleSize},
        {"Reticle1", kReticleSize, kReticleSize},       {"Reticle2", kReticleSize, kReticleSize},
        {"LensGlare", kReticleSize, kReticleSize},      {"Crosshair", kCrosshairSize, kCrosshairSize},
        {"ZoomSliderBack", kZoomSliderWidth, kZoomSliderHeight},
        {"IconFire", kIconSize, kIconSize},             {"IconScope", kIconSize, kIconSize},
        {"IconReload", kIconSize, kIconSize},           {"IconPause", kIconSize, kIconSize},
        {"IconThermal", kIconSize, kIconSize},          {"IconCoin", kIconSize, kIconSize},
    };
    // Catches a picture registered without a row in the table above.
    EXPECT_EQ(library().all().size(), std::size(expected));
    for (const auto& e : expected) {
        const Texture& t = get(e.name);
        EXPECT_EQ(t.name, e.name);
        EXPECT_EQ(t.width, e.width) << e.name;
        EXPECT_EQ(t.height, e.height) << e.name;
        ASSERT_EQ(t.rgba.size(), static_cast<std::size_t>(e.width) * e.height * 4) << e.name;
        int opaque = 0;
        // Starts at the first alpha byte and steps a whole pixel; each comparison adds 0 or 1.
        for (std::size_t i = 3; i < t.rgba.size(); i += 4) opaque += t.rgba[i] > 0;
        EXPECT_GT(opaque, 0) << e.name << " is empty";
    }
}

TEST_F(BuiltinSprites, ScopeMaskIsAHoleInBlack) {
    const Texture& t = get("ScopeMask");
    const int s = t.width;
    EXPECT_EQ(alphaAt(t, s / 2, s / 2), 0);
    // A fifth of the width from the centre is still within the hole.
    EXPECT_EQ(alphaAt(t, s / 2 + s / 5, s / 2), 0);
    for (const auto& [x, y] : {std::pair{0, 0}, {s - 1, 0}, {0, s - 1}, {s - 1, s - 1}}) EXPECT_EQ(alphaAt(t, x, y), 255);
    const std::size_t corner = 0;
    EXPECT_EQ(t.rgba[corner], 0);  // black
}

// The reticles are drawn lines on a clear glass: ink on the posts, nothing between.
TEST_F(BuiltinSprites, ReticlesAreInkOnClearGlass) {
    for (const char* name : {"Reticle0", "Reticle1", "Reticle2"}) {
        const Texture& t = get(name);
        const int s = t.width;
        EXPECT_GT(alphaAt(t, s / 20, s / 2), 200) << name << ": the horizontal line";
        EXPECT_EQ(alphaAt(t, s / 4, s / 4), 0) << name << ": off the lines";
    }
}

}  // namespace
}  // namespace orrin::content
