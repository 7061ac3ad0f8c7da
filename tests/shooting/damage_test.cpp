/*
 * Checks how damage turns into deaths, rewards and mission results. Animals lose health through
 * strikes on a named body zone and pay coins when they die; the player and enemies lose it through
 * DamageCharacter, either from a bite trigger or by a direct call. Several tests keep hitting a
 * target that is already dead, because a death must be counted and paid a single time. The last
 * tests cover the lion's flinch, the slow return of player health and the line logged when an
 * attack trigger is destroyed.
 */
#include <gtest/gtest.h>

#include <limits>

#include "missions/orrin_mission_handler.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "shooting/coins.h"
#include "shooting/damage_character.h"
#include "shooting/damage_giver.h"
#include "shooting/player_health.h"
#include "shooting/shooting_fixture.h"

namespace orrin {
namespace {

class DamageTest : public testing::ShootingFixture {};

// Each body hit takes the bullet's full 40: 100 falls to 60, then 20, and the third hit goes below
// zero and kills. The two wounding hits pay nothing, so the 200 coins are the kill's alone.
TEST_F(DamageTest, BodyHitsWearAnAnimalDownAndItsKillCountsOnce) {
    loadScene(5);
    DamageManager& dm = animal();
    step();
    BulletFlight& b = bullet(40);
    strike(dm, "Body", b);
    EXPECT_EQ(dm.hp, 60);
    strike(dm, "Body", b);
    EXPECT_EQ(dm.hp, 20);
    EXPECT_EQ(DamageManager::KilledAnimal, 0);
    strike(dm, "Body", b);
    EXPECT_EQ(DamageManager::KilledAnimal, 1);
    EXPECT_EQ(coins(), 200);
    EXPECT_TRUE(dm.isDead);
    // Further hits and the per-frame check change nothing.
    strike(dm, "Head", b);
    step(5);
    EXPECT_EQ(DamageManager::KilledAnimal, 1);
    EXPECT_EQ(coins(), 200);
}

// The kill reward goes through the one coin sum, which holds at the largest number a
// stored integer takes instead of overflowing.
TEST_F(DamageTest, AKillPaysThroughACoinSumThatNeverOverflows) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int before, after;
    };
    // From 200 below the maximum the reward lands exactly on it; from 100 below, half the reward
    // is lost and the sum stays at the maximum.
    for (const Case c : {Case{0, 200}, Case{kMax - 200, kMax}, Case{kMax - 100, kMax}, Case{kMax, kMax}}) {
        SCOPED_TRACE(c.before);
        loadScene(5);
        prefs.setInt("Coins", c.before);
        DamageManager& dm = animal();
        step();
        BulletFlight& b = bullet(40);
        // One head strike of 40 is enough to kill, where the body needed three.
        strike(dm, "Head", b);
        EXPECT_EQ(coins(), c.after);
    }
    // The balance is at the maximum from the last case. Adding the minimum gives -1, which fits
    // and must come out exact; adding it once more would fall below the range, so the sum stops at
    // the minimum.
    addCoins(rt, std::numeric_limits<int>::min());
    EXPECT_EQ(coins(), -1);
    addCoins(rt, std::numeric_limits<int>::min());
    EXPECT_EQ(coins(), std::numeric_limits<int>::min()) << "a sum below the range holds too";
}

TEST_F(DamageTest, TheZoneChoosesTheDeadBodyAndAKillSwapsTheAnimalForIt) {
    struct Case {
        const char* zone;
        int variant;
    };
    // A body shot leaves dead body 0 and the other four zones leave number 2. The name looked up
    // is the animal's plus the number, for example DeerHeadDead2.
    const Case kCases[] = {{"Body", 0}, {"Head", 2}, {"Brain Prefeb", 2}, {"Heart", 2}, {"LungAnim", 2}};
    loadScene(60);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.zone);
        // All five animals share one scene, so each gets a name of its own; otherwise a lookup
        // could find the dead body of an earlier case.
        DamageManager& dm = animal(std::string("Deer") + c.zone);
        // With 1 health left a hit in whichever zone kills, so the zone decides nothing but the
        // body.
        dm.hp = 1;
        step();
        strike(dm, c.zone, bullet());
        EXPECT_FALSE(dm.gameObject().activeSelf()) << "hidden at once";
        EXPECT_NE(rt.find(dm.gameObject().name() + "Dead" + std::to_string(c.variant)), nullptr);
        step(70);  // 1 s later the animal is gone
        EXPECT_EQ(rt.find(std::string("Deer") + c.zone), nullptr);
    }
    EXPECT_EQ(DamageManager::KilledAnimal, 5);
}

// Reward and count must not depend on the swap. The 30 frames after the strike give the per-frame
// check time to count the animal again, since it stays active in the scene.
TEST_F(DamageTest, WithoutItsDeadBodyAnAnimalStaysButIsPaidAndCountedOnce) {
    loadScene(5);
    DamageManager& dm = animal("Boar", 0);
    step();
    strike(dm, "Head", bullet());  // no dead body for any suffix
    step(30);
    EXPECT_TRUE(dm.gameObject().activeSelf());
    EXPECT_EQ(DamageManager::KilledAnimal, 1);
    EXPECT_EQ(coins(), 200);
}

TEST_F(DamageTest, ThePlayerDiesOnTheTenthBiteAndTheFailurePanelStopsTime) {
    DamageCharacter* player = nullptr;
    damageGiver* jaws = nullptr;
    loadScene(3, [&](Runtime& r) {
        GameObject& p = r.createObject("Player");
        p.setTag("Player");
        player = &p.addComponent<DamageCharacter>();
        SphereCollider& body = p.addComponent<SphereCollider>();
        (void)body;
        jaws = &r.createObject("Jaws").addComponent<damageGiver>();
    });
    step();
    Collider& playerCollider = *player->getComponent<Collider>();
    // The trigger is called directly, with no physics step and no frame between bites, so each
    // call must count. At 10 a bite, nine leave 10 of 100 health and the tenth reaches 0.
    for (int bite = 1; bite <= 9; ++bite) jaws->onTriggerEnter(playerCollider);
    EXPECT_TRUE(hud->BloodImage->activeSelf());
    EXPECT_FALSE(hud->failedPanel->activeSelf());
    EXPECT_FLOAT_EQ(player->currentHealth, 10);
    jaws->onTriggerEnter(playerCollider);
    // No frame runs after the tenth bite: the panel, the flag, the stopped time and the result
    // must all be set within that call.
    EXPECT_TRUE(hud->failedPanel->activeSelf());
    EXPECT_TRUE(player->PlayerDied);
    EXPECT_EQ(rt.timeScale(), 0);
    EXPECT_EQ(hud->result(), Orrin_GamePlay_UI_Handler::Result::Failed);
}

TEST_F(DamageTest, AnEnemyDiesOnceHoweverOftenItIsHitPastZero) {
    DamageCharacter* enemy = nullptr;
    Orrin_MissionHandler* handler = nullptr;
    loadScene(3, [&](Runtime& r) {
        handler = &r.createObject("MissionHandler").addComponent<Orrin_MissionHandler>();
        GameObject& e = r.createObject("Wolf");
        e.setTag("Enemy");
        enemy = &e.addComponent<DamageCharacter>();
    });
    step();
    handler->Enemies = 5;
    // The tenth hit brings 100 health to 0; the last three strike a dead enemy and must not raise
    // the count.
    for (int hit = 0; hit < 13; ++hit) enemy->ApplyDamage(10);  // three past zero
    EXPECT_EQ(handler->KilledEnem, 1);
}

TEST_F(DamageTest, OnlyALionFlinchesWhenDamaged) {
    Animator* lion = nullptr;
    Animator* deer = nullptr;
    loadScene(3, [&](Runtime& r) {
        // The two objects carry the same components and differ in name alone, so the name decides
        // who flinches.
        for (auto [name, slot] : {std::pair{"Old Lion 2", &lion}, {"Deer", &deer}}) {
            GameObject& o = r.createObject(name);
            o.addComponent<DamageCharacter>();
            *slot = &o.addComponent<Animator>();
        }
    });
    step();
    lion->getComponent<DamageCharacter>()->Damage(5);
    deer->getComponent<DamageCharacter>()->Damage(5);
    EXPECT_TRUE(lion->isTriggerSet("Hit"));
    EXPECT_FALSE(deer->isTriggerSet("Hit"));
}

TEST_F(DamageTest, PlayerHealthRegainsAPointASecondBelowAHundred) {
    PlayerHealth* health = nullptr;
    Text* label = nullptr;
    loadScene(3, [&](Runtime& r) {
        label = &r.createObject("HealthText").addComponent<Text>();
        health = &r.createObject("Health").addComponent<PlayerHealth>();
    });
    EXPECT_EQ(label->text, "100%");
    // One point on top of 99.5 gives 100.5: the limit of 100 decides whether a point is due, and
    // does not cap the result.
    health->currentHealth = 99.5f;
    health->timer = 0;
    step(61);  // a hair past one second of game time
    EXPECT_FLOAT_EQ(health->currentHealth, 100.5f);
    EXPECT_EQ(label->text, "100.5%");
    // At 100 or more the timer keeps running: the next lost point comes back at once.
    step(120);
    // The 120 frames before stored up more than a second, so a single frame is enough to go from
    // 87 to 88.
    health->currentHealth = 87;
    step();
    EXPECT_EQ(label->text, "88%");
}

TEST_F(DamageTest, AnAttackTriggerSaysWhenItGoes) {
    damageGiver* jaws = nullptr;
    loadScene(3, [&](Runtime& r) { jaws = &r.createObject("Jaws").addComponent<damageGiver>(); });
    step();
    // The frame after the destroy call lets the removal take effect before the log is searched.
    rt.destroy(jaws->gameObject());
    step();
    bool logged = false;
    for (const std::string& line : rt.log().recent()) logged |= line == "Script was destroyed";
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace orrin
