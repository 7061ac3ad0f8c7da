// The interface drawn into a hidden window's frame target: what shows where, and
// which pointer input reaches the game, fed the way the window driver feeds it.
#include "engine/ui/ui_layer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/art/sprites.h"
#include "engine/ads/test_ad_creative.h"
#include "engine/ads/test_ad_network.h"
#include "engine/gl_fixture.h"
#include "platform/gui.h"
#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin {
namespace {

// Registers hit under the name "Hit", which is how Button::bind finds it, and keeps the numbers it
// receives in call order so that a test can tell which button fired and how often.
class Receiver : public Component {
public:
    Receiver() { op("Hit", &Receiver::hit); }
    void hit(int n) { hits.push_back(n); }
    std::vector<int> hits;
};

// Draws a Runtime's elements through a UiLayer into the frame target and reads the pixels back.
// Input follows a fixed order in these tests: pointer reports the position, a draw works out what
// it hit, and applyPending then calls the listeners. Element rects are in reference units from the
// lower left, while pointer positions are window pixels from the upper left.
class UiLayerTest : public testing::GlTest {
protected:
    // The fixture's window is 320 x 180: a quarter of the reference screen.
    static constexpr float kToWindow = kWidth / 1280.0f;

    void SetUp() override {
        GlTest::SetUp();
        // The base set-up can leave no window, and the layer cannot be built without its native
        // handle and GL context.
        if (!window_) return;
        ui = std::make_unique<UiLayer>(window_->native(), window_->glContext(), &rt.log());
    }

    std::vector<std::uint8_t> drawFrame() {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
        glViewport(0, 0, target.width(), target.height());
        // Clearing to black means that any coloured pixel found later was drawn by the interface,
        // which lets tests demand exactly 0 matches outside a rect.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui->draw(rt, gui, target.framebuffer(), target.width(), target.height(), 1.0f / 60);
        return target.readPixels();
    }

    // A press and release at a reference point (from the lower left), then a draw.
    void clickAt(float refX, float refY) {
        // Scales by a quarter and flips y: the reference point (200, 250) becomes window position
        // (50, 117.5).
        const float x = refX * kToWindow, y = (720 - refY) * kToWindow;
        ui->pointer(x, y, true);
        ui->pointer(x, y, false);
        drawFrame();
    }

    template <class T>
    T& element(const char* name, UiRect rect, GameObject* parent = nullptr) {
        T& t = rt.createObject(name, parent).addComponent<T>();
        t.rect = rect;
        return t;
    }

    // Half-open: x1 and y1 lie just past the last pixel, so the area is (x1 - x0) * (y1 - y0).
    struct PixelBox {
        int x0, y0, x1, y1;
    };
    // Pixels matching `match` inside and outside a rect of the target.
    template <class F>
    std::pair<int, int> count(const std::vector<std::uint8_t>& px, PixelBox box, F match) const {
        int in = 0, out = 0;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                const Rgba p = pixel(px, x, y);
                if (!match(p)) continue;
                (x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1 ? in : out)++;
            }
        return {in, out};
    }
    static bool isRed(const Rgba& p) { return p.r > 200 && p.g < 60 && p.b < 60; }

    Runtime rt;
    RecordingGui gui{kWidth, kHeight};
    std::unique_ptr<UiLayer> ui;  // destroyed before the window
};

TEST_F(UiLayerTest, ButtonLabelAndGuiLabelAreDrawnInTheirRects) {
    element<Button>("Play", {{320, 240}, {640, 240}});
    // The label is a child of the button with the same rect. At a quarter scale its font size of
    // 120 comes to 30 target pixels.
    Text& label = element<Text>("Label", {{320, 240}, {640, 240}}, rt.find("Play"));
    label.text = "PLAY";
    label.fontSize = 120;
    label.color = Color::green();
    gui.label({10, 10, 120, 40}, "LIVE", GuiStyle{24, Color::blue(), TextAnchor::UpperLeft});
    const auto px = drawFrame();
    // The button covers x 80..240, y 60..120 of the target.
    const auto [inside, outside] = count(px, {80, 60, 240, 120}, [](const Rgba& p) { return p.g > 200 && p.r < 120 && p.b < 120; });
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
    // The GUI rect is in target pixels and is not scaled like the elements: x runs from 10 to 10 +
    // 120, and y from 10 to 10 + 40.
    const auto [label1, elsewhere] = count(px, {10, 10, 130, 50}, [](const Rgba& p) { return p.b > 200 && p.r < 80 && p.g < 80; });
    EXPECT_GT(label1, 10);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(UiLayerTest, ClicksFireOnApplyOnlyOnTheTopmostInteractableActiveButton) {
    Receiver& r = rt.createObject("receiver").addComponent<Receiver>();
    // Below spans x 100 to 700 and Above 400 to 1000, so they overlap from 400 to 700. Above is
    // created later and lies on top.
    Button& below = element<Button>("Below", {{100, 100}, {600, 300}});
    Button& above = element<Button>("Above", {{400, 100}, {600, 300}});
    below.bind(r, "Hit", 1);
    above.bind(r, "Hit", 2);
    drawFrame();

    clickAt(200, 250);  // only the lower button there
    EXPECT_TRUE(r.hits.empty()) << "fired before applyPending";
    ui->applyPending(rt);
    EXPECT_EQ(r.hits, std::vector<int>{1});
    ui->applyPending(rt);
    EXPECT_EQ(r.hits.size(), 1u) << "fired twice";

    const struct {
        const char* what;
        void (*prepare)(Button& above, UiLayer& ui);
        std::vector<int> fired;
    } cases[] = {
        {"the upper one wins", [](Button&, UiLayer&) {}, {2}},
        {"a disabled upper one covers", [](Button& b, UiLayer&) { b.interactable = false; }, {}},
        {"an inactive upper one is not there", [](Button& b, UiLayer&) { b.gameObject().setActive(false); }, {1}},
        {"the settings panel covers all", [](Button&, UiLayer& ui) { ui.toggleSettings(); }, {}},
    };
    for (const auto& c : cases) {
        r.hits.clear();
        // The cases share both buttons and the panel, so whatever the previous case changed is put
        // back before the next one prepares.
        above.interactable = true;
        above.gameObject().setActive(true);
        if (ui->settingsOpen()) ui->toggleSettings();
        c.prepare(above, *ui);
        drawFrame();
        clickAt(600, 250);  // where both are
        ui->applyPending(rt);
        EXPECT_EQ(r.hits, c.fired) << c.what;
    }

    // Pressed on one spot and released off the button: no click.
    r.hits.clear();
    // The last case left the settings panel open. This closes it, otherwise the panel would cover
    // the button and the check below would pass for the wrong reason.
    ui->toggleSettings();
    // These y values are already measured from the top. The press is at reference height 720 - 400
    // = 320, on the lower button, and the release at 720 - 100 = 620, above it.
    ui->pointer(200 * kToWindow, 400 * kToWindow, true);
    ui->pointer(200 * kToWindow, 100 * kToWindow, false);
    drawFrame();
    ui->applyPending(rt);
    EXPECT_TRUE(r.hits.empty());
}

TEST_F(UiLayerTest, SliderFollowsTheDragAfterApply) {
    Slider& s = element<Slider>("Zoom", {{100, 300}, {1080, 80}});
    s.maxValue = 10;
    std::vector<float> heard;
    s.listeners.push_back([&](float v) { heard.push_back(v); });
    drawFrame();
    const float y = (720 - 340) * kToWindow;
    // The track runs from x 100 to 1180, so 640 is its middle and stands for half of maxValue,
    // which is 5.
    ui->pointer(640 * kToWindow, y, true);
    drawFrame();
    // Drawing while the pointer is held must not call listeners, since game code runs only in
    // applyPending.
    EXPECT_TRUE(heard.empty());
    ui->applyPending(rt);
    EXPECT_NEAR(s.value(), 5, 0.05);
    // x 1279 is past the track's right end at 1180, so the value stops at 10.
    ui->pointer(1279 * kToWindow, y, true);
    ui->pointer(1279 * kToWindow, y, false);
    drawFrame();
    ui->applyPending(rt);
    EXPECT_EQ(s.value(), 10);
    // One call per apply: the last move and the release arrive before the same draw and count as a
    // single change.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(UiLayerTest, HalfFilledImageCoversTheLeftHalf) {
    Image& img = element<Image>("Bar", {{0, 0}, {1280, 720}});
    img.color = Color::red();
    img.setFill(0.5f);
    const auto px = drawFrame();
    EXPECT_TRUE(isRed(pixel(px, kWidth / 4, kHeight / 2)));
    // Half of the 320 pixel width ends at x 160. The samples at 158 and 162 pin the edge to within
    // two pixels either way.
    EXPECT_TRUE(isRed(pixel(px, kWidth / 2 - 2, kHeight / 2)));
    EXPECT_EQ(pixel(px, kWidth / 2 + 2, kHeight / 2).r, 0);
    EXPECT_EQ(pixel(px, kWidth * 3 / 4, kHeight / 2).r, 0);
}

// The scope as the player sees it: the built-in mask and a reticle over a green view,
// the view showing through the glass and the mask black at the corners.
TEST_F(UiLayerTest, ScopeMaskAndReticleDrawOverTheView) {
    SpriteLibrary sprites;
    content::registerBuiltinSprites(sprites);
    // The images refer to their sprites by name, so the library has to be filled and registered
    // before the draw.
    rt.setService<SpriteLibrary>(&sprites);
    element<Image>("ScopeMask", {{0, 0}, {1280, 720}}).sprite = "ScopeMask";
    element<Image>("Reticle", {{280, 0}, {720, 720}}).sprite = "Reticle0";
    // drawFrame would clear to black, so the frame is prepared by hand with a green background.
    // Its green of 0.6 reads back as about 153, above the 120 asked of the glass and the 80 that
    // marks ink.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, target.width(), target.height());
    glClearColor(0.1f, 0.6f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui->draw(rt, gui, target.framebuffer(), target.width(), target.height(), 1.0f / 60);
    const auto px = target.readPixels();
    const Rgba corner = pixel(px, 2, 2);
    EXPECT_LT(corner.r + corner.g + corner.b, 30);
    // Off the centre in both directions, so that the sample misses the reticle's crossing lines.
    const Rgba glass = pixel(px, kWidth / 2 + 20, kHeight / 2 + 23);
    EXPECT_GT(glass.g, 120);
    // The reticle's lines cross the centre: dark ink on the green.
    int ink = 0;
    // Adds 1 for each dark pixel among the 80 around the centre of the middle row.
    for (int x = kWidth / 2 - 40; x < kWidth / 2 + 40; ++x) ink += pixel(px, x, kHeight / 2).g < 80;
    EXPECT_GT(ink, 20);
}

TEST_F(UiLayerTest, LayoutScalesUniformlyAndCentres) {
    element<Image>("Panel", {{320, 180}, {640, 360}}).color = Color::red();
    const struct {
        int width, height;
        PixelBox expected;
    } cases[] = {
        {1280, 720, {320, 180, 960, 540}},
        {2560, 1440, {640, 360, 1920, 1080}},
        {1600, 720, {480, 180, 1120, 540}},  // wider: centred with bars at the sides
    };
    // The scale is the smaller of width / 1280 and height / 720. For 1600 x 720 that is 1, which
    // leaves 320 spare pixels, 160 on each side, so the panel starts at 160 + 320 = 480.
    for (const auto& c : cases) {
        target.resize(c.width, c.height);
        const auto px = drawFrame();
        const auto [in, out] = count(px, c.expected, isRed);
        const PixelBox& e = c.expected;
        // Equality with the full area means the panel has no holes, and the zero outside means it
        // does not spill over.
        EXPECT_EQ(in, (e.x1 - e.x0) * (e.y1 - e.y0)) << c.width;
        EXPECT_EQ(out, 0) << c.width;
    }
}

TEST_F(UiLayerTest, TouchControlsQueueTheBoundKeyAndTheLookPadTurns) {
    ui->setTouchControlsVisible(true);
    ui->settings().mouseSensitivity = 2;
    drawFrame();
    clickAt(1140, 160);  // the fire button
    ui->applyPending(rt);
    // applyPending only queues the key. The frame that follows makes it count as down.
    rt.frame(1.0 / 60);
    EXPECT_TRUE(rt.input().keyDown("Mouse0"));

    // 10 window pixels down the pad are 40 reference pixels, doubled by the sensitivity.
    ui->pointer(40, 90, true);
    ui->pointer(45, 100, true);
    drawFrame();
    ui->pointer(45, 100, false);
    ui->applyPending(rt);
    rt.frame(1.0 / 60);
    // The 5 pixels to the right are 20 reference units, doubled to 40. Moving down gives a
    // negative y.
    EXPECT_FLOAT_EQ(rt.input().look().x, 40);
    EXPECT_FLOAT_EQ(rt.input().look().y, -80);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 50;
    press.button.y = 90;
    // A true result tells the caller that the interface keeps the event, so the game must not see
    // it.
    EXPECT_TRUE(ui->handleEvent(press)) << "a press on the pad is the interface's";
    ui->setTouchControlsVisible(false);
    press.button.x = 60;
    EXPECT_FALSE(ui->handleEvent(press)) << "without the controls the game gets it";
}

// The full-screen test ad over the hunt: nothing of the game draws over it (touch
// controls, labels, a HUD button made after it), and no press reaches what is under it
// but its own close button.
TEST_F(UiLayerTest, AFullScreenAdIsDrawnOverTheHudAndTakesEveryPress) {
    ui->setTouchControlsVisible(true);
    Receiver& r = rt.createObject("receiver").addComponent<Receiver>();
    Button& resume = element<Button>("Resume", {{490, 330}, {300, 62}});
    resume.bind(r, "Hit", 1);
    TestAdNetwork network(rt, {}, false);
    buildTestAdScreen(rt, network, "Test ad", false, 2, 0);
    Image& later = element<Image>("LaterHudPicture", {{1100, 100}, {100, 100}});  // made after the ad
    later.color = Color::red();
    gui.label({0, 0, kWidth, 40}, "SCORE", GuiStyle{30, Color::red(), TextAnchor::UpperLeft});
    const auto px = drawFrame();
    const auto [red, elsewhere] = count(px, {0, 0, kWidth, kHeight}, isRed);
    // The ad's close button is a darker red: nothing bright red may show.
    EXPECT_LT(red + elsewhere, 20) << "the HUD picture, the label or a touch control shows through";
    const Rgba fire = pixel(px, static_cast<int>(1140 * kToWindow), static_cast<int>((720 - 160) * kToWindow));
    EXPECT_LT(fire.r + fire.g + fire.b, 200) << "the touch fire button is not drawn over the ad";

    clickAt(640, 360);  // over the hidden Resume
    clickAt(1140, 160);  // over the touch fire button
    ui->applyPending(rt);
    rt.frame(1.0 / 60);
    EXPECT_TRUE(r.hits.empty()) << "the hidden button was clicked";
    EXPECT_FALSE(rt.input().holderKeyDown("Mouse0")) << "the fire control took a press";
    EXPECT_TRUE(rt.find("TestAdScreen"));
    clickAt(1200, 660);  // its close button
    ui->applyPending(rt);
    EXPECT_FALSE(rt.find("TestAdScreen")) << "its own close button takes the press";
}

}  // namespace
}  // namespace orrin
