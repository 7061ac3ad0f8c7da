// The bullet's probes: the zone reward of a followed shot, once per shot, and the zone
// flags by object name and by tag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/bullet_world.h"
#include "shooting/bullet_ray_hit.h"
#include "shooting/follow.h"
#include "shooting/gun.h"
#include "shooting/shooting_fixture.h"

namespace orrin {
namespace {

// A world that hands all-hits results back nearest first or farthest first: the
// order is the engine's, and neither may decide the zone.
class ReversedWorld final : public PhysicsWorld {
public:
    bool reverse = true;
    void step(float dt, std::vector<TriggerContact>& contacts) override { inner.step(dt, contacts); }
    std::optional<RayHit> sweepCapsule(Vec3 c, float r, float h, Vec3 d, float dist, unsigned mask,
                                       const GameObject* ignore) override {
        return inner.sweepCapsule(c, r, h, d, dist, mask, ignore);
    }
    void setGravity(Vec3 g) override { inner.setGravity(g); }
    Vec3 gravity() const override { return inner.gravity(); }
    void addCollider(Collider& c) override { inner.addCollider(c); }
    void removeCollider(Collider& c) override { inner.removeCollider(c); }
    void addRigidbody(Rigidbody& b) override { inner.addRigidbody(b); }
    void removeRigidbody(Rigidbody& b) override { inner.removeRigidbody(b); }

protected:
    std::optional<RayHit> castRay(Vec3 o, Vec3 d, float max, unsigned mask, bool triggers) override {
        return inner.raycast(o, d, max, mask, triggers);
    }
    std::vector<RayHit> castRayAll(Vec3 o, Vec3 d, float max, unsigned mask, bool triggers) override {
        std::vector<RayHit> hits = inner.raycastAll(o, d, max, mask, triggers);
        // The same hits come back in the opposite order, so a zone that differs between the two
        // settings was picked by its place in the list and not by distance.
        if (reverse) std::reverse(hits.begin(), hits.end());
        return hits;
    }

private:
    BulletWorld inner;
};

// Installs the wrapping world before a test body runs, so the scenes built here are probed through
// it. Call scene() before using probe: it is null until then, and each further call points it at
// the new bullet's component.
class ShotResolutionTest : public testing::ShootingFixture {
protected:
    ReversedWorld world;
    bulletRayHit* probe = nullptr;

    ShotResolutionTest() { rt.setPhysics(&world); }

    // A zone of a hit receiver 5 units ahead, a body and the terrain behind it, and a
    // bullet 0.5 short of the zone with its probes run up to the impact.
    void scene(const std::string& name, const std::string& tag) {
        loadScene(5, [&](Runtime& r) {
            auto solid = [&](const std::string& n, const std::string& t, Vec3 at, bool receiver) {
                GameObject& o = r.createObject(n);
                o.setTag(t);
                o.transform().setPosition(at);
                // This radius puts the zone's near side at z 5 - 0.3 = 4.7, 0.5 from the bullet at
                // 4.2. The body's near side is at 5.7 and the terrain's at 9 - 0.5 = 8.5, so both
                // lie behind the zone.
                o.addComponent<SphereCollider>().radius = 0.3f;
                if (receiver) o.addComponent<Hit_Normal>();
            };
            solid(name, tag, {0, 0, 5}, true);
            solid("Torso", "Body", {0, 0, 6}, true);
            GameObject& ground = r.createObject("Terrain");
            ground.transform().setPosition({0, 0, 9});
            ground.addComponent<BoxCollider>().size = {20, 20, 1};
            GameObject& b = r.createObject("Bullet");
            b.transform().setPosition({0, 0, 4.2f});
            probe = &b.addComponent<bulletRayHit>();
        });
        step();
        // Set after the step, so the tests that call a probe by hand start from these values
        // whatever the step did.
        follow::followChk = true;
        probe->firstDetecte = probe->runningDetect = true;
    }
    std::string scoreText() const { return hud->ScoreText->getComponent<Text>()->text; }
    // k is the child's position under hitText; the flag read is the marker's own, not its
    // parent's.
    bool marker(int k) const { return hud->hitText->transform().child(k)->activeSelf(); }
};

TEST_F(ShotResolutionTest, TheZoneIsTheColliderStruckWhateverOrderTheQueryReturns) {
    for (bool reverse : {false, true}) {
        // Clears the coins of the pass before, so each order has to earn its own 100.
        prefs.deleteAll();
        world.reverse = reverse;
        scene("Head", "Head");
        probe->HittingDetect();
        EXPECT_EQ(coins(), 100) << (reverse ? "farthest first" : "nearest first");
    }
    EXPECT_EQ(scoreText(), "$100");
    EXPECT_TRUE(marker(1));
    EXPECT_TRUE(hud->hitText->activeSelf());
    EXPECT_TRUE(bulletRayHit::Head_s);
    EXPECT_FALSE(bulletRayHit::Body_s);
    probe->HittingDetect();  // one reward per shot
    EXPECT_EQ(coins(), 100);
    // The banner goes after 1.5 s of real time.
    step(91);
    EXPECT_FALSE(hud->hitText->activeSelf());
    EXPECT_FALSE(marker(1));
}

TEST_F(ShotResolutionTest, RewardsGoByTagAndFlagsByNameOrTagAndEveryMarkerGoesWithTheBanner) {
    struct Case {
        const char* name;
        const char* tag;
        int coins;
        const char* text;
        int marker;
        bool* flag;  // set by this zone, or null
    };
    const Case kCases[] = {
        {"Brain Prefeb", "Brain", 200, "$200", 2, &bulletRayHit::brain_s},
        {"Skull", "Brain", 200, "$200", 2, nullptr},
        {"Heart", "Heart", 150, "$150", 3, &bulletRayHit::Heart_s},
        {"LungAnim", "Lungs", 150, "$150", 4, &bulletRayHit::lung_s},
        {"Flank", "Body", 50, "$50", 0, &bulletRayHit::Body_s},
        {"Heart", "Untagged", 0, "", -1, &bulletRayHit::Heart_s},
    };
    bool* const flags[] = {&bulletRayHit::brain_s, &bulletRayHit::Heart_s, &bulletRayHit::lung_s, &bulletRayHit::Head_s,
                           &bulletRayHit::Body_s};
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.name << " / " << c.tag);
        prefs.deleteAll();
        scene(c.name, c.tag);
        probe->HittingDetect();
        EXPECT_EQ(coins(), c.coins);
        if (c.marker >= 0) {
            EXPECT_EQ(scoreText(), c.text);
            EXPECT_TRUE(marker(c.marker));
        }
        for (bool* f : flags) EXPECT_EQ(*f, f == c.flag);
        // The banner's hide step takes every zone's marker with it, so none shows on
        // a later banner of the level.
        step(91);
        EXPECT_FALSE(hud->hitText->activeSelf());
        for (int k = 0; k < 5; ++k) EXPECT_FALSE(marker(k)) << "marker " << k;
    }
}

TEST_F(ShotResolutionTest, AShotThatIsNotFollowedPaysNoZoneAndSetsNoFlag) {
    scene("Head", "Head");
    follow::followChk = false;
    // Physics steps run the probes, so the wait below proves something only if such steps fall
    // within it.
    rt.setFixedDeltaTime(1.0f / 60);
    step(5);
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(bulletRayHit::Head_s);
    // Followed, the physics steps run the probes by themselves.
    follow::followChk = true;
    step(2);
    EXPECT_EQ(coins(), 100);
}

TEST_F(ShotResolutionTest, AnObstacleBeforeTheAnimalLetsTheCameraGo) {
    scene("Head", "Head");
    probe->firstDetecte = true;
    // Takes the shot back to the stage where the first probe is done and the running one is not.
    probe->runningDetect = false;
    GameObject& rock = rt.createObject("Rock");
    // The rock's near side is at 4.6 - 0.1 = 4.5, between the bullet at 4.2 and the zone at 4.7.
    // It gets no hit receiver, which is what sets it apart from the animal.
    rock.transform().setPosition({0, 0, 4.6f});
    rock.addComponent<SphereCollider>().radius = 0.1f;
    step();
    probe->RunningDetected();
    EXPECT_TRUE(Gun::camDetachChk);
    EXPECT_FALSE(follow::followChk);
}

}  // namespace
}  // namespace orrin
