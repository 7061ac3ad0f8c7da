// The kits the shooting leans on: tweens, the first-person weapon handler, and the
// slow-motion permission and thermal camera built on them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/fps_controller.h"
#include "platform/tween.h"
#include "shooting/enimation_on_off.h"
#include "shooting/shooting_fixture.h"
#include "shooting/thermal_cam_view.h"

namespace orrin {
namespace {

// Checks easing curves, tweens, weapon controls, view turning, the slow-motion permission and the
// thermal camera. Apart from the easing test, each loads a scene, steps frames and then reads
// public fields or the stored values in `prefs`. Order counts: input is queued before the step
// that should react to it, and a destroyed object needs frames before its removal shows in the
// store.
TEST(Easing, CurvesStartAndEndInPlaceAndTheBackCurvesOvershoot) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InBack, Ease::OutBack, Ease::InOutBack}) {
        EXPECT_NEAR(ease(e, 0), 0, 1e-5f);
        EXPECT_NEAR(ease(e, 1), 1, 1e-5f);
    }
    // The curve dips below 0 near its start and passes 1 near its end, so users of a back curve
    // must accept values outside 0 to 1.
    EXPECT_LT(ease(Ease::InOutBack, 0.1f), 0);
    EXPECT_GT(ease(Ease::InOutBack, 0.9f), 1);
    EXPECT_NEAR(ease(Ease::InOutBack, 0.5f), 0.5f, 1e-5f);
}

class KitsTest : public testing::ShootingFixture {};

TEST_F(KitsTest, ATweenWaitsItsDelayMovesAndCallsBackInGameOrRealTime) {
    loadScene(1);
    GameObject& a = rt.createObject("A");
    GameObject& b = rt.createObject("B");
    int done = 0;
    tweenLocalPosition(a, {0, 10, 0}, 1, {.delay = 0.5f, .ease = Ease::Linear, .onComplete = [&] { ++done; }});
    tweenLocalPosition(b, {0, 10, 0}, 1, {.realtime = true});
    // Set after both tweens exist, so a running tween has to follow the change: a slows to half
    // speed, b keeps real time.
    rt.setTimeScale(0.5f);
    step(30);  // 0.5 s real, 0.25 s game: a still waits
    EXPECT_FLOAT_EQ(a.transform().localPosition.y, 0);
    EXPECT_NEAR(b.transform().localPosition.y, 5, 0.3f);
    step(120);
    EXPECT_NEAR(a.transform().localPosition.y, 7.5f, 0.3f);  // 1.25 s game: 0.75 s past the delay
    EXPECT_FLOAT_EQ(b.transform().localPosition.y, 10);
    // Now 210 frames, 3.5 s real and 1.75 s game, have passed. a needed 1.5 s, delay included, so
    // frames also run after its end and `done` must still be 1.
    step(60);
    EXPECT_FLOAT_EQ(a.transform().localPosition.y, 10);
    EXPECT_EQ(done, 1);
}

// Stands in for a real weapon and counts what the handler passes on. Zoom adds up signed steps, so
// opposite inputs cancel.
class Weapon : public Component, public WeaponTarget {
public:
    int shots = 0, scopes = 0, reloads = 0, zoom = 0;
    void Shoot() override { ++shots; }
    void Scope() override { ++scopes; }
    void ZoomToggle() override {}
    void Reload() override { ++reloads; }
    void ZoomDelta(int plus) override { zoom += plus; }
    void OffsetAdjust(Vec2) override {}
    void SetActive(bool) override {}
};

TEST_F(KitsTest, TheWeaponHandlerPassesTheControlsOnExceptWhileTheWorldIsHeldStill) {
    Weapon* weapon = nullptr;
    loadScene(1, [&](Runtime& r) {
        GameObject& player = r.createObject("Player");
        weapon = &player.addComponent<Weapon>();
        player.addComponent<FPSWeaponHandler>().weapon = *weapon;
    });
    // Press and release fall on separate frames, so that a second press of the same key, as with Q
    // below, counts as a new one.
    const auto press = [&](const char* key) {
        rt.input().queuePress(key);
        step();
        rt.input().queueRelease(key);
        step();
    };
    press("Mouse0");
    press("Mouse1");
    press("R");
    press("E");
    press("Q");
    press("Q");
    rt.input().addScroll(1);
    step();
    EXPECT_EQ(weapon->shots, 1);
    EXPECT_EQ(weapon->scopes, 1);
    EXPECT_EQ(weapon->reloads, 1);
    // One E and one scroll step have to balance the two Q presses.
    EXPECT_EQ(weapon->zoom, 0);
    // The scale is tiny but not 0, so a handler testing for exactly zero would let the next shot
    // through.
    rt.setTimeScale(0.001f);  // paused
    press("Mouse0");
    EXPECT_EQ(weapon->shots, 1);
}

TEST_F(KitsTest, LookTurnsTheViewBySensitivityAndClampsThePitch) {
    FPSController* c = nullptr;
    loadScene(1, [&](Runtime& r) {
        GameObject& player = r.createObject("Player");
        c = &player.addComponent<FPSController>();
        c->view = r.createObject("View", &player);
    });
    step();
    c->sensitivityXMult = 0.5f;
    rt.input().addLook({100, 0});
    step();
    EXPECT_NEAR(c->yaw(), 100 * c->lookDegreesPerPixel * 0.5f, 1e-4f);
    EXPECT_NEAR(c->rotationDif.y, 6, 1e-4f);
    // A pitch of 200 lies past the limit and must come back as exactly maxPitch.
    c->LookAt(0, 200);
    EXPECT_FLOAT_EQ(c->pitch(), c->maxPitch);
}

TEST_F(KitsTest, AQuotaOfOneAllowsTheKillCameraThreeSecondsIn) {
    loadScene(1, [](Runtime& r) { r.createObject("Permission").addComponent<enimationOnOff>(); });
    // 2.9 and 3.1 bracket the three seconds, so the test does not hang on the exact frame.
    stepUntil(2.9);
    EXPECT_EQ(prefs.getInt("SlowMo"), 0);
    stepUntil(3.1);
    EXPECT_EQ(prefs.getInt("SlowMo"), 1);
    EXPECT_TRUE(enimationOnOff::enem->slow);
}

TEST_F(KitsTest, TwoRemovalsOfAQuotaOfThreeAllowTheKillCamera) {
    loadScene(3, [](Runtime& r) {
        r.createObject("Permission").addComponent<enimationOnOff>();
        for (const char* n : {"A", "B", "C"}) r.createObject(n).addComponent<destroyyyy>();
    });
    // The three seconds pass first, leaving the removals as the only thing that changes the
    // result. One of three is not enough; the second, one short of the quota, is.
    stepUntil(3.1);
    rt.destroy(*rt.find("A"));
    step(2);
    EXPECT_EQ(prefs.getInt("SlowMo"), 0);
    rt.destroy(*rt.find("B"));
    step(2);
    EXPECT_EQ(prefs.getInt("SlowMo"), 1);
}

TEST_F(KitsTest, ARemovalCountAtTheLargestStoredNumberStaysThere) {
    loadScene(3, [](Runtime& r) { r.createObject("A").addComponent<destroyyyy>(); });
    // Adding one to the largest int would overflow, which is undefined for signed numbers, so the
    // count must stop here. It is stored after the load, just before the removal that would raise
    // it.
    prefs.setInt("anima", std::numeric_limits<int>::max());  // a damaged store
    rt.destroy(*rt.find("A"));
    step(2);
    EXPECT_EQ(prefs.getInt("anima"), std::numeric_limits<int>::max());
}

TEST_F(KitsTest, TheThermalCameraKeepsTheScopesFieldOfView) {
    Camera* scope = nullptr;
    Camera* thermal = nullptr;
    loadScene(1, [&](Runtime& r) {
        scope = &r.createObject("FPSCamera").addComponent<Camera>();
        GameObject& o = r.createObject("AnimalCamera");
        thermal = &o.addComponent<Camera>();
        o.addComponent<ThermalCamView>().NormalCam = *scope;
    });
    // Changed once the scene is built, so the thermal camera must take the value over while frames
    // run, not when it is created.
    scope->fieldOfView = 10;
    step();
    EXPECT_FLOAT_EQ(thermal->fieldOfView, 10);
}

}  // namespace
}  // namespace orrin
