// The result panels cover the hunt: the scope, its zoom slider, the crosshair and the
// last kill's score pop-up leave the screen when one opens, and the plain crosshair comes back with a restart.
#include <gtest/gtest.h>

#include <functional>

#include "missions/score_manager.h"
#include "shooting/rifle_fixture.h"

namespace orrin {
namespace {

class ResultPanelsTest : public testing::RifleFixture {};

TEST_F(ResultPanelsTest, TheScopeSliderAndCrosshairLeaveWithAResultPanel) {
    struct Case {
        const char* what;
        std::function<void(Orrin_GamePlay_UI_Handler&)> open;
        Ref<GameObject> Orrin_GamePlay_UI_Handler::*panel;
    };
    const Case kCases[] = {
        {"failure", [](Orrin_GamePlay_UI_Handler& h) { h.Level_Failed(); }, &Orrin_GamePlay_UI_Handler::failedPanel},
        {"success", [](Orrin_GamePlay_UI_Handler& h) { h.Level_Completed(); }, &Orrin_GamePlay_UI_Handler::successPanel},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        loadRig(1);
        gun->ZoomButton();
        step(2);
        Image* scope = gun->reticle();
        ASSERT_NE(scope, nullptr);
        ASSERT_TRUE(scope->gameObject().activeInHierarchy());
        ASSERT_TRUE(gun->mainSlider->gameObject().activeInHierarchy());
        // The last kill's pop-up would outlast the panel by ages of real time.
        ScoreManager& score = rt.createObject("ScoreManager").addComponent<ScoreManager>();
        score.AddScore(100, 120);
        c.open(*hud);
        step(2);
        EXPECT_TRUE((hud->*c.panel)->activeSelf());
        EXPECT_FALSE(scope->gameObject().activeSelf());
        EXPECT_FALSE(gun->mainSlider->gameObject().activeSelf());
        EXPECT_FALSE(gun->simpleAim->gameObject().activeSelf());
        EXPECT_FALSE(gun->Zooming);
        EXPECT_FALSE(score.showdistance);
        hud->OnTapRestart();
        step();
        EXPECT_TRUE(gun->simpleAim->gameObject().activeSelf());
        EXPECT_FALSE(scope->gameObject().activeSelf());
    }
}

}  // namespace
}  // namespace orrin
