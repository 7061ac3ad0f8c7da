#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/animation.h"
#include "platform/runtime_fixture.h"
#include "shooting/rifle_fixture.h"
#include "state/global_scripts.h"

namespace orrin {
namespace {

class GunTest : public testing::RifleFixture {
protected:
    // Lets the rifle settle: the firing state machine and the field of view each frame.
    void settle(int frames = 120) { step(frames); }
};

TEST_F(GunTest, SliderButtonsAndZoomStepsFollowTheScopeRules) {
    loadRig(3);
    const int last = static_cast<int>(gun->ZoomFOVLists.size()) - 1;
    ASSERT_GE(last, 2);
    gun->ZoomButton();
    EXPECT_TRUE(gun->Zooming);
    EXPECT_EQ(gun->IndexZoom, 0);  // 0.15 is level 0 with the scope on
    EXPECT_TRUE(gun->reticle()->gameObject().activeSelf());
    EXPECT_FALSE(gun->simpleAim->gameObject().activeSelf());
    for (int k = 0; k < last + 3; ++k) gun->ZoomDelta(1);
    EXPECT_EQ(gun->IndexZoom, last);
    gun->ZoomToggle();  // from the last level the scope goes off at level 0
    EXPECT_FALSE(gun->Zooming);
    EXPECT_EQ(gun->IndexZoom, 0);
    gun->ZoomDelta(-1);
    EXPECT_EQ(gun->IndexZoom, 0);
    gun->ZoomButton();
    gun->mainSlider->setValue(0);  // exactly 0 turns it off
    EXPECT_FALSE(gun->Zooming);
    EXPECT_TRUE(gun->simpleAim->gameObject().activeSelf());
    EXPECT_FALSE(gun->reticle()->gameObject().activeSelf());
}

TEST_F(GunTest, TheFieldOfViewEasesToTheLevelAndSensitivityFollowsIt) {
    loadRig(3);
    gun->ZoomFOVLists = {30, 10};
    gun->ZoomButton();
    gun->ZoomDelta(1);
    settle();
    EXPECT_NEAR(view->fieldOfView, 10, 0.01f);
    EXPECT_NEAR(controller->sensitivityXMult, 0.16f, 1e-5f);
    EXPECT_TRUE(controller->Noise);
    gun->ZoomButton1();
    settle();
    EXPECT_NEAR(view->fieldOfView, gun->fovTemp, 0.01f);
    EXPECT_FLOAT_EQ(controller->sensitivityXMult, 1);
    // Without zoom levels the scope changes neither the view nor the sensitivity.
    gun->ZoomFOVLists.clear();
    const float before = gun->MouseSensitiveZoom;
    gun->ZoomButton();
    settle();
    EXPECT_NEAR(view->fieldOfView, gun->fovTemp, 0.01f);
    EXPECT_FLOAT_EQ(gun->MouseSensitiveZoom, before);
}

TEST_F(GunTest, TheReticleCyclesWithTheLevel) {
    for (int level : {0, 1, 2, 3, 4, 5, 58}) {
        GlobalScripts::CurrLevelIndex = level;
        loadRig(3);
        EXPECT_EQ(gun->reticle(), gun->crossHairOwnUse[static_cast<std::size_t>(level % 3)].get()) << level;
    }
}

TEST_F(GunTest, RifleSoundsNeverPlayBelowHalfPitch) {
    loadRig(3);
    rt.setTimeScale(0.2f);
    step();
    EXPECT_FLOAT_EQ(gun->audiosource->pitch, 0.5f);
}

// The sway by the player's speed: steady just above the rest place when standing,
// a bob of 0.1 x 0.3 when walking and 0.2 x 0.3 when running.
TEST_F(GunTest, TheRifleSwaysByThePlayersSpeed) {
    struct Case {
        float speed;  // units a second
        float lo, hi;  // vertical swing round the rest place
    };
    // The sway eases towards its target, which takes the edge off the swing.
    const Case kCases[] = {{0, 0, 0.002f}, {3, 0.006f, 0.03f}, {6, 0.012f, 0.06f}};
    float swing[3] = {};
    int n = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.speed);
        loadRig(3);
        rt.setFixedDeltaTime(0.02f);
        CharacterMotor* motor = controller->motor.get();
        testing::Scripted& walker = rt.createObject("Walker").addComponent<testing::Scripted>();
        walker.onUpdate = [&] {
            if (c.speed > 0) motor->move({c.speed * rt.deltaTime(), 0, 0});
        };
        step(240);
        float lo = 1e9f, hi = -1e9f;
        for (int k = 0; k < 240; ++k) {
            step();
            const float y = gun->transform().localPosition.y - gun->positionTemp.y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        if (c.speed == 0) {
            EXPECT_NEAR(lo, 0.015f, 0.002f);
        }
        EXPECT_GE((hi - lo) / 2, c.lo);
        EXPECT_LE((hi - lo) / 2, c.hi);
        swing[n++] = (hi - lo) / 2;
    }
    EXPECT_GT(swing[2], swing[1] * 1.3f);
}

}  // namespace
}  // namespace orrin
