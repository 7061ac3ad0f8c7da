/*
 * Checks how a spawner fills its area with animals: when it is active, how often it spawns, where
 * the animals land and when it stops. Each test loads a fresh scene through loadSpawner() and
 * steps game time, with the spawner's public settings changed where needed. The results are read
 * from spawnList, which also keeps the entries of destroyed animals, so spawned() is used where
 * the living ones count.
 */
#include "animals/enemy_spawner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "animals/animal_fixture.h"

namespace orrin {
namespace {

class EnemySpawnerTest : public testing::AnimalFixture {
protected:
    EnemySpawner* spawner = nullptr;
    GameObject* thePlayer = nullptr;
    void loadSpawner(Vec3 scale, Vec3 playerAt, int templates = 2) {
        load([&, scale, playerAt, templates](Runtime& r) {
            ground(r);
            thePlayer = &player(r, playerAt);
            GameObject& area = r.createObject("SpawnArea");
            // Raised 20 above the ground, so an animal at height 0 must have been dropped there.
            area.transform().setPosition({10, 20, 10});
            area.transform().localScale = scale;
            spawner = &area.addComponent<EnemySpawner>();
            for (int k = 0; k < templates; ++k) spawner->Objectman.emplace_back(&r.createTemplate("Animal" + std::to_string(k)));
        });
    }
    std::vector<GameObject*> spawned() const {
        std::vector<GameObject*> out;
        for (const Ref<GameObject>& o : spawner->spawnList)
            if (o) out.push_back(o.get());
        return out;
    }
};

TEST_F(EnemySpawnerTest, SpawnsOnlyWhileAPlayerIsInsideTheRadiusEveryTimeSpawn) {
    loadSpawner({30, 1, 30}, {10, 0, 45});  // 35 away: outside
    stepUntil(10);
    EXPECT_FALSE(spawner->OnActive);
    EXPECT_TRUE(spawner->spawnList.empty());
    // The timer ran on while nobody was near: the first spawn comes at once.
    thePlayer->transform().setPosition({10, 0, 25});
    step(1);
    EXPECT_TRUE(spawner->OnActive);
    EXPECT_EQ(spawner->spawnList.size(), 1u);
    // 2.9 s and then 0.2 s more bracket the default interval of 3 s.
    stepUntil(rt.time().time + 2.9);
    EXPECT_EQ(spawner->spawnList.size(), 1u);
    stepUntil(rt.time().time + 0.2);
    EXPECT_EQ(spawner->spawnList.size(), 2u);
    spawner->PlayerEnter = false;
    thePlayer->transform().setPosition({500, 0, 500});
    stepUntil(rt.time().time + 3.1);
    EXPECT_EQ(spawner->spawnList.size(), 3u) << "PlayerEnter off: always active";
}

TEST_F(EnemySpawnerTest, SpawnPointsLieInTheBoxOnTheGround) {
    struct Case {
        Vec3 scale;
        // Expected half sizes in whole units, rounded down: 9 gives 4 and 1.9 gives 0.
        int halfX, halfZ;
    };
    for (Case c : {Case{{30, 1, 12}, 15, 6}, Case{{1.9f, 1, 9}, 0, 4}, Case{{40, 1, 1.5f}, 20, 0}}) {
        SCOPED_TRACE(c.scale.x);
        loadSpawner(c.scale, {10, 0, 10});
        spawner->MaxObject = 1000;
        spawner->TimeSpawn = 0;
        spawner->PlayerEnter = false;  // the narrow boxes have a radius below the player's distance
        step(200);
        ASSERT_GT(spawned().size(), 100u);
        for (GameObject* o : spawned()) {
            const Vec3 p = o->transform().position();
            const float dx = p.x - 10, dz = p.z - 10;
            EXPECT_GE(dx, static_cast<float>(-c.halfX));
            // The upper end is excluded: a half size of 4 allows offsets from -4 to 3. A half size
            // of 0 leaves the offset 0 alone, hence the max.
            EXPECT_LE(dx, static_cast<float>(std::max(0, c.halfX - 1)));
            EXPECT_GE(dz, static_cast<float>(-c.halfZ));
            EXPECT_LE(dz, static_cast<float>(std::max(0, c.halfZ - 1)));
            EXPECT_EQ(dx, std::round(dx));
            EXPECT_NEAR(p.y, 0, 1e-3) << "dropped onto the ground";
        }
    }
}

TEST_F(EnemySpawnerTest, CapCountsLivingAnimalsAndTheListKeepsEveryOne) {
    loadSpawner({30, 1, 30}, {10, 0, 10});
    spawner->MaxObject = 3;
    // 5 s at this interval would be enough for about ten animals, so it is the cap that holds the
    // list at 3.
    spawner->TimeSpawn = 0.5f;
    stepUntil(5);
    EXPECT_EQ(spawner->spawnList.size(), 3u);
    EXPECT_EQ(spawner->ObjectsNumber, 3);
    // Two are left alive, which makes room for one more. The list then has 4 entries, 3 of them
    // living.
    rt.destroy(*spawner->spawnList[1]);
    stepUntil(rt.time().time + 0.6);
    EXPECT_EQ(spawner->spawnList.size(), 4u) << "the list is not pruned";
    EXPECT_EQ(spawned().size(), 3u);
    stepUntil(rt.time().time + 3);
    EXPECT_EQ(spawner->spawnList.size(), 4u);
}

TEST_F(EnemySpawnerTest, MissingTemplateSpawnsNothing) {
    loadSpawner({30, 1, 30}, {10, 0, 10}, 0);
    stepUntil(5);
    EXPECT_TRUE(spawner->spawnList.empty());
}

}  // namespace
}  // namespace orrin
