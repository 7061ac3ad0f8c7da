#include <epoxy/gl.h>

#include "engine/gl_fixture.h"

namespace orrin {
namespace {

using testing::GlTest;

// Rows come back top first: a colour cleared into the top half only reads at the top.
TEST_F(GlTest, ReadBackRunsFromTheTopRow) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, kHeight / 2, kWidth, kHeight / 2);  // GL's y runs up: the upper half
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const auto px = target.readPixels();
    ASSERT_EQ(px.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
    EXPECT_EQ(pixel(px, 10, 10).r, 255);
    EXPECT_EQ(pixel(px, 10, kHeight - 10).b, 255);
    EXPECT_EQ(pixel(px, 10, kHeight - 10).r, 0);
}

TEST_F(GlTest, ResizeKeepsTheTargetUsable) {
    target.resize(64, 32);
    EXPECT_EQ(target.width(), 64);
    target.resize(0, -3);  // a minimised window
    EXPECT_EQ(target.width(), 1);
    EXPECT_EQ(target.readPixels().size(), 4u);
}

}  // namespace
}  // namespace orrin
