/*
 * Sets a hunting animal against a player who is placed by hand, and checks when it chases, bites,
 * idles or gives up. Moving, hiding or destroying the player between steps is how a test changes
 * the situation; the agent, the animator, the attack collider and the attack counter then show the
 * response. The last tests cover the stage before that: a calm animal replaced by its aggressive
 * model once the player is near.
 */
#include "animals/prison_dog_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "animals/animal_fixture.h"
#include "animals/change_ai.h"
#include "engine/navigation/recast_builder.h"

namespace orrin {
namespace {

class PrisonDogTest : public testing::AnimalFixture {
protected:
    PrisonDogcontroller* dog = nullptr;
    NavMeshAgent* agent = nullptr;
    GameObject* thePlayer = nullptr;
    CapsuleCollider* attackCollider = nullptr;
    std::shared_ptr<NavMesh> mesh;  // none: the agent walks straight

    // A mesh has to be set before this call, since the surface is added while the scene loads. The
    // agent and the attack collider both start disabled, so a test that finds either enabled knows
    // the controller did it.
    void loadDog(Vec3 playerAt, float punchRate = 1) {
        load([&, playerAt, punchRate](Runtime& r) {
            if (mesh) r.createObject("Navigation").addComponent<NavMeshSurface>().mesh = mesh;
            thePlayer = &player(r, playerAt);
            GameObject& o = r.createObject("Wolf");
            agent = &o.addComponent<NavMeshAgent>();
            agent->setEnabled(false);
            o.addComponent<AudioSource>();
            o.addComponent<Animator>();
            GameObject& jaws = r.createObject("AttackCollider", &o);
            attackCollider = &jaws.addComponent<CapsuleCollider>();
            attackCollider->isTrigger = true;
            attackCollider->setEnabled(false);
            dog = &o.addComponent<PrisonDogcontroller>();
            dog->punchRate = punchRate;
            dog->enemycol = attackCollider;
            dog->attacksound = makeClip("Bite", 0.5f);
            dog->barksound = makeClip("Bark", 1);
        });
    }
    float speedParameter() { return dog->getComponent<Animator>()->getFloat("speed"); }
};

TEST_F(PrisonDogTest, ChasesInsideItsRadiusOnly) {
    loadDog({30, 0, 0});
    step(30);
    EXPECT_FALSE(agent->enabled()) << "30 units away: left alone";
    EXPECT_STREQ(dog->behaviour(), "roaming");
    thePlayer->transform().setPosition({24, 0, 0});
    step(1);
    EXPECT_TRUE(agent->enabled());
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 2);
    EXPECT_EQ(agent->destination().x, 24);
    EXPECT_STREQ(dog->behaviour(), "chasing");
    step(10);
    EXPECT_GT(speedParameter(), 0.5f);
    // Ten seconds are enough to close in from 24 units; the agent then halts at its stopping
    // distance of 2, and the behaviour has turned from chasing to attacking.
    step(600);
    EXPECT_NEAR(Vec3::distance(dog->transform().position(), thePlayer->transform().position()), 2, 0.2f);
    EXPECT_STREQ(dog->behaviour(), "attacking");
}

TEST_F(PrisonDogTest, AttacksAtItsRateAndOpensTheColliderFromHalfASecondToOneAndAHalf) {
    struct Case {
        float punchRate;
        double frame;
        int frames;
        int attacks;
    };
    // punchRate 0: every second frame. 1 s at 0.1 s frames: 11 frames accumulate past 1, the 12th attacks.
    for (Case c : {Case{0, 1.0 / 60, 60, 30}, Case{1, 0.1, 36, 3}}) {
        SCOPED_TRACE(c.punchRate);
        loadDog({1, 0, 0}, c.punchRate);
        step(c.frames, c.frame);
        EXPECT_EQ(dog->attacks, c.attacks);
    }
    // A rate of 5 keeps the next attack out of the 91 frames followed below, about 1.5 s, while
    // the first still comes before the limit of 400 frames, at a little over 300.
    loadDog({1, 0, 0}, 5);
    int frame = 0;
    while (dog->attacks == 0 && frame < 400) step(1), ++frame;
    ASSERT_EQ(dog->attacks, 1);
    EXPECT_TRUE(dog->punch);
    EXPECT_TRUE(dog->getComponent<Animator>()->isTriggerSet("Attack"));
    EXPECT_EQ(dog->getComponent<AudioSource>()->lastOneShot(), dog->attacksound);
    // The four checks sit one frame before and one after each edge of the open time, frames 30 and
    // 90 after the attack. The step counts add up, so changing one shifts all the later checks.
    step(29);  // 0.483 s after the attack
    EXPECT_FALSE(attackCollider->enabled());
    step(2);  // 0.517 s
    EXPECT_TRUE(attackCollider->enabled());
    step(58);  // 1.483 s
    EXPECT_TRUE(attackCollider->enabled());
    step(2);  // 1.517 s
    EXPECT_FALSE(attackCollider->enabled());
    // By now the same source is looping the bark; the bite was played as a one-shot and is not its
    // clip.
    AudioSource& audio = *dog->getComponent<AudioSource>();
    EXPECT_EQ(audio.clip, dog->barksound);
    EXPECT_TRUE(audio.loop);
    EXPECT_TRUE(audio.isPlaying());
}

TEST_F(PrisonDogTest, LeavingAndReenteringTheStoppingDistanceKeepsTheRate) {
    loadDog({1, 0, 0}, 1);
    step(8, 0.1);  // 0.8 s towards the next attack
    const float kept = dog->rate;
    EXPECT_GT(kept, 0.7f);
    thePlayer->transform().setPosition({15, 0, 0});
    step(1, 0.1);
    EXPECT_FALSE(dog->canPunch);
    EXPECT_FLOAT_EQ(dog->rate, kept);
    // Placed relative to the animal, which may have moved after the player. Starting from zero the
    // attack would take 12 such frames; coming within 3 shows that the stored rate was carried
    // over.
    thePlayer->transform().setPosition(dog->transform().position() + Vec3{1, 0, 0});
    step(3, 0.1);
    EXPECT_EQ(dog->attacks, 1) << "the attack follows at once on returning";
}

// The agent halts by the flat distance; the player may stand higher or lower (a slope):
// once it has come up, it bites, its attack collider moved up or down by the player's height.
TEST_F(PrisonDogTest, AnAnimalThatHasComeUpBitesAPlayerAboveOrBelowIt) {
    // With the agent halted 2 units away on the flat, a height of 2.5 makes the straight distance
    // about 3.2, past the stop. An attack judged by the straight distance alone would never come,
    // uphill or downhill.
    for (float rise : {2.5f, -2.5f}) {
        SCOPED_TRACE(rise);
        loadDog({10, rise, 0});
        const float jawsHeight = 0.6f;
        attackCollider->transform().localPosition = {0, jawsHeight, 1};
        step(600);
        EXPECT_NEAR(std::hypot(dog->transform().position().x - 10, dog->transform().position().z), 2, 0.1f);
        EXPECT_GT(dog->distance, dog->navstopdistance) << "the straight distance is beyond the stop";
        EXPECT_GE(dog->attacks, 3);
        EXPECT_STREQ(dog->behaviour(), "attacking");
        // The animal stands at height 0, so the jaws end up at 3.1 or -1.9: their own 0.6 plus the
        // player's height.
        EXPECT_NEAR(attackCollider->transform().position().y, rise + jawsHeight, 1e-3);
        thePlayer->transform().setPosition({40, 0, 0});  // out of reach: the collider goes back
        step(1);
        EXPECT_NEAR(attackCollider->transform().localPosition.y, jawsHeight, 1e-4);
    }
}

TEST_F(PrisonDogTest, DeadStopsTheChaseForGood) {
    loadDog({10, 0, 0});
    step(5);
    ASSERT_TRUE(agent->enabled());
    dog->dead = true;
    step(1);
    EXPECT_FALSE(agent->enabled());
    // Two seconds beside the player, twice the punch rate of 1, would be enough for an attack if
    // the animal were alive.
    thePlayer->transform().setPosition(dog->transform().position() + Vec3{1, 0, 0});
    step(120);
    EXPECT_FALSE(agent->enabled());
    EXPECT_EQ(dog->attacks, 0);
    EXPECT_STREQ(dog->behaviour(), "dead");
}

TEST_F(PrisonDogTest, WithoutALivePlayerItIdlesAndPicksThePlayerUpAgain) {
    loadDog({10, 0, 0});
    step(5);
    // Two ways of being without a player follow: an inactive one is ignored and taken up again
    // when it returns, a destroyed one leaves Target empty.
    thePlayer->setActive(false);  // hidden during the briefing
    step(5);
    EXPECT_TRUE(agent->isStopped());
    EXPECT_FLOAT_EQ(speedParameter(), 0);
    thePlayer->setActive(true);
    step(5);
    EXPECT_FALSE(agent->isStopped());
    rt.destroy(*thePlayer);  // the player's death
    step(60);
    EXPECT_TRUE(agent->isStopped());
    EXPECT_EQ(dog->Target.get(), nullptr);
}

TEST_F(PrisonDogTest, NoPathToThePlayerIdlesAndDoesNotAskEveryFrame) {
    // The player stands on an island the mesh cannot reach.
    NavMeshInput in;
    in.width = in.depth = 61;
    in.corner = {-30, 0, -30};
    in.heights.assign(61 * 61, 0.0f);
    // Sample 45 is x = 15, where the player stands. Samples 9 to 13 away on either side sink to -6
    // along the whole depth, which cuts trenches at x = 2 to 6 and 24 to 28; the animal at the
    // origin is left outside them.
    for (int z = 0; z < 61; ++z)
        for (int x = 0; x < 61; ++x)
            if (std::abs(x - 45) < 14 && std::abs(x - 45) > 8) in.heights[static_cast<std::size_t>(z) * 61 + x] = -6;  // a moat
    mesh = nav::RecastNavMeshBuilder().build(in).mesh;
    ASSERT_TRUE(mesh);
    loadDog({15, 0, 0});
    // At 15 units the player is well within the chase radius, so it is the failed path that keeps
    // the animal roaming.
    step(1);
    EXPECT_EQ(agent->pathStatus(), NavMeshAgent::PathStatus::Failed);
    EXPECT_TRUE(agent->isStopped());
    EXPECT_FLOAT_EQ(speedParameter(), 0);
    EXPECT_STREQ(dog->behaviour(), "roaming");
    const Vec3 at = dog->transform().position();
    step(30);
    EXPECT_NEAR(Vec3::distance(dog->transform().position(), at), 0, 0.05f);
}

class ChangeAiTest : public testing::AnimalFixture {};

TEST_F(ChangeAiTest, SwapsForTheAggressiveModelOnceThePlayerIsNear) {
    ChangeAi* calm = nullptr;
    GameObject* thePlayer = nullptr;
    load([&](Runtime& r) {
        thePlayer = &player(r, {40, 0, 0});
        // The template does not count as an object of the scene: the search below finds just the
        // one copy made from it.
        GameObject& model = r.createTemplate("LionAggressive");
        model.addComponent<PrisonDogcontroller>();
        GameObject& lion = r.createObject("Lion");
        lion.transform().setPositionAndRotation({3, 0, 4}, Quat::euler({0, 70, 0}));
        NavMeshAgent& agent = lion.addComponent<NavMeshAgent>();
        agent.setEnabled(false);
        calm = &lion.addComponent<ChangeAi>();
        calm->AggrasiveModel = model;
    });
    step(10);
    ASSERT_NE(rt.find("Lion"), nullptr);
    thePlayer->setActive(false);
    // About 8 units from the lion, so distance alone would bring the swap; the hidden state is
    // what holds it back.
    thePlayer->transform().setPosition({10, 0, 0});
    step(10);
    EXPECT_NE(rt.find("Lion"), nullptr) << "a hidden player is no player";
    thePlayer->setActive(true);
    step(2);
    EXPECT_EQ(rt.find("Lion"), nullptr);
    const std::vector<PrisonDogcontroller*> angry = rt.findObjectsOfType<PrisonDogcontroller>();
    ASSERT_EQ(angry.size(), 1u);
    // The replacement takes over place and heading, so the change happens on the spot.
    EXPECT_NEAR(angry[0]->transform().position().x, 3, 1e-4);
    EXPECT_NEAR(angry[0]->transform().eulerAngles().y, 70, 1e-3);
}

// The turn comes strictly inside 25 units: at 25 the animal stays calm.
TEST_F(ChangeAiTest, TurnsJustInsideItsRadiusAndNotAtIt) {
    struct Case {
        float distance;
        bool turns;
    };
    for (Case c : {Case{24.99f, true}, Case{25, false}, Case{25.01f, false}}) {
        SCOPED_TRACE(c.distance);
        load([&](Runtime& r) {
            // The direction is that of a 3-4-5 triangle: at 25 the offsets are 15 and 20, and 225
            // + 400 is exactly 625, so rounding cannot tip the case at the limit to either side.
            player(r, {3 + c.distance * 3 / 5, 0, 4 + c.distance * 4 / 5});  // off the axes; exactly 25 at 25
            GameObject& model = r.createTemplate("BearAggressive");
            model.addComponent<PrisonDogcontroller>();
            GameObject& bear = r.createObject("Bear");
            bear.transform().setPosition({3, 0, 4});
            bear.addComponent<ChangeAi>().AggrasiveModel = model;
        });
        step(3);
        EXPECT_EQ(rt.find("Bear") == nullptr, c.turns);
        EXPECT_EQ(rt.findObjectsOfType<PrisonDogcontroller>().size(), c.turns ? 1u : 0u);
    }
}

}  // namespace
}  // namespace orrin
