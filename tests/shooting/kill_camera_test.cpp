#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "missions/orrin_levels_controller.h"
#include "platform/render.h"
#include "shooting/cam_ray.h"
#include "shooting/rifle_fixture.h"

namespace orrin {
namespace {

class KillCameraTest : public testing::RifleFixture {
protected:
    GameObject* bulletNow() const { return gun->bullet.get(); }

    // Fires at the deer's head with the kill camera allowed and the level one kill short,
    // then steps frames of `frame` seconds until the bullet is gone; returns the time
    // scales seen, one entry per change.
    std::vector<float> killShot(GameObject& animal, double frame) {
        allowKillCamera();
        stepUntil(0.3, frame);  // past the fire rate
        aimAt(zoneCentre(part(animal, "DeerBody/Neck/Head")));
        // The crosshair takes its colour while frames run, so the new aim must be stepped before
        // green can be read or a followed shot fired.
        step(2, frame);
        EXPECT_EQ(gun->simpleAim->color, Color::green());
        gun->Shoot();
        // Read before the first step, so that a scale set by Shoot itself is in the list.
        std::vector<float> scales{rt.timeScale()};
        // At a scale of 0.004 a frame of 1/120 s moves game time by only about 0.00003 s, so a
        // flight can take very many frames. The cap just stops a bullet that never ends from
        // hanging the test.
        for (int k = 0; k < 200000 && gun->bulletInFlight(); ++k) {
            step(1, frame);
            if (rt.timeScale() != scales.back()) scales.push_back(rt.timeScale());
        }
        step(2, frame);
        if (rt.timeScale() != scales.back()) scales.push_back(rt.timeScale());
        return scales;
    }
    // True if the wanted scales occur in this order, with others allowed between them: {1, 0.01,
    // 0.02, 0.004} contains {0.01, 0.004} but not {0.004, 0.01}.
    static bool inOrder(const std::vector<float>& seen, std::vector<float> wanted) {
        std::size_t next = 0;
        for (float s : seen)
            if (next < wanted.size() && std::abs(s - wanted[next]) < 1e-6f) ++next;
        return next == wanted.size();
    }
    void expectViewBack() {
        EXPECT_TRUE(gun->NormalCamera->enabled());
        EXPECT_FALSE(gun->followCam->enabled());
        EXPECT_FALSE(follow::followChk);
        EXPECT_FLOAT_EQ(rt.timeScale(), 1);
        // A physics step left at its slow-motion length would outlast the return of the time
        // scale, so it is checked separately.
        EXPECT_FLOAT_EQ(rt.time().fixedDeltaTime, TimeManager::kNormalFixedStep);
        EXPECT_TRUE(gun->simpleAim->gameObject().activeSelf());
    }
};

TEST_F(KillCameraTest, TheLastKillIsFollowedInSlowMotionAndTheViewComesBack) {
    for (double frame : {1.0 / 30, 1.0 / 120}) {
        SCOPED_TRACE(frame);
        // With a quota of one, the first kill is also the last, which the kill camera requires.
        loadRig(1);
        GameObject& animal = deer(60);
        // The total is compared with 300, so the first round's coins must not carry over into the
        // second.
        prefs.setInt("Coins", 0);
        const std::vector<float> scales = killShot(animal, frame);
        EXPECT_TRUE(inOrder(scales, {0.01f, 0.004f, 0.03f, 1})) << ::testing::PrintToString(scales);
        EXPECT_EQ(DamageManager::KilledAnimal, 1);
        EXPECT_EQ(coins(), 300) << "the kill and the head";
        EXPECT_TRUE(bulletRayHit::Head_s);
        expectViewBack();
        stepUntil(rt.time().time + 3.1, frame);
        EXPECT_EQ(hud->result(), Orrin_GamePlay_UI_Handler::Result::Success);
    }
}

// The kill camera takes only the shot that may end the level: the last animal, struck
// in the zone under the crosshair, dies of it. Any other bullet flies at the player's
// own pace in the player's own view, even as it passes or strikes an animal.
TEST_F(KillCameraTest, OnlyAShotThatWouldKillIsFollowedAndNoOtherSlowsTime) {
    struct Case {
        const char* what;
        const char* zone;
        int hp;
        bool setting;  // the player's "Kill camera"
        bool followed;
        int coins;  // the zone's reward, and the kill's
        int kills;
    };
    const Case kCases[] = {
        {"head kills", "DeerBody/Neck/Head", 100, true, true, 300, 1},
        {"body leaves it standing", "DeerBody", 100, true, false, 50, 0},
        {"body finishes a wounded one", "DeerBody", 40, true, true, 250, 1},
        {"the setting is off", "DeerBody/Neck/Head", 100, false, false, 300, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        prefs.deleteAll();
        loadRig(1);
        if (!c.setting) prefs.setInt("settings.killCamera", 0);
        GameObject& animal = deer(60);
        animal.getComponent<DamageManager>()->hp = c.hp;
        allowKillCamera();
        stepUntil(0.3);
        aimAt(zoneCentre(part(animal, c.zone)));
        step(2);
        ASSERT_EQ(gun->simpleAim->color, Color::green());
        gun->Shoot();
        step();
        EXPECT_EQ(!gun->NormalCamera->enabled(), c.followed) << "the view leaves the scope";
        float slowest = rt.timeScale();
        for (int k = 0; k < 200000 && gun->bulletInFlight(); ++k) {
            step();
            slowest = std::min(slowest, rt.timeScale());
        }
        step(2);
        if (c.followed) EXPECT_LT(slowest, 0.02f);
        else EXPECT_FLOAT_EQ(slowest, 1) << "no slow motion without the follow view";
        EXPECT_EQ(coins(), c.coins);
        EXPECT_EQ(DamageManager::KilledAnimal, c.kills);
        expectViewBack();
    }
}

// A click, Space or Enter ends a running kill camera at once: the bullet lands in that
// frame with the same reward, kill and outcome, and the view comes back.
TEST_F(KillCameraTest, AClickSpaceOrEnterSkipsToTheEndWithTheSameOutcome) {
    struct Case {
        const char* key;
        int framesBefore;  // frames of the kill camera before the key
    };
    for (const Case& c : {Case{"Mouse0", 1}, Case{"Space", 3}, Case{"Return", 40}, Case{"Mouse0", 0}}) {
        SCOPED_TRACE(::testing::Message() << c.key << " after " << c.framesBefore << " frames");
        prefs.deleteAll();
        loadRig(1);
        GameObject& animal = deer(60);
        allowKillCamera();
        stepUntil(0.3);
        aimAt(zoneCentre(part(animal, "DeerBody/Neck/Head")));
        step(2);
        if (c.framesBefore == 0) {
            gun->Shoot();
        } else {
            // Fired by the click: that press is not a skip.
            rt.input().queuePress("Mouse0");
            step();
            rt.input().queueRelease("Mouse0");
            step(c.framesBefore);
        }
        ASSERT_TRUE(gun->killCameraRunning());
        ASSERT_FALSE(gun->NormalCamera->enabled());
        const double pressedAt = rt.time().realtime;
        rt.input().queuePress(c.key);
        step();
        EXPECT_FALSE(gun->bulletInFlight()) << "the bullet landed in the frame of the key";
        EXPECT_EQ(DamageManager::KilledAnimal, 1);
        EXPECT_EQ(coins(), 300) << "the kill and the head";
        EXPECT_TRUE(bulletRayHit::Head_s);
        step(2);
        expectViewBack();
        EXPECT_LT(rt.time().realtime - pressedAt, 0.1);
        stepUntil(rt.time().time + 3.1);
        EXPECT_EQ(hud->result(), Orrin_GamePlay_UI_Handler::Result::Success);
    }
}

TEST_F(KillCameraTest, DuringTheThermalViewTheFollowCameraIsColouredAndTheAnimalCameraGoesOff) {
    loadRig(1);
    GameObject& animal = deer(60);
    Camera* animalCamera = rt.find("AnimalCamera")->getComponent<Camera>();
    // The rig creates this camera switched off; it is turned on here so that its going off can be
    // seen.
    animalCamera->setEnabled(true);
    Orrin_LevelsController::instance(rt).isInfrared = true;
    allowKillCamera();
    stepUntil(0.3);
    aimAt(zoneCentre(part(animal, "DeerBody/Neck/Head")));
    step(2);
    gun->Shoot();
    EXPECT_TRUE(gun->followCam->getComponent<ColorFilter>()->enabled());
    EXPECT_FALSE(animalCamera->enabled());
}

TEST_F(KillCameraTest, ABulletThatStrikesNothingEndsAtItsLifeAndHandsTheViewBack) {
    loadRig(1);
    GameObject& animal = deer(60);
    allowKillCamera();
    stepUntil(0.3);
    aimAt(zoneCentre(part(animal, "DeerBody/Neck/Head")));
    step(2);
    gun->Shoot();
    step();
    // Without this the final check would prove nothing, since a view that was never taken away
    // also counts as back.
    ASSERT_FALSE(gun->NormalCamera->enabled()) << "the kill camera took the shot";
    animal.setActive(false);  // gone before the bullet arrives
    // Twice the cap of the other flights, because this bullet flies out its whole life instead of
    // 60 units.
    for (int k = 0; k < 400000 && gun->bulletInFlight(); ++k) step();
    EXPECT_FALSE(gun->bulletInFlight());
    step(2);
    expectViewBack();
    EXPECT_EQ(DamageManager::KilledAnimal, 0);
}

TEST_F(KillCameraTest, ASecondShotDuringTheKillCameraNeitherFliesNorPays) {
    loadRig(1);
    GameObject& animal = deer(60);
    // A self-loading rifle is ready again at once, and a fire rate of 0 removes the wait, so only
    // the running kill camera is left to refuse the second shot.
    gun->SemiAuto = true;
    gun->FireRate = 0;
    allowKillCamera();
    stepUntil(0.3);
    aimAt(zoneCentre(part(animal, "DeerBody/Neck/Head")));
    step(2);
    gun->Shoot();
    GameObject* first = bulletNow();
    ASSERT_NE(first, nullptr);
    step(3);
    ASSERT_FALSE(gun->NormalCamera->enabled());
    gun->Shoot();
    EXPECT_EQ(bulletNow(), first) << "the followed bullet stays the one in flight";
    for (int k = 0; k < 200000 && gun->bulletInFlight(); ++k) step();
    step(2);
    // Counts every bullet in the scene, since bulletInFlight() speaks only for the gun's own and a
    // stray second one would go unnoticed.
    int flights = 0;
    for (GameObject* o : rt.allObjects()) flights += o->getComponent<BulletFlight>() ? 1 : 0;
    EXPECT_EQ(flights, 0);
    EXPECT_EQ(DamageManager::KilledAnimal, 1);
    EXPECT_EQ(coins(), 300);
    expectViewBack();
}

TEST_F(KillCameraTest, TheBulletDropsAndNeverPassesAColliderAtAnyFrameLengthOrTimeScale) {
    for (double frame : {1.0 / 30, 1.0 / 60, 1.0 / 120}) {
        for (float scale : {1.0f, 0.01f}) {
            SCOPED_TRACE(::testing::Message() << frame << " s frames at " << scale);
            loadRig(5, [](Runtime& r) {
                GameObject& wall = r.createObject("Wall");
                wall.transform().setPosition({0, 0, 300});
                // The wall is 0.02 thick with its near face at 299.99. At full speed a 1/30 s
                // frame carries the bullet 800 / 30, about 26.7 units, so testing its position
                // once a frame would step over the wall.
                wall.addComponent<BoxCollider>().size = {50, 50, 0.02f};
            });
            controller->LookAt(0, 0);
            stepUntil(0.3, frame);
            // Set only after the wait above, which at 0.01 would take a hundred times as many
            // frames.
            rt.setTimeScale(scale);
            gun->Shoot();
            Vec3 last, from;
            for (int k = 0; k < 100000 && gun->bulletInFlight(); ++k) {
                // Sampled before the step, because the bullet is gone after the one in which it
                // strikes; the last sample is therefore up to a frame short of the wall.
                last = gun->bullet->transform().position();
                from = gun->bullet->getComponent<BulletFlight>()->shotPoint();
                step(1, frame);
            }
            EXPECT_LE(last.z, 300.0f);
            EXPECT_GT(last.z, 300.0f - static_cast<float>(frame * scale) * 800 - 17) << "struck the wall, not before";
            // 300 units at 800 a second: 0.375 s, a fall of half g t squared, less what
            // the zeroing at 200 units raised it.
            const float drop = 0.5f * 9.81f * 0.375f * 0.375f - 300 * (0.5f * 9.81f * 200 / (800.0f * 800.0f));
            // The fall of about 0.690 less the 0.460 raised by the zeroing leaves about 0.230.
            EXPECT_GT(drop, 0.2f) << "visible at 300 units";
            EXPECT_NEAR(from.y - last.y, drop, 0.06f);
        }
    }
}

// At full speed a bullet that stopped short of a collider strikes it on the next step,
// whatever distance the cast rounds the gap to: none hangs in front of its target
// until the end of its life.
TEST_F(KillCameraTest, ABulletAtFullSpeedStrikesWhatItStoppedShortOf) {
    int hung = 0, fired = 0;
    for (int k = 0; k < 24; ++k) {
        const float distance = 150 + 7.31f * static_cast<float>(k);
        loadRig(5, [distance](Runtime& r) {
            GameObject& wall = r.createObject("Wall");
            wall.transform().setPosition({0, 0, distance});
            wall.addComponent<BoxCollider>().size = {60, 60, 0.5f};
        });
        controller->LookAt(0, 0);
        stepUntil(0.3);
        gun->Shoot();
        ++fired;
        const double shotAt = rt.time().time;
        while (gun->bulletInFlight() && rt.time().time < shotAt + 4) step();
        // Flight time at 800 a second, the start and a few steps.
        if (rt.time().time - shotAt > distance / 800 + 0.2) ++hung;
    }
    EXPECT_EQ(hung, 0) << "of " << fired << " bullets";
}

TEST_F(KillCameraTest, APauseAndTheResultPanelsKeepTheirTimeScale) {
    loadRig(3);
    hud->OnTapPause();
    // Long enough to show any per-frame code that pulls the scale back towards 1.
    step(120);
    EXPECT_FLOAT_EQ(rt.timeScale(), 0.001f);
    hud->OnTapResume();
    step();
    EXPECT_FLOAT_EQ(rt.timeScale(), 1);
    hud->Level_Failed();
    step(120);
    EXPECT_FLOAT_EQ(rt.timeScale(), 0.0001f);
    rt.setTimeScale(0.0000001f);  // the briefing's freeze
    step(120);
    EXPECT_FLOAT_EQ(rt.timeScale(), 0.0000001f);
}

TEST_F(KillCameraTest, TheAimProbeGoesRedOffTheAnimalIntoTheSky) {
    loadRig(3);
    GameObject& animal = deer(40);
    step();
    aimAt(zoneCentre(part(animal, "DeerBody/Neck/Head")));
    step(2);
    EXPECT_EQ(gun->simpleAim->color, Color::green());
    const camRAy* probe = rt.findObjectOfType<camRAy>();
    EXPECT_TRUE(probe->BodyDetectiontext->gameObject().activeSelf());
    EXPECT_EQ(probe->BodyDetectiontext->text, "HEAD");
    EXPECT_EQ(probe->showDistance->text.back(), 'M');
    // Pitched 60 degrees up, the probe meets neither the deer nor the ground, so everything it
    // showed for the head must go off again.
    controller->LookAt(0, 60);
    step(2);
    EXPECT_EQ(gun->simpleAim->color, Color::red());
    EXPECT_FALSE(probe->BodyDetectiontext->gameObject().activeSelf());
    EXPECT_FALSE(probe->showDistance->gameObject().activeSelf());
    EXPECT_FALSE(animal.getComponent<Outline>()->enabled());
    // A shot at the sky is not followed.
    allowKillCamera();
    stepUntil(0.3);
    gun->Shoot();
    EXPECT_FALSE(follow::followChk);
    EXPECT_TRUE(gun->NormalCamera->enabled());
}

TEST_F(KillCameraTest, HomeDuringAFlightLeavesNothingForTheNextLevel) {
    loadRig(2);
    GameObject& animal = deer(60);
    step();
    aimAt(zoneCentre(part(animal, "DeerBody/Neck/Head")));
    step(2);
    stepUntil(0.3);
    // Both flags are static and outlive the scene; they are set by hand to stand for a flight cut
    // off at its worst moment.
    follow::followChk = true;
    bulletRayHit::Bullet_hitted = true;
    gun->Shoot();
    // Two frames of 1/60 s take the bullet about 27 of the 60 units to the deer, so it is still in
    // the air.
    step(2);
    ASSERT_TRUE(gun->bulletInFlight());
    hud->OnTapHome();  // the scene goes with the bullet in the air
    loadRig(2);        // the next level
    EXPECT_FALSE(bulletRayHit::Bullet_hitted);
    EXPECT_FALSE(follow::followChk);
    GameObject& next = deer(60);
    step();
    aimAt(zoneCentre(part(next, "DeerBody/Neck/Head")));
    step(2);
    stepUntil(0.3);
    gun->Shoot();
    // One kill of a quota of two doesn't end the level, so this shot is not followed and a much
    // smaller cap is enough.
    for (int k = 0; k < 10000 && gun->bulletInFlight(); ++k) step();
    EXPECT_EQ(coins(), 300) << "the head pays 100 again, and the kill 200";
}

}  // namespace
}  // namespace orrin
