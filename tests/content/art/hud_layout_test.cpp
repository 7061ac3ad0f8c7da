// The layout table's result and pause panels: every button inside its panel's frame,
// below the title, and clear of the other buttons.
#include "content/art/hud_layout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace orrin::content {
namespace {

bool inside(const UiRect& inner, const UiRect& outer) {
    return inner.position.x >= outer.position.x && inner.position.y >= outer.position.y &&
           inner.position.x + inner.size.x <= outer.position.x + outer.size.x &&
           inner.position.y + inner.size.y <= outer.position.y + outer.size.y;
}

bool overlap(const UiRect& a, const UiRect& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

struct PanelCase {
    std::string panel;
    std::vector<std::string> buttons;
};

TEST(HudLayoutTable, PanelButtonsSitInsideTheirFrameBelowTheTitleAndApart) {
    const PanelCase cases[] = {
        {"successPanel", {"Next", "Restart", "Home"}},
        {"failedPanel", {"Retry", "Home"}},
        {"pausedPanel", {"Resume", "Restart", "Settings", "Home"}},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.panel);
        const UiRect frame = hudRect(c.panel);
        const UiRect title = hudRect(c.panel + "/" + c.panel + "Title");
        ASSERT_GT(frame.size.x * frame.size.y, 0);
        EXPECT_TRUE(inside(title, frame));
        std::vector<UiRect> placed;
        for (const std::string& b : c.buttons) {
            SCOPED_TRACE(b);
            const UiRect r = hudRect(c.panel + "/" + b + "Button");
            ASSERT_GT(r.size.x * r.size.y, 0) << "the table lists no place for it";
            EXPECT_TRUE(inside(r, frame));
            EXPECT_FALSE(overlap(r, title));
            for (const UiRect& other : placed) EXPECT_FALSE(overlap(r, other));
            placed.push_back(r);
        }
    }
}

// What shows together with a result panel stays off it: "TIME UP" opens with the
// failure panel and must not cover Retry; it stays under the clock.
TEST(HudLayoutTable, TimeUpSitsClearOfTheFailurePanelAndTheClock) {
    const UiRect timeUp = hudRect("MissionClock/Timeup");
    ASSERT_GT(timeUp.size.x * timeUp.size.y, 0);
    for (const char* other : {"failedPanel", "failedPanel/RetryButton", "failedPanel/HomeButton", "failedPanel/failedPanelTitle",
                              "MissionClock"}) {
        const UiRect r = hudRect(other);
        ASSERT_GT(r.size.x * r.size.y, 0) << other;
        EXPECT_FALSE(overlap(timeUp, r)) << other;
    }
    EXPECT_TRUE(inside(timeUp, {{0, 0}, {1280, 720}}));
}

}  // namespace
}  // namespace orrin::content
