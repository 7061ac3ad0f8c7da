/*
 * Follows the rifle through its firing states: ready, cooling down, working the bolt and
 * reloading. Each test aims at the empty sky, fires or reloads, lets game time pass and then reads
 * the state, the cartridge counts and the number of bullets and shells in the scene. The waits are
 * chosen to fall between the moments at which the rifle changes state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "shooting/rifle_fixture.h"

namespace orrin {
namespace {

class FiringTest : public testing::RifleFixture {
protected:
    void loadSky() {
        loadRig(5);
        controller->LookAt(0, 60);  // nothing to strike: bullets fly out their life
        stepUntil(0.3);  // a first shot waits out the fire rate too
    }
    // Counts bullets still in the scene, not shots fired, so a test's waits must stay shorter than
    // a bullet's life.
    int bullets() const {
        int n = 0;
        for (GameObject* o : rt.allObjects())
            if (o->getComponent<BulletFlight>()) ++n;
        return n;
    }
    int shells() const {
        int n = 0;
        for (GameObject* o : rt.allObjects())
            if (o->name() == "Shell") ++n;
        return n;
    }
    void runFor(double seconds) { stepUntil(rt.time().time + seconds); }
};

// Counted from the shot, the checks fall at about 0.87 s (bolt started at 0.8), 1.27 s (case
// thrown at 1.15) and 1.87 s (ready from 1.7).
TEST_F(FiringTest, ABoltActionShotCoolsDownWorksTheBoltAndThrowsTheCase) {
    loadSky();
    gun->Shoot();
    EXPECT_EQ(bullets(), 1);
    EXPECT_EQ(gun->gunState, GunState::CoolingDown);
    EXPECT_EQ(gun->AmmoIn, 0);
    step();
    gun->Shoot();  // within 0.2 s
    runFor(0.4);
    gun->Shoot();  // cooling down
    EXPECT_EQ(bullets(), 1);
    runFor(0.45);  // 0.8 s after the shot: the bolt is worked
    EXPECT_EQ(gun->gunState, GunState::WorkingBolt);
    EXPECT_EQ(gun->Clip, 29);
    gun->Shoot();  // nothing while the bolt is worked
    EXPECT_EQ(bullets(), 1);
    EXPECT_EQ(shells(), 0);
    runFor(0.4);  // past 0.35 of the 1 s bolt clip
    EXPECT_EQ(shells(), 1);
    EXPECT_EQ(gun->gunState, GunState::WorkingBolt);
    runFor(0.6);  // past 0.9
    EXPECT_EQ(gun->gunState, GunState::Ready);
    EXPECT_EQ(gun->AmmoIn, 1);
    gun->Shoot();
    EXPECT_EQ(bullets(), 2);
}

TEST_F(FiringTest, ASelfLoadingRifleThrowsTheCaseAtTheShotAndNeedsNoBolt) {
    loadSky();
    gun->SemiAuto = true;
    gun->Shoot();
    EXPECT_EQ(shells(), 1);
    EXPECT_EQ(gun->gunState, GunState::Ready);
    EXPECT_EQ(gun->AmmoIn, 1);
    EXPECT_EQ(gun->Clip, 29);
    // Longer than the 0.2 s between shots, which still applies without a bolt.
    runFor(0.25);
    gun->Shoot();
    EXPECT_EQ(bullets(), 2);
}

TEST_F(FiringTest, ReloadOnlyFromReadyAndFillsByTheReserve) {
    struct Case {
        bool infinity;
        int reserve;
        int clip, left;
    };
    // Unlimited ammunition fills 30 and leaves the reserve at 90; a reserve of 20 gives all it
    // has; 45 gives 30 and keeps 15. The clip then reads one less, as a cartridge moves into the
    // chamber.
    const Case kCases[] = {{true, 90, 30, 90}, {false, 20, 20, 0}, {false, 45, 30, 15}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.reserve);
        loadSky();
        gun->InfinityAmmo = c.infinity;
        gun->AmmoPack = c.reserve;
        gun->Shoot();
        gun->Reload();  // not ready: nothing
        EXPECT_EQ(gun->gunState, GunState::CoolingDown);
        // Cooling down and the bolt take about 1.7 s together, so the rifle is ready again by now.
        runFor(2.2);
        ASSERT_EQ(gun->gunState, GunState::Ready);
        gun->Reload();  // throws the magazine's cartridges and the chambered one away
        EXPECT_EQ(gun->Clip, 0);
        EXPECT_EQ(gun->AmmoIn, 0);
        step();
        EXPECT_EQ(gun->gunState, GunState::Reloading);
        EXPECT_FALSE(gun->Zooming);
        runFor(1.7);  // past 0.8 of the 2 s clip
        EXPECT_EQ(gun->Clip, c.clip - 1) << "one went into the chamber";
        EXPECT_EQ(gun->AmmoPack, c.left);
    }
}

TEST_F(FiringTest, AReloadThatEndsEmptyPlaysNoEndSound) {
    loadSky();
    // A clip that holds nothing makes the reload finish with no cartridges.
    gun->ClipSize = 0;
    gun->Reload();
    runFor(2);
    const AudioClipRef last = gun->audiosource->lastOneShot();
    EXPECT_NE(last, gun->SoundReloadEnd);
    EXPECT_EQ(gun->Clip, 0);
}

TEST_F(FiringTest, ScatterStaysWithinTheSpread) {
    loadSky();
    const Vec3 forward = view->transform().forward();
    gun->BulletNum = 1;
    gun->Shoot();
    for (GameObject* o : rt.allObjects()) {
        if (o->getComponent<BulletFlight>()) {
            EXPECT_LT(Vec3::angle(o->transform().forward(), forward), 1e-3f);
        }
    }
    loadSky();
    controller->LookAt(0, 0);  // along +z: the scatter's thousandths read straight off x and y
    gun->Spread = 2;
    gun->BulletNum = 300;
    gun->Shoot();
    std::set<int> seen;
    for (GameObject* o : rt.allObjects()) {
        if (!o->getComponent<BulletFlight>()) continue;
        const Vec3 d = o->transform().forward();
        // Dividing by z undoes the scaling of the direction to unit length, which leaves the
        // sideways offset in thousandths.
        for (float v : {d.x / d.z * 1000, d.y / d.z * 1000}) seen.insert(static_cast<int>(std::lround(v)));
    }
    // A spread of 2 draws whole steps from -2 up to but not including 2. With 300 bullets and two
    // axes there are 600 draws, so all four values turn up.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
}

}  // namespace
}  // namespace orrin
