// The small scene behaviours of the hunting grounds: the tutorial animal, keyword
// triggers, dead bodies, objects kept on the terrain, a camera circling a point.
#include <gtest/gtest.h>

#include "animals/align_waypoint.h"
#include "animals/animal_fixture.h"
#include "animals/camera_rotate.h"
#include "animals/destroy_object.h"
#include "animals/triggerscript.h"
#include "animals/tutorial_animal.h"
#include "state/global_scripts.h"

namespace orrin {
namespace {

// Builds a scene with one player, two items, fifteen inactive showcases and the tutorial component
// wired to them. The raw pointers belong to the runtime's scene, so they are valid only until the
// next loadTutorial call.
class TutorialAnimalTest : public testing::AnimalFixture {
protected:
    TutorialAnimal* tutorial = nullptr;
    GameObject* thePlayer = nullptr;
    std::vector<GameObject*> items, showcases;
    // The level index is a static and is set before the scene loads, so the component already
    // finds it in its first frame. A test may call this repeatedly, so both lists are emptied
    // first; otherwise they would keep pointers from the previous scene.
    void loadTutorial(int level) {
        GlobalScripts::CurrLevelIndex = level;
        items.clear();
        showcases.clear();
        load([&](Runtime& r) {
            thePlayer = &player(r, {});
            for (int k = 0; k < 2; ++k) items.push_back(&r.createObject("Item" + std::to_string(k)));
            for (int k = 0; k < 15; ++k) {
                showcases.push_back(&r.createObject("Showcase" + std::to_string(k)));
                // Starting inactive makes the later count meaningful: an active showcase can only
                // have been switched on after loading.
                showcases.back()->setActive(false);
            }
            tutorial = &r.createObject("TutorialAnimal").addComponent<TutorialAnimal>();
            tutorial->Player = thePlayer;
            for (GameObject* i : items) tutorial->Items.emplace_back(i);
            for (GameObject* a : showcases) tutorial->Animals.emplace_back(a);
        });
    }
    // Adds each bool as 0 or 1. Together with the check on the expected index, a count of 1 proves
    // that no second animal is showing.
    int activeShowcases() const {
        int n = 0;
        for (GameObject* a : showcases) n += a->activeSelf();
        return n;
    }
};

// Levels 0 and 14 are the two ends of the fifteen-entry list and 7 its middle, so an index off by
// one would show up. The level number is used directly as the index into the showcases.
TEST_F(TutorialAnimalTest, ShowsTheLevelsAnimalWhileTheBriefingIsOpen) {
    for (int level : {0, 7, 14}) {
        SCOPED_TRACE(level);
        loadTutorial(level);
        step(2);
        EXPECT_EQ(TutorialAnimal::instance.get(), tutorial);
        EXPECT_TRUE(showcases[static_cast<std::size_t>(level)]->activeSelf());
        EXPECT_EQ(activeShowcases(), 1);
        EXPECT_FALSE(thePlayer->activeSelf());
        for (GameObject* i : items) EXPECT_FALSE(i->activeSelf());
        // Closing the briefing reverses all of it: the showcase goes, player and items return, and
        // the tutorial's own object switches off.
        TutorialAnimal::instance->EnableItems();
        EXPECT_EQ(activeShowcases(), 0);
        EXPECT_TRUE(thePlayer->activeSelf());
        for (GameObject* i : items) EXPECT_TRUE(i->activeSelf());
        EXPECT_FALSE(tutorial->gameObject().activeSelf());
    }
}

TEST_F(TutorialAnimalTest, MissionLevelsHideAndRestoreThePlayerButShowNoAnimal) {
    // Level 22 lies past the last showcase index, 14. No animal may be picked, yet the player must
    // still be hidden and brought back as on the other levels.
    loadTutorial(22);
    step(2);
    EXPECT_EQ(activeShowcases(), 0);
    EXPECT_FALSE(thePlayer->activeSelf());
    tutorial->EnableItems();
    EXPECT_EQ(activeShowcases(), 0);
    EXPECT_TRUE(thePlayer->activeSelf());
    for (GameObject* i : items) EXPECT_TRUE(i->activeSelf());
}

// Holds a scene in which everything a trigger can affect starts switched off or silent. Whatever
// is on after an entry was therefore caused by that entry.
class TriggerTest : public testing::AnimalFixture {
protected:
    // Pointers into the loaded scene, filled again by each loadTrigger call. Besides the trigger
    // they cover one observable object per effect, and the two colliders used as visitors.
    struct Scene {
        triggerscript* trigger = nullptr;
        Collider* playerBody = nullptr;
        Collider* otherBody = nullptr;
        AudioSource *coin = nullptr, *checkpoint = nullptr;
        GameObject *hit = nullptr, *hit1 = nullptr, *fire = nullptr;
        Animator *bridge = nullptr, *down = nullptr, *up = nullptr;
        Rigidbody* body = nullptr;
    } s;
    // The object's name is the real input here, since the trigger chooses its effects from it. The
    // rest of the scene is the same for each name.
    void loadTrigger(const std::string& name) {
        load([&, name](Runtime& r) {
            // Far from the trigger: the test calls its entry itself.
            GameObject& p = player(r, {50, 0, 0});
            s.playerBody = &p.addComponent<CapsuleCollider>();
            GameObject& deer = r.createObject("Deer");
            deer.transform().setPosition({-50, 0, 0});
            s.otherBody = &deer.addComponent<CapsuleCollider>();
            GameObject& bridge = r.createObject("Bridge");
            s.body = &bridge.addComponent<Rigidbody>();
            // Gravity off and kinematic on hold the bridge in place. The delayed fall is
            // recognised by both flags flipping.
            s.body->useGravity = false;
            s.body->isKinematic = true;
            // The trigger is a child of the bridge, so the Rigidbody it releases sits on its
            // parent and not on its own object.
            GameObject& t = r.createObject(name, &bridge);
            t.addComponent<BoxCollider>().isTrigger = true;
            s.trigger = &t.addComponent<triggerscript>();
            s.coin = &r.createObject("Coin").addComponent<AudioSource>();
            s.coin->clip = makeClip("coin", 1);
            s.checkpoint = &r.createObject("Check").addComponent<AudioSource>();
            s.checkpoint->clip = makeClip("check", 1);
            s.trigger->coinAudio = s.coin;
            s.trigger->checkpointClip = s.checkpoint;
            s.hit = &r.createObject("Hitparticle");
            s.hit1 = &r.createObject("Hitparticle1");
            s.fire = &r.createObject("Fire");
            for (GameObject* o : {s.hit, s.hit1, s.fire}) o->setActive(false);
            s.trigger->Hitparticle = s.hit;
            s.trigger->Hitparticle1 = s.hit1;
            s.trigger->fireOpeners = {s.fire};
            // Animators sit on the parents of the objects named.
            Animator** slots[] = {&s.bridge, &s.down, &s.up};
            // Pointers to members let one loop fill three differently named fields. The order must
            // match `slots`: entry k of both arrays describes the same animator, and swapping one
            // alone would make the expectations check the wrong plank.
            Ref<GameObject> triggerscript::*fields[] = {&triggerscript::bridgeAnimator, &triggerscript::downPlank,
                                                        &triggerscript::upPlank};
            for (int k = 0; k < 3; ++k) {
                GameObject& holder = r.createObject("Animated" + std::to_string(k));
                *slots[k] = &holder.addComponent<Animator>();
                (*slots[k])->setEnabled(false);
                // The field gets the child "Part", while the Animator is on the holder above it.
                // The trigger has to go up to the parent to enable it.
                s.trigger->*fields[k] = &r.createObject("Part", &holder);
            }
        });
        // One frame lets the new components run before a test calls the entry by hand.
        step(1);
    }
};

// Each row gives a name and the effects expected from it. Effects can add up: "defaultCircle"
// yields both the coin and the checkpoint results, and "GoUpPlank" enables the down animator as
// well as the up one. "Rock" matches nothing and must leave everything as it was.
TEST_F(TriggerTest, EveryKeywordInTheNameActs) {
    struct Case {
        const char* name;
        bool coin, checkpoint, gone, bridgeAnim, down, up, fire;
    };
    const Case cases[] = {
        {"Coin_default", true, false, true, false, false, false, false},
        {"Circle (3)", false, true, true, false, false, false, false},
        {"defaultCircle", true, true, true, false, false, false, false},
        {"bridgeAnimator", false, false, false, true, false, false, false},
        {"GoDownPlank", false, false, false, false, true, false, false},
        {"GoUpPlank", false, false, false, false, true, true, false},
        {"OffsetTrue", false, false, true, false, false, false, false},
        {"OffsetFalse", false, false, true, false, false, false, false},
        {"fireopener", false, false, false, false, false, false, true},
        {"Rock", false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per row, so sounds, particles and animators switched on by one name cannot
        // satisfy the next.
        loadTrigger(c.name);
        s.trigger->onTriggerEnter(*s.otherBody);  // not the player: nothing
        EXPECT_FALSE(s.coin->isPlaying());
        EXPECT_TRUE(s.trigger->gameObject().activeSelf());
        s.trigger->onTriggerEnter(*s.playerBody);
        EXPECT_EQ(s.coin->isPlaying(), c.coin);
        EXPECT_EQ(s.hit->activeSelf(), c.coin);
        EXPECT_EQ(s.checkpoint->isPlaying(), c.checkpoint);
        EXPECT_EQ(s.hit1->activeSelf(), c.checkpoint);
        // "Gone" means that the trigger's own object has been deactivated. The pointer stays
        // usable because the object still exists.
        EXPECT_EQ(!s.trigger->gameObject().activeSelf(), c.gone);
        EXPECT_EQ(s.bridge->enabled(), c.bridgeAnim);
        EXPECT_EQ(s.down->enabled(), c.down);
        EXPECT_EQ(s.up->enabled(), c.up);
        EXPECT_EQ(s.fire->activeSelf(), c.fire);
    }
}

// The frame counts stand on either side of the due time. At 60 frames a second 0.2 s is frame 12,
// where rounding could decide either way, so the test looks after 11 and after 13 frames.
TEST_F(TriggerTest, WaterQuadLogsAndTheBridgeFallsAFifthOfASecondLater) {
    loadTrigger("WaterColorQuad_bridge_stick-triiger");
    s.trigger->onTriggerEnter(*s.playerBody);
    EXPECT_TRUE(rt.log().contains("Hahahaha"));
    step(11);  // 0.183 s
    EXPECT_TRUE(s.body->isKinematic);
    EXPECT_FALSE(s.body->useGravity);
    step(2);  // 0.217 s
    EXPECT_FALSE(s.body->isKinematic);
    EXPECT_TRUE(s.body->useGravity);
}

class SceneBehaviourTest : public testing::AnimalFixture {};

// The frames add up across the steps: 1 + 297 = 298 frames is 4.97 s, still before the limit, and
// 3 more make 301, or 5.02 s.
TEST_F(SceneBehaviourTest, DeadBodyPlaysAtItsSpeedAndGoesAfterFiveSeconds) {
    DestroyObject* body = nullptr;
    load([&](Runtime& r) {
        GameObject& o = r.createObject("DeadDeer");
        o.addComponent<Animation>().addClip(makeAnimationClip("deer_died", 2));
        body = &o.addComponent<DestroyObject>();
        body->animationSpeed = 0.5f;
    });
    step(1);
    EXPECT_FLOAT_EQ(rt.find("DeadDeer")->getComponent<Animation>()->state("deer_died")->speed, 0.5f);
    step(297);  // 4.97 s
    // Looks the object up by name each time, because a pointer kept from loading would dangle once
    // the object is destroyed.
    EXPECT_NE(rt.find("DeadDeer"), nullptr);
    step(3);
    EXPECT_EQ(rt.find("DeadDeer"), nullptr);
}

// Two unrelated behaviours share one scene and one simulated second, each with its own objects and
// checks.
TEST_F(SceneBehaviourTest, WaypointFollowsTheTerrainAndCameraCirclesItsCentre) {
    GameObject *marker = nullptr, *camera = nullptr;
    HeightfieldCollider* terrain = nullptr;
    load([&](Runtime& r) {
        terrain = &ground(r);
        // A level field makes the expected height 4 wherever the marker stands, so the test does
        // not depend on how heights between samples are worked out.
        for (float& h : terrain->heights) h = 4;
        marker = &r.createObject("Waypoint");
        marker->transform().setPosition({12, 50, -7});
        marker->addComponent<AlignWaypoint>();
        GameObject& centre = r.createObject("Showcase");
        centre.transform().setPosition({0, 3, 0});
        camera = &r.createObject("ShowcaseCamera");
        // Ten units from the centre along x and two above it. The circle should keep both the
        // radius 10 and the height 5.
        camera->transform().setPosition({10, 5, 0});
        camera->addComponent<CameraRotate>().vehicleRoot = &centre;
    });
    step(60);  // one second
    EXPECT_NEAR(marker->transform().position().y, 4, 1e-4);
    EXPECT_NEAR(marker->transform().position().x, 12, 1e-4);
    const Vec3 c = camera->transform().position();
    // The camera starts at angle 0 on the x axis and turns towards negative z, hence the minus
    // sign. After 5 degrees it should be near x = 9.96, z = -0.87.
    EXPECT_NEAR(std::atan2(-c.z, c.x) * mathf::kRad2Deg, 5, 1e-2) << "5 degrees a second";
    EXPECT_NEAR(std::hypot(c.x, c.z), 10, 1e-3);
    EXPECT_NEAR(c.y, 5, 1e-4);
    terrain->gameObject().setActive(false);
    // Lifts the marker off the ground again, since it already rests at 4 and a behaviour that did
    // nothing could not be told from one that moved it there.
    marker->transform().setPosition({12, 50, -7});
    step(2);
    EXPECT_NEAR(marker->transform().position().y, 50, 1e-4) << "no terrain: left alone";
}

}  // namespace
}  // namespace orrin
