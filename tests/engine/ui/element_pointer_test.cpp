// The pointer against a scrolled window: presses on its buttons click, presses that
// move sideways drag the list instead, and the bar below the window drags on its own.
#include "engine/ui/element_pointer.h"

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin {
namespace {

// Shared scene: a masked window with a working and a locked button, and a scrollbar outside it.
// Tests give positions in reference pixels; the helpers convert them and send them through one
// ElementPointer, which carries the state of a press from press to release.
class ScrolledWindowPointer : public ::testing::Test {
protected:
    Runtime rt;
    Scrollbar* bar = nullptr;
    ScrollRect* window = nullptr;
    Button *tile = nullptr, *locked = nullptr;
    int clicks = 0;
    // Framebuffer twice the reference size: drags are measured in reference pixels.
    const ScreenLayout layout = ScreenLayout::fit(2560, 1440);
    ElementPointer pointer;
    PendingActions pending;

    class Counter : public Component {
    public:
        int* count = nullptr;
        // Registers hit under the name that tile->bind looks up. count must be set before any
        // click arrives, as hit writes through it unchecked.
        Counter() { op("Hit", &Counter::hit); }
        void hit() { ++*count; }
    };

    void SetUp() override {
        GameObject& panel = rt.createObject("Panel");
        GameObject& w = rt.createObject("Window", &panel);
        w.addComponent<RectMask>().rect = {{100, 100}, {400, 200}};
        window = &w.addComponent<ScrollRect>();
        window->rect = {{100, 100}, {400, 200}};
        // The bar's 0 to 1 covers these 800 reference pixels, so a drag of 80 changes its value by
        // 0.1.
        window->travel = 800;
        Counter& counter = rt.createObject("Counter").addComponent<Counter>();
        counter.count = &clicks;
        tile = &rt.createObject("Tile", &w).addComponent<Button>();
        tile->rect = {{120, 150}, {100, 100}};
        tile->bind(counter, "Hit");
        locked = &rt.createObject("Locked", &w).addComponent<Button>();
        locked->rect = {{300, 150}, {100, 100}};
        locked->interactable = false;
        // A child of the panel, not of the window: at y 60 to 80 it lies outside the mask, which
        // starts at y 100 and would cut it off.
        bar = &rt.createObject("Bar", &panel).addComponent<Scrollbar>();
        bar->rect = {{100, 60}, {400, 20}};
        bar->size = 0.3f;
        window->bar = Ref<Scrollbar>(bar);
    }

    // Reference point to framebuffer pixels.
    Vec2 at(float x, float y) const { return layout.point({x, y}); }
    // Elements are collected afresh for each event, so a move or release is judged against the
    // scene as the previous event left it.
    void press(float x, float y) { const Vec2 p = at(x, y); pointer.press(p.x, p.y, collectElements(rt, layout), pending); }
    void move(float x, float y) { const Vec2 p = at(x, y); pointer.move(p.x, p.y, collectElements(rt, layout), pending); }
    void release(float x, float y) {
        const Vec2 p = at(x, y);
        pointer.release(p.x, p.y, collectElements(rt, layout), pending);
        // A click is only queued in pending by the release; the bound method runs here, so clicks
        // can be read once release returns.
        pending.apply(rt);
    }
};

TEST_F(ScrolledWindowPointer, AStillPressClicksAndASidewaysPressDragsTheList) {
    // Moving left raises the value: 170 to 90 is 80 pixels, 80 / 800 = 0.1, and the same distance
    // right takes 0.5 to 0.4. The drag from 450 to 10 would give 0.9 + 0.55, so it stops at 1. A
    // move of exactly kDragSlop still counts as a click.
    const struct {
        const char* what;
        float fromX, toX;  // reference pixels, at y 200
        float startValue;
        int clicks;
        float value;
    } cases[] = {
        {"a tap on the tile", 170, 170, 0, 1, 0},
        {"a wobble inside the slop", 170, 170 + ScrollRect::kDragSlop, 0, 1, 0},
        {"a drag left from the tile shows what lies right", 170, 90, 0, 0, 0.1f},
        {"a drag right from the tile", 170, 250, 0.5f, 0, 0.4f},
        {"a drag from a locked tile", 350, 150, 0, 0, 0.25f},
        {"a drag from the gap between tiles", 260, 180, 0, 0, 0.1f},
        {"a drag past the end stops at the end", 450, 10, 0.9f, 0, 1.0f},
    };
    // The cases share one scene, so the click count and the bar are set again before each press.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        bar->setValue(c.startValue);
        press(c.fromX, 200);
        move((c.fromX + c.toX) / 2, 200);
        move(c.toX, 200);
        release(c.toX, 200);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_NEAR(bar->value(), c.value, 1e-4f);
    }
}

TEST_F(ScrolledWindowPointer, TheBarBelowTheWindowShowsAndDragsItsOwnValue) {
    const std::vector<UiElement> shown = collectElements(rt, layout);
    const Vec2 middle = at(300, 70);
    const UiElement* hit = pointerTarget(shown, middle.x, middle.y);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->component, bar);
    press(100, 70);
    move(500, 70);
    release(500, 70);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

TEST_F(ScrolledWindowPointer, TheWheelStepsTheBarWhileTheWindowIsShown) {
    // One wheel step is 80 of the 800 pixels, or 0.1: two steps down give 0.2, and one up returns
    // to 0.1.
    window->wheelStep = 80;
    rt.input().addScroll(-2);  // two steps down: further right
    rt.frame(1.0 / 60);
    EXPECT_NEAR(bar->value(), 0.2f, 1e-5f);
    rt.input().addScroll(1);
    rt.frame(1.0 / 60);
    EXPECT_NEAR(bar->value(), 0.1f, 1e-5f);
    // With the window inactive the five steps must be ignored; applied, they would take the bar
    // from 0.1 to 0.6.
    window->gameObject().setActive(false);
    rt.input().addScroll(-5);
    rt.frame(1.0 / 60);
    EXPECT_NEAR(bar->value(), 0.1f, 1e-5f);
}

}  // namespace
}  // namespace orrin
