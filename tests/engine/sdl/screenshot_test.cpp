/*
 * Writes small pictures as PNG files and decodes them again with stb_image to check size, row
 * order and alpha, then checks that bad input or a bad path throws.
 */
#include "engine/sdl/screenshot.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include "support/temp_dir.h"

namespace orrin {
namespace {

TEST(Screenshot, WritesAnOpaquePngTopRowFirst) {
    test::TempDir dir;
    const int w = 4, h = 2;
    std::vector<std::uint8_t> px(w * h * 4, 0);
    for (int x = 0; x < w; ++x) px[x * 4] = 200;  // top row red, heat alpha 0
    // The test never creates the "shots" folder, so the writer has to.
    const auto file = dir.path() / "shots" / "a.png";
    writePng(file, w, h, px);
    int rw = 0, rh = 0, n = 0;
    unsigned char* back = stbi_load(file.string().c_str(), &rw, &rh, &n, 4);
    // Stops here on a failed load, because the checks below read through the pointer.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_EQ(back[0], 200);
    EXPECT_EQ(back[3], 255);
    EXPECT_EQ(back[w * 4], 0);  // second row
    stbi_image_free(back);
}

TEST(Screenshot, RefusesAnEmptyPictureOrAnUnwritablePlace) {
    test::TempDir dir;
    EXPECT_THROW(writePng(dir.path() / "x.png", 0, 0, {}), std::runtime_error);
    // A 2 by 2 picture needs 2 * 2 * 4 = 16 bytes, so 3 bytes must be refused before pixels are
    // read past the end.
    EXPECT_THROW(writePng(dir.path() / "x.png", 2, 2, std::vector<std::uint8_t>(3)), std::runtime_error);
    EXPECT_THROW(writePng("/proc/no/such/place.png", 1, 1, std::vector<std::uint8_t>(4)), std::runtime_error);
}

}  // namespace
}  // namespace orrin
