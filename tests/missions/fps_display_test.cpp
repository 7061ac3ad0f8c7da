/*
 * Checks the frame-rate display: how it smooths the frame time, how it words the label and where
 * it draws it. Each frame updates deltaTime, and label formats that one value as milliseconds and
 * frames per second.
 */
#include "missions/fps_display.h"

#include "gameplay_fixture.h"
#include "platform/gui.h"

namespace orrin::testing {
namespace {

class FpsDisplayTest : public GameplayFixture {
protected:
    fpsDisplay* fps = nullptr;
    void SetUp() override {
        load([&](Runtime&) { fps = &add<fpsDisplay>("Fps"); });
    }
};

TEST_F(FpsDisplayTest, SmoothsTheRealFrameTimeByATenth) {
    rt.setTimeScale(0.0000001f);  // the briefing's standstill: frames still take real time
    float expected = 0;
    for (double frame : {0.02, 0.02, 0.5, 1.0 / 60}) {
        rt.frame(frame);
        // Moves a tenth of the way to the new frame time, starting from 0: two frames of 0.02 give
        // 0.002, then 0.0038.
        expected += (static_cast<float>(frame) - expected) * 0.1f;
        EXPECT_FLOAT_EQ(fps->deltaTime, expected);
    }
    // After 200 more frames the earlier average, with its 0.5 second spike, weighs 0.9 to the
    // power 200, under one billionth.
    step(200);
    EXPECT_NEAR(fps->deltaTime, 1.0f / 60, 1e-6f);
}

TEST_F(FpsDisplayTest, LabelRoundsAsTheOriginalNumberFormat) {
    struct Case {
        float deltaTime;
        const char* text;
    };
    const Case cases[] = {
        {1.0f / 60, "16.7 ms (60 fps)"},
        {0.02f, "20.0 ms (50 fps)"},
        {0.1f, "100.0 ms (10 fps)"},
        {0.01625f, "16.3 ms (62 fps)"},   // an exact half rounds away from zero
        {0.4f, "400.0 ms (3 fps)"},      // 2.5 fps
        {0.00025f, "0.3 ms (4000 fps)"},  // 3999.9998 fps, 7 significant digits first
        {0.00001f, "0.0 ms (100000 fps)"},
    };
    for (const Case& c : cases) {
        // label reads only this field, so no frame has to run.
        fps->deltaTime = c.deltaTime;
        EXPECT_EQ(fps->label(), c.text) << c.deltaTime;
    }
}

TEST_F(FpsDisplayTest, DrawsOneUpperLeftLabelSizedByScreenHeight) {
    RecordingGui gui(1280, 720);
    rt.setGui(&gui);
    step();
    // gui is local to the test while rt belongs to the fixture, so the pointer is withdrawn before
    // gui goes.
    rt.setGui(nullptr);
    ASSERT_EQ(gui.labels.size(), 1u);
    const auto& label = gui.labels[0];
    EXPECT_EQ(label.text, fps->label());
    EXPECT_EQ(label.rect.x, 0);
    EXPECT_EQ(label.rect.y, 0);
    EXPECT_EQ(label.rect.width, 1280);
    // Integer division: 1440 / 100 gives 14, not 14.4. The font size below is 72.
    EXPECT_EQ(label.rect.height, 2 * 720 / 100);
    EXPECT_EQ(label.style.fontSize, 2 * 720 / 20);
    EXPECT_EQ(label.style.textColor, Color::white());
    EXPECT_EQ(label.style.alignment, TextAnchor::UpperLeft);
}

}  // namespace
}  // namespace orrin::testing
