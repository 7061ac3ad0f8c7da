// The sounds the shooting places in the world: the echo of a shot and the impacts.
#include <gtest/gtest.h>

#include "engine/physics/bullet_world.h"
#include "missions/gameplay_fixture.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "shooting/impact_sound.h"
#include "shooting/shot_echo.h"

namespace orrin {
namespace {

// Builds small scenes of box walls in a real physics world and checks where an echo is placed,
// when it plays and which surface an impact reports. The echo test drives the whole path: a
// one-shot on the rifle's audio source is noticed on a later step, a separate echo source appears
// at the wall, and its clip plays after the delay. The other tests call the wall search and the
// surface query directly, with no shot fired. The fixture's shot and echo clips are shared by each
// rifle it makes.
class ShotSoundsTest : public testing::GameplayFixture {
protected:
    BulletWorld world;  // after the runtime: it goes first
    AudioClipRef shot = makeClip("RifleShotLight", 1.5f), echo = makeClip("RifleEchoLight", 2.5f);
    ShotSoundsTest() { rt.setPhysics(&world); }

    // The position is the box's centre and the size its full extent, so a face lies half a size
    // away: centre x = 100.5 with width 1 puts the near face at x = 100.
    GameObject& wall(Vec3 at, Vec3 size) {
        GameObject& o = rt.createObject("Wall");
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    ShotEcho& rifle(GameObject& o) {
        o.addComponent<AudioSource>();
        ShotEcho& e = o.addComponent<ShotEcho>();
        e.shot = shot;
        e.echo = echo;
        return e;
    }
};

TEST_F(ShotSoundsTest, TheEchoComesFromTheNearestWallAfterTheReportsWayThereAndBack) {
    ShotEcho* echoOf = nullptr;
    load([&](Runtime& r) {
        wall({100.5f, 0, 0}, {1, 60, 400});  // its face 100 m to the right
        wall({0, 0, 300.5f}, {400, 60, 1});  // a farther one ahead
        echoOf = &rifle(r.createObject("Rifle"));
    });
    step();
    echoOf->getComponent<AudioSource>()->playOneShot(makeClip("BoltUp", 0.3f));  // not the shot: no echo
    step(2);
    EXPECT_EQ(echoOf->echoSource(), nullptr);
    echoOf->getComponent<AudioSource>()->playOneShot(shot);
    // Read before the next step, so the delay is counted from the frame of the shot.
    const double fired = rt.time().realtime;
    step();
    ASSERT_TRUE(echoOf->echoSource());
    const Vec3 from = echoOf->echoSource()->transform().position();
    EXPECT_NEAR(from.x, 100, 0.1f);
    // The wall runs 400 along z, so the point found may lie a few metres off the perpendicular; x
    // is held tightly because the face is flat.
    EXPECT_NEAR(from.z, 0, 6);
    const double due = fired + 2 * 100 / ShotEcho::kSpeedOfSound;
    // Stops 0.02 s short, a little over one frame at 60 steps a second, so silence is checked only
    // before the echo is due; the three steps after the loop carry time past it.
    while (rt.time().realtime < due - 0.02) {
        EXPECT_EQ(echoOf->echoSource()->oneShotsPlayed(), 0);
        step();
    }
    step(3);
    EXPECT_EQ(echoOf->echoSource()->oneShotsPlayed(), 1);
    EXPECT_EQ(echoOf->echoSource()->lastOneShot(), echo);
    EXPECT_GT(echoOf->echoSource()->spatialBlend, 0);
}

TEST_F(ShotSoundsTest, WithNoLandInReachTheEchoComesFromFarAhead) {
    ShotEcho* echoOf = nullptr;
    load([&](Runtime& r) {
        wall({0, 0, 10}, {2, 4, 2});  // a rock too near to count: the hunter's own surroundings
        echoOf = &rifle(r.createObject("Rifle"));
    });
    const ShotEcho::Wall w = echoOf->findWall({0, 0, 0}, {1, 0, 0});
    EXPECT_NEAR(w.point.x, echoOf->reach * 0.6f, 1);
    EXPECT_NEAR(w.distance, echoOf->reach * 0.6f, 1);
}

TEST_F(ShotSoundsTest, AnImpactSoundsByWhatItStruck) {
    struct Case {
        const char* what;
        Vec3 at;
        bool lakeShown;
        ImpactSound::Surface expected;
    };
    ImpactSound* probe = nullptr;
    GameObject* lake = nullptr;
    load([&](Runtime& r) {
        wall({0, 5, 0}, {2, 2, 2});  // a plank's box: its top at y = 6
        lake = &r.createObject("water");
        lake->transform().setPosition({0, -2, 0});
        GameObject& dust = r.createObject("ImpactDust");
        probe = &dust.addComponent<ImpactSound>();
        probe->waterSurface = *lake;
    });
    // The last two cases share one point, 0.5 below the lake's level of y = -2, so only the lake's
    // active state can change the answer.
    for (const Case c : {Case{"on the box", {0, 6, 0}, true, ImpactSound::Surface::Wood},
                         Case{"on open ground", {20, 0, 0}, true, ImpactSound::Surface::Ground},
                         Case{"under the lake's surface", {20, -2.5f, 0}, true, ImpactSound::Surface::Water},
                         Case{"there, with the lake hidden", {20, -2.5f, 0}, false, ImpactSound::Surface::Ground}}) {
        SCOPED_TRACE(c.what);
        lake->setActive(c.lakeShown);
        probe->transform().setPosition(c.at);
        probe->transform().setRotation(Quat::lookRotation(Vec3::up()));  // facing out of the top
        EXPECT_EQ(probe->surface(), c.expected);
    }
    probe->ground = makeClip("ImpactGround", 0.8f);
    EXPECT_EQ(probe->clipFor(ImpactSound::Surface::Rock), probe->ground);  // a missing clip falls back to ground
}

}  // namespace
}  // namespace orrin
