/*
 * Follows the level controller from creation through spawning to the thermal view. Creation
 * settles the target count and the time limit, the first frame collects spawn points and stands,
 * and Target_Instantiater then fills Animals. Levels 0 to 14 spawn their animal here, while
 * mission levels get a list of empty entries. A press of the thermal button starts a countdown in
 * game time, whose end puts cameras, fog and materials back. Tests that load several scenes reset
 * the static run state before each one.
 */
#include "missions/orrin_levels_controller.h"

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "missions/levels_fixture.h"
#include "missions/orrin_game_controller.h"

namespace orrin {
namespace {

using Layout = testing::LevelLayout;

class LevelsControllerTest : public testing::LevelsFixture {
protected:
    // The frame has to come before the spawning, because RandomPostions is empty until it has run.
    void spawnLevel(int level, Layout layout = {}) {
        loadLevel(level, layout);
        step(1);
        lc->Target_Instantiater();
    }
    void checkOutsideTheData(int level);
};

TEST_F(LevelsControllerTest, CreationFixesTheCountAndHandsTheLimitToTheClock) {
    for (int level : {0, 7, 14}) {
        testing::RunStateReset::reset();
        loadLevel(level, {.animals = 5});
        EXPECT_EQ(lc->currentlevel, level);
        EXPECT_EQ(lc->Total_TargetCount, 5);
        EXPECT_FLOAT_EQ(clock->time, 100.0f + static_cast<float>(level)) << "level " << level;
    }
}

TEST_F(LevelsControllerTest, AMissionLevelTakesTheCountOfTheHolderEntryNamedByIndex) {
    // Level 20's own entry would be 5 with a count of 20. Index 3 gives 15 + 3 = 18 instead, while
    // the time limit still follows the level: 100 + 20 = 120.
    loadLevel(20, {.holderIndex = 3});
    EXPECT_EQ(lc->Total_TargetCount, 18);  // entry 3 is level 18's set-up
    EXPECT_FLOAT_EQ(clock->time, 120);
}

TEST_F(LevelsControllerTest, CollectsSpawnPointsAndStandsOnTheFirstFrame) {
    loadLevel(3, {.points = 6});
    EXPECT_TRUE(lc->RandomPostions.empty());
    step(1);
    ASSERT_EQ(lc->RandomPostions.size(), 6u);
    EXPECT_EQ(lc->RandomPostions[2].get(), points[2]);
    EXPECT_EQ(lc->isallocated, std::vector<int>(6, 0));
    EXPECT_EQ(lc->PlayerPostions.size(), 2u);
}

TEST_F(LevelsControllerTest, EarlyLevelsPickAmongTheFirstFourPointsAndScanUpward) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        testing::RunStateReset::reset();
        // Seeded before the scene is built, so that the spawn picks of this pass can be repeated.
        rt.random().setSeed(seed);
        spawnLevel(2, {.points = 6, .animals = 5});
        ASSERT_EQ(lc->Animals.size(), 5u);
        std::set<int> used;
        for (const Ref<GameObject>& animal : lc->Animals) {
            ASSERT_TRUE(animal);
            used.insert(pointOf(*animal));
        }
        EXPECT_EQ(used.size(), 5u) << "seed " << seed;
        // The first animal finds each point free, so no upward scan can carry it beyond index 3.
        EXPECT_LT(pointOf(*lc->Animals[0]), 4) << "seed " << seed;
        // Points 0 to 3 hold four animals at most, so the highest point used by five must be 4 or
        // 5.
        EXPECT_GE(*used.rbegin(), 4) << "the fifth needs the scan, seed " << seed;
        EXPECT_EQ(std::count(lc->isallocated.begin(), lc->isallocated.end(), 1), 5);
    }
}

TEST_F(LevelsControllerTest, LaterLevelsPickAmongAllPoints) {
    std::set<int> firstPicks;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        testing::RunStateReset::reset();
        rt.random().setSeed(seed);
        spawnLevel(8, {.points = 8, .animals = 1});
        firstPicks.insert(pointOf(*lc->Animals[0]));
    }
    // Picks limited to the first four points would stop at 3. One first pick of 4 or more among
    // the forty seeds is enough to show the wider range.
    EXPECT_GE(*firstPicks.rbegin(), 4);
}

TEST_F(LevelsControllerTest, MoreAnimalsThanPointsReusesTheLeastRecentlyUsedPoint) {
    // Animals 0 to 3 fill the four points. Animal 4 then takes the point of animal 0 and animal 5
    // that of animal 1, the two used longest ago, which makes two log lines.
    spawnLevel(6, {.points = 4, .animals = 6});
    ASSERT_EQ(lc->Animals.size(), 6u);
    for (const Ref<GameObject>& animal : lc->Animals) EXPECT_TRUE(animal);
    EXPECT_EQ(pointOf(*lc->Animals[4]), pointOf(*lc->Animals[0]));
    EXPECT_EQ(pointOf(*lc->Animals[5]), pointOf(*lc->Animals[1]));
    EXPECT_EQ(logLinesWith("no free spawn point; reusing spawn point"), 2);
}

TEST_F(LevelsControllerTest, ATargetCountOfZeroSpawnsNothing) {
    spawnLevel(4, {.animals = 0});
    EXPECT_TRUE(lc->Animals.empty());
    EXPECT_EQ(copiesNamed("Animal4"), 0);
}

TEST_F(LevelsControllerTest, TemplateChoiceByLevel) {
    struct Case {
        int level;
        const char* copy;
    };
    // Every level its own template: 13 and 14 too (they once took children 0 and 1).
    for (const Case& c : {Case{9, "Animal9"}, Case{13, "Animal13"}, Case{14, "Animal14"}, Case{0, "Animal0"}}) {
        testing::RunStateReset::reset();
        spawnLevel(c.level);
        EXPECT_EQ(copiesNamed(c.copy), 3) << "level " << c.level;
        EXPECT_EQ(lc->Animals[0]->name(), c.copy);
    }
}

TEST_F(LevelsControllerTest, LevelThirteenLogsEachSpawn) {
    // The default layout has three animals, and each spawn writes both kinds of line.
    spawnLevel(13);
    EXPECT_EQ(logLinesWith("temp index "), 3);
    EXPECT_EQ(logLinesWith("Animals"), 3);
    EXPECT_TRUE(rt.log().contains("temp index " + std::to_string(pointOf(*lc->Animals[0]))));
}

TEST_F(LevelsControllerTest, EachSpawnRefreshesTheOrganLists) {
    // Each animal brings one organ of each kind. Lists that were added to at each spawn, and not
    // rebuilt, would end at 1 + 2 + 3 + 4 = 10.
    spawnLevel(5, {.animals = 4});
    EXPECT_EQ(lc->AnimalHeart.size(), 4u);
    EXPECT_EQ(lc->AnimalLungs.size(), 4u);
    EXPECT_EQ(lc->AnimalBrain.size(), 4u);
}

TEST_F(LevelsControllerTest, MissionLevelsLeaveTheirEntriesEmpty) {
    // Level 30 is entry 30 - 15 = 15, whose count is 30. The list gets that length, but no animal
    // is made.
    spawnLevel(30);
    ASSERT_EQ(lc->Animals.size(), 30u);  // the set-up's own count
    for (const Ref<GameObject>& animal : lc->Animals) EXPECT_FALSE(animal);
    for (int k = 0; k < 15; ++k) EXPECT_EQ(copiesNamed("Animal" + std::to_string(k)), 0);
}

// Every step that reads a per-level array is skipped, and each array's miss is
// logged once however often the step runs.
void LevelsControllerTest::checkOutsideTheData(int level) {
    // The challenge mode is needed for the button press to reach the material arrays.
    Orrin_Game_Controller::challenge = true;
    loadLevel(level);
    // No limit could be read, so the clock shows 300 and not one of the 100 to 159 s entries.
    EXPECT_FLOAT_EQ(clock->time, 300);
    EXPECT_EQ(lc->Total_TargetCount, 0);
    EXPECT_EQ(logLinesWith("is outside TimeCount"), 1);
    step(1);
    lc->Target_Instantiater();
    for (int k = 0; k < 3; ++k) lc->EnemyGenerator(0);
    for (int k = 0; k < 15; ++k) EXPECT_EQ(copiesNamed("Animal" + std::to_string(k)), 0);

    GameObject& stray = rt.createObject("Stray");
    rt.createObject("Body", &stray).addComponent<SkinnedMeshRenderer>();
    // Nothing has spawned, so the list is set by hand: one live object to be given a material and
    // one empty slot.
    lc->Animals = {Ref<GameObject>(&stray), Ref<GameObject>()};
    for (int k = 0; k < 3; ++k) {
        infraButton->click();
        lc->Infrared();
    }
    // Running the countdown out by hand makes the next frame restore the normal look, which reads
    // StandredMaterial and misses as well.
    lc->infraTime = 0;
    step(1);
    EXPECT_FALSE(lc->isInfrared);
    EXPECT_EQ(lookOf(stray), nullptr);
    EXPECT_EQ(logLinesWith("outside DummyMaterials"), 1);
    EXPECT_EQ(logLinesWith("outside StandredMaterial"), 1);
}

TEST_F(LevelsControllerTest, LevelSixtyIsOutsideTheData) {
    // 60 - 15 = 45 is one past the holder's last entry, 44.
    checkOutsideTheData(60);
    EXPECT_EQ(logLinesWith("outside Level_Managerss.levels"), 1);
}

TEST_F(LevelsControllerTest, LevelMinusOneIsOutsideTheData) {
    // Being below 15, this level looks for its count in TargetCount and not in the holder.
    checkOutsideTheData(-1);
    EXPECT_EQ(logLinesWith("outside TargetCount"), 1);
    EXPECT_EQ(logLinesWith("outside Animals"), 1);
}

TEST_F(LevelsControllerTest, ThermalViewLastsSixtySecondsOfGameTimeAndCanBeUsedAgain) {
    Orrin_Game_Controller::challenge = true;
    spawnLevel(2);
    infraButton->click();
    EXPECT_EQ(lc->infra_btn.get(), infraButton);
    EXPECT_FALSE(infraButton->interactable);
    EXPECT_EQ(prefs.getInt("Pressed"), 1);
    EXPECT_TRUE(lc->isInfrared);
    EXPECT_TRUE(filter->enabled());
    EXPECT_TRUE(animalCamera->enabled());
    EXPECT_FALSE(rt.renderSettings.fog);
    for (const Ref<GameObject>& animal : lc->Animals) EXPECT_EQ(lookOf(*animal), lc->DummyMaterials[2]);

    // Half speed: 60 s of game time take 120 s of frames.
    rt.setTimeScale(0.5f);
    // 1190 frames of 0.1 s at half speed are 59.5 s of game time, which leaves 0.5 of the 60 s on
    // the gauge.
    step(1190, 0.1);
    EXPECT_TRUE(lc->isInfrared);
    EXPECT_NEAR(lc->infraimg->fillAmount, 0.5f / 60, 1e-3);
    // Eleven frames add 0.55 s, enough to pass the remaining 0.5 s with a frame to spare for
    // rounding.
    step(11, 0.1);
    EXPECT_FALSE(lc->isInfrared);
    // The end refills the countdown, so the next press starts from a full 60 s.
    EXPECT_FLOAT_EQ(lc->infraTime, 60);
    EXPECT_TRUE(infraButton->interactable);
    EXPECT_FALSE(filter->enabled());
    EXPECT_FALSE(animalCamera->enabled());
    EXPECT_TRUE(rt.renderSettings.fog);
    for (const Ref<GameObject>& animal : lc->Animals) EXPECT_EQ(lookOf(*animal), lc->StandredMaterial[2]);

    infraButton->click();
    EXPECT_TRUE(lc->isInfrared);
    EXPECT_FLOAT_EQ(lc->infraimg->fillAmount, 1);
    // The time scale is still 0.5, so this is 29.95 s, about half of the second run.
    step(599, 0.1);
    EXPECT_TRUE(lc->isInfrared);
}

TEST_F(LevelsControllerTest, ThermalViewWithoutAnimalsLeavesCamerasAndFogButCountsDown) {
    Orrin_Game_Controller::challenge = true;
    // No spawning here, so Animals is empty when the button is pressed.
    loadLevel(2);
    step(1);
    infraButton->click();
    EXPECT_FALSE(filter->enabled());
    EXPECT_FALSE(animalCamera->enabled());
    EXPECT_TRUE(rt.renderSettings.fog);
    // Sixty frames of 1/60 s take one second off the 60.
    step(60);
    EXPECT_NEAR(lc->infraTime, 59, 1e-3);
}

TEST_F(LevelsControllerTest, InTheEasyModeThePressOnlyRunsTheCountdown) {
    // The challenge flag stays down, so cameras, fog and materials are left alone.
    spawnLevel(2);
    infraButton->click();
    EXPECT_TRUE(lc->isInfrared);
    EXPECT_FALSE(filter->enabled());
    EXPECT_TRUE(rt.renderSettings.fog);
    EXPECT_NE(lookOf(*lc->Animals[0]), lc->DummyMaterials[2]);
    // 3600 frames make 60 s; one more absorbs rounding.
    step(3601);
    EXPECT_FALSE(lc->isInfrared);
    EXPECT_TRUE(infraButton->interactable);
}

TEST_F(LevelsControllerTest, AGoneAnimalsSlotHighlightsTheLevelsOrganAndItStaysOn) {
    struct Case {
        int level;
        const char* organ;
    };
    for (const Case& c : {Case{2, "SceneHeart"}, Case{7, "SceneLungs"}, Case{12, "SceneBrain"}}) {
        testing::RunStateReset::reset();
        Orrin_Game_Controller::challenge = true;
        spawnLevel(c.level, {.sceneOrgans = true});
        // The slot stays in the list while its animal is gone, which sends the press to the organ
        // of that level.
        rt.destroy(*lc->Animals[0]);
        step(1);
        infraButton->click();
        for (const char* name : {"SceneHeart", "SceneLungs", "SceneBrain"}) {
            const bool lit = rt.find(name)->transform().child(0)->activeSelf();
            EXPECT_EQ(lit, std::string(name) == c.organ) << "level " << c.level << ", " << name;
        }
        // Materials and fog come back when the countdown ends, but the organ's Highlight is not
        // switched off again.
        lc->infraTime = 0;
        step(1);
        EXPECT_FALSE(lc->isInfrared);
        EXPECT_TRUE(rt.find(c.organ)->transform().child(0)->activeSelf());
    }
}

TEST_F(LevelsControllerTest, ActiveMainPlayerPlacesThePlayerOnTheFirstStand) {
    loadLevel(1);
    step(1);
    GameObject& player = rt.createObject("Player");
    player.setActive(false);
    lc->callOp("ActiveMainPlayer", Ref<GameObject>(&player));
    EXPECT_TRUE(player.activeSelf());
    EXPECT_LT(Vec3::distance(player.transform().position(), {5, 2, -5}), 1e-4f);
    // The first stand is turned by 90 degrees, so a player that was only moved would fail here.
    EXPECT_LT(Quat::angle(player.transform().rotation(), Quat::euler({0, 90, 0})), 1e-2f);
    EXPECT_EQ(lc->MainPlayer.get(), &player);
}

}  // namespace
}  // namespace orrin
