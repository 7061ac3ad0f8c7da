// The render scale: the 3D scene drawn into a smaller picture and scaled up to the
// whole target, with the interface drawn over it at the target's full resolution.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/gl/renderer_scene.h"
#include "engine/ui/ui_layer.h"
#include "platform/gui.h"
#include "platform/ui.h"

namespace orrin::testing {
namespace {

class RenderScaleTest : public RendererTest {
protected:
    // A grey room with a red cube in the middle of the view.
    void buildScene() {
        Camera& cam = camera({0, 0, -4});
        cam.background = Color::fromBytes(90, 90, 90);
        cube({0, 0, 0}, Color::fromBytes(230, 30, 30), 1.5f);
        sun();
    }
    std::vector<std::uint8_t> renderAt(int width, int height, float scale) {
        target.resize(width, height);
        RenderQuality q = renderer->quality();
        q.renderScale = scale;
        renderer->setQuality(q);
        return render();
    }
};

TEST(RenderScale, SceneSizeIsTheTargetTimesTheScale) {
    struct Case {
        int width, height;
        float scale;
        SceneSize want;
    };
    const Case cases[] = {
        {1280, 720, 1.0f, {1280, 720}},  {1280, 720, 0.75f, {960, 540}},  {1280, 720, 0.5f, {640, 360}},
        {2560, 1440, 1.0f, {2560, 1440}}, {2560, 1440, 0.75f, {1920, 1080}}, {2560, 1440, 0.5f, {1280, 720}},
        {1281, 721, 0.5f, {641, 361}},  // rounded, never a lost row
        {1, 1, 0.5f, {1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(sceneSize(c.width, c.height, c.scale), c.want) << c.width << " " << c.scale;
}

TEST_F(RenderScaleTest, CamerasDrawTheSmallerPictureAndItFillsTheTarget) {
    buildScene();
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2560, 1440}}) {
        for (const float scale : {1.0f, 0.75f, 0.5f}) {
            const auto px = renderAt(w, h, scale);
            const SceneSize want = sceneSize(w, h, scale);
            EXPECT_EQ(renderer->stats().sceneWidth, want.width) << w << " at " << scale;
            EXPECT_EQ(renderer->stats().sceneHeight, want.height) << w << " at " << scale;
            // Scaled up to the whole target: the cube in the middle, the room to every edge.
            const Rgba mid = pixel(px, w / 2, h / 2);
            EXPECT_GT(mid.r, 2 * mid.g + 20) << w << " at " << scale;
            for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
                EXPECT_NEAR(pixel(px, x, y).g, 90, 2) << w << " at " << scale << " corner " << x << "," << y;
        }
    }
}

// The HUD's text is drawn at the window's resolution whatever the scene's: its edges
// are as sharp at 50 % as at 100 %.
TEST_F(RenderScaleTest, InterfaceTextStaysSharpAtHalfScale) {
    buildScene();
    Text& label = rt.createObject("Label").addComponent<Text>();
    label.rect = {{40, 560}, {700, 120}};
    label.text = "HUNT 3 ZEBRA";
    label.fontSize = 64;
    label.alignment = Text::Align::Left;
    UiLayer ui(window_->native(), window_->glContext(), &rt.log());
    RecordingGui gui(1280, 720);
    // Text box in framebuffer pixels: y from the top.
    const int x0 = 40, x1 = 740, y0 = 720 - 680, y1 = 720 - 560;
    auto sharpness = [&](float scale) {
        renderAt(1280, 720, scale);
        ui.draw(rt, gui, target.framebuffer(), 1280, 720, 1.0f / 60);
        const auto px = target.readPixels();
        // Sum of the steepest steps across each row of the box: blurred edges step less.
        long total = 0;
        for (int y = y0; y < y1; ++y) {
            int steepest = 0;
            for (int x = x0 + 1; x < x1; ++x)
                steepest = std::max(steepest, std::abs(brightness(pixel(px, x, y)) - brightness(pixel(px, x - 1, y))));
            total += steepest;
        }
        return total;
    };
    const long full = sharpness(1.0f), half = sharpness(0.5f);
    ASSERT_GT(full, 0) << "the label was drawn";
    EXPECT_GE(static_cast<double>(half), 0.97 * static_cast<double>(full));
}

}  // namespace
}  // namespace orrin::testing
