// Elements under a RectMask: the window of a scrolled list.
#include "engine/ui/ui_elements.h"

#include <gtest/gtest.h>

#include "content/art/hud_layout.h"
#include "content/scenes/menu_kit.h"
#include "engine/ads/test_ad_creative.h"
#include "engine/ads/test_ad_network.h"
#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin {
namespace {

// The window spans x 100 to 300. Edge covers 50 to 150 and is cut in half, Inside covers 180 to
// 280 and fits, and Outside starts at 400, so it is left out of the collected list altogether.
TEST(UiElements, MaskedElementsShowAndCatchThePointerOnlyInsideTheirWindow) {
    Runtime rt;
    GameObject& window = rt.createObject("Window");
    window.addComponent<RectMask>().rect = {{100, 100}, {200, 100}};
    auto button = [&](const char* name, float x) -> Button& {
        Button& b = rt.createObject(name, &window).addComponent<Button>();
        b.rect = {{x, 120}, {100, 60}};
        return b;
    };
    Button& edge = button("Edge", 50);      // half inside
    Button& inside = button("Inside", 180);
    button("Outside", 400);
    Button& free = rt.createObject("Free").addComponent<Button>();
    // The same rectangle as Outside but with no masked parent, which shows that the mask hides
    // Outside, not its position on the screen.
    free.rect = {{400, 120}, {100, 60}};

    const ScreenLayout layout = ScreenLayout::fit(1280, 720);
    const std::vector<UiElement> shown = collectElements(rt, layout);
    std::vector<std::string> names;
    for (const UiElement& e : shown) names.push_back(e.component->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Edge", "Inside", "Free"}));

    // At 1280 by 720 one reference pixel is one framebuffer pixel, so only the direction of y
    // changes. Reference y 150 is the middle of the buttons, which run from 120 to 180.
    const float y = 720 - 150;  // framebuffer rows run down
    const UiElement* hit = pointerTarget(shown, 70, y);
    EXPECT_EQ(hit, nullptr) << "the part of Edge outside the window";
    hit = pointerTarget(shown, 120, y);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->component, &edge);
    hit = pointerTarget(shown, 200, y);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->component, &inside);
    hit = pointerTarget(shown, 450, y);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->component, &free);
}

// Gives an empty string where nothing catches the pointer, so a miss shows up as a failed name
// comparison instead of a null dereference.
std::string nameAt(const std::vector<UiElement>& shown, float x, float y) {
    const UiElement* hit = pointerTarget(shown, x, y);
    return hit ? hit->component->gameObject().name() : "";
}

// The full-screen test ad over a paused hunt: it is drawn last whatever was made after
// it, and a press anywhere on it but its close button meets the ad, not what is below.
TEST(UiElements, AFullScreenAdLiesOverEverythingAndTakesEveryPress) {
    Runtime rt;
    Button& resume = rt.createObject("Resume").addComponent<Button>();
    resume.rect = {{490, 330}, {300, 62}};
    TestAdNetwork network(rt, {}, false);
    buildTestAdScreen(rt, network, "Test ad", false, 2, 0);
    Button& later = rt.createObject("MadeLater").addComponent<Button>();  // a HUD control of the next scene
    // Lies under the ad's close button: framebuffer point (1200, 60) is reference (1200, 660),
    // inside this rectangle. Made after the ad, it would win that press if creation order alone
    // decided.
    later.rect = {{1140, 620}, {120, 80}};
    const ScreenLayout layout = ScreenLayout::fit(1280, 720);
    const std::vector<UiElement> shown = collectElements(rt, layout);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().component->gameObject().name(), "CloseLabel") << "the ad is drawn last";
    EXPECT_EQ(nameAt(shown, 640, 360), "Cover") << "the centre, over the hidden Resume";
    EXPECT_EQ(nameAt(shown, 100, 700), "Cover");
    EXPECT_EQ(nameAt(shown, 1200, 60), "Close") << "its close button, over the later control";
    EXPECT_TRUE(rt.input().held()) << "and the keys are the ad's";
}

// With a top banner shown, the HUD's and the menus' top rows sit below its strip.
TEST(UiElements, TopRowsMoveBelowAShownTopBanner) {
    Runtime rt;
    GameObject& canvas = rt.createObject("UICanvas");
    for (const char* name : {"MissionClock", "Cash"}) rt.createObject(name, &canvas).addComponent<Text>();
    // Its parent is looked up by name, so the loop above has to create MissionClock first.
    rt.createObject("timerText", rt.find("MissionClock")).addComponent<Text>();
    content::layoutHud(rt, canvas);
    content::menu::buildMenuBase(rt, "Forest levels - easy");
    GameObject& banner = buildTestBanner(rt, "Test banner", true, false);
    banner.setActive(true);
    const ScreenLayout layout = ScreenLayout::fit(1920, 1080);
    // The strip is placed through the same layout as the elements, so both are compared in
    // framebuffer pixels, where the scale here is 1.5.
    const PixelRect strip = layout.place({{0, 720 - kTopBannerHeight}, {1280, kTopBannerHeight}});
    // Lists the named top-row elements whose upper edge lies above the strip's lower edge; rows
    // run down, so a y0 at or past strip.y1 is clear of it. It collects anew on each call and so
    // sees an inset set between calls.
    auto rowsUnderTheStrip = [&] {
        std::vector<std::string> covered;
        for (const UiElement& e : collectElements(rt, layout)) {
            const std::string name = e.component->gameObject().name();
            if (name == "TestAdBanner" || e.rect.y0 >= strip.y1) continue;
            if (name == "MissionClock" || name == "timerText" || name == "Cash" || name == "Title" || name == "Coins" ||
                name == "CoinIcon" || name == "Header")
                covered.push_back(name);
        }
        return covered;
    };
    // The banner is already active here, yet the rows still overlap it: the inset moves them, not
    // the banner object. This also proves that the names do match elements, without which the
    // empty list below would mean nothing.
    EXPECT_FALSE(rowsUnderTheStrip().empty()) << "without a banner the rows use the top";
    rt.screenInsets.top = kTopBannerHeight;
    EXPECT_EQ(rowsUnderTheStrip(), std::vector<std::string>{});
    const std::vector<UiElement> shown = collectElements(rt, layout);
    EXPECT_EQ(shown.back().component->gameObject().name(), "TestAdBanner") << "the banner is drawn over the menu made after it";
}

}  // namespace
}  // namespace orrin
