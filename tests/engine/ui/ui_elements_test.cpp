// Elements under a RectMask: the window of a scrolled list.
#include "engine/ui/ui_elements.h"

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin {
namespace {

TEST(UiElements, MaskedElementsShowAndCatchThePointerOnlyInsideTheirWindow) {
    Runtime rt;
    GameObject& window = rt.createObject("Window");
    // The window spans x 100 to 300 and y 100 to 200, measured from the lower left.
    window.addComponent<RectMask>().rect = {{100, 100}, {200, 100}};
    auto button = [&](const char* name, float x) -> Button& {
        Button& b = rt.createObject(name, &window).addComponent<Button>();
        b.rect = {{x, 120}, {100, 60}};
        return b;
    };
    // Edge spans x 50 to 150, so only 100 to 150 can be seen or hit.
    Button& edge = button("Edge", 50);      // half inside
    Button& inside = button("Inside", 180);
    // Outside has the same rect as Free below. Only its masked parent keeps it out of the list.
    button("Outside", 400);
    Button& free = rt.createObject("Free").addComponent<Button>();
    free.rect = {{400, 120}, {100, 60}};

    const ScreenLayout layout = ScreenLayout::fit(1280, 720);
    const std::vector<UiElement> shown = collectElements(rt, layout);
    std::vector<std::string> names;
    for (const UiElement& e : shown) names.push_back(e.component->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Edge", "Inside", "Free"}));

    // At 1280 x 720 the layout scale is 1, so only y needs converting: height 150 becomes row 570,
    // inside the mask and the buttons alike.
    const float y = 720 - 150;  // framebuffer rows run down
    // x 70 lies within Edge's own rect but left of the mask, so the hit test must apply the
    // clipped area.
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

}  // namespace
}  // namespace orrin
