/*
 * Takes a mission set-up from switched off to running and checks where its animal copies land and
 * what it does to the scenery. loadSetUp fills in templates, counts, points, a stand and scenery
 * while the set-up is inactive, then activates it and runs one frame. The tests read the outcome
 * from the scene by object name and position.
 */
#include "missions/mission_controller.h"

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "missions/gameplay_fixture.h"

namespace orrin {
namespace {

class MissionControllerTest : public testing::GameplayFixture {
protected:
    MissionController* mission = nullptr;
    GameObject* setUp = nullptr;
    GameObject* toEnable = nullptr;
    GameObject* toDisable = nullptr;

    // Templates "Stag" and "Fox"; spawn points in a row along x, 10 apart.
    void loadSetUp(int points, std::vector<int> copies, int total) {
        // The scene definition keeps this callable, so the arguments are captured by value.
        load([=, this](Runtime& r) {
            setUp = &r.createObject("SetUp");
            // Stays off through the load, so the mission starts at the activation below and not
            // with the scene.
            setUp->setActive(false);
            mission = &setUp->addComponent<MissionController>();
            GameObject& templates = r.createTemplate("Templates");
            for (const char* name : {"Stag", "Fox"}) mission->TargetsObject.emplace_back(&r.createTemplate(name, &templates));
            // Matched to the templates by position: {2, 3} means two Stags and three Foxes.
            mission->TargetCount = copies;
            mission->Total_TargetCount = total;
            GameObject& root = r.createObject("Targets_Root", setUp);
            for (int k = 0; k < points; ++k)
                r.createObject("Point" + std::to_string(k), &root).transform().localPosition = {10.0f * static_cast<float>(k), 0, 0};
            mission->Targets_Root = root;
            GameObject& stands = r.createObject("Player_Root", setUp);
            r.createObject("Stand0", &stands).transform().localPosition = {1, 2, 3};
            mission->Player_Root = stands;
            toEnable = &r.createObject("Scenery");
            toEnable->setActive(false);
            toDisable = &r.createObject("Blocker");
            mission->EnableObjects.emplace_back(toEnable);
            mission->DisableObjects.emplace_back(toDisable);
        });
        setUp->setActive(true);
        step(1);
    }

    // Templates bear the same names, but the expected sizes count the copies alone.
    std::vector<GameObject*> copiesOf(const std::string& name) const {
        std::vector<GameObject*> out;
        for (GameObject* o : rt.allObjects())
            if (o->name() == name) out.push_back(o);
        return out;
    }
};

TEST_F(MissionControllerTest, PlacesEachTemplatesCopiesAtDistinctPointsAndSwitchesScenery) {
    loadSetUp(6, {2, 3}, 5);
    EXPECT_EQ(MissionController::instance.get(), mission);
    EXPECT_EQ(copiesOf("Stag").size(), 2u);
    EXPECT_EQ(copiesOf("Fox").size(), 3u);
    // Points differ only in x, so five different x values mean five different points.
    std::set<float> xs;
    for (const char* name : {"Stag", "Fox"})
        for (GameObject* o : copiesOf(name)) xs.insert(o->transform().position().x);
    EXPECT_EQ(xs.size(), 5u);
    EXPECT_EQ(std::count(mission->isallocated.begin(), mission->isallocated.end(), 1), 5);
    EXPECT_TRUE(toEnable->activeSelf());
    EXPECT_FALSE(toDisable->activeSelf());
}

TEST_F(MissionControllerTest, ACountOfZeroSpawnsNothingButStillSwitchesScenery) {
    // The per-template counts still ask for five copies; the total of 0 alone stops the spawning.
    loadSetUp(6, {2, 3}, 0);
    EXPECT_TRUE(copiesOf("Stag").empty());
    EXPECT_TRUE(copiesOf("Fox").empty());
    EXPECT_TRUE(toEnable->activeSelf());
    EXPECT_FALSE(toDisable->activeSelf());
}

TEST_F(MissionControllerTest, TooFewPointsReusesTheLeastRecentlyUsedOnes) {
    // Four copies on two points: the third and fourth find nothing free and have to share.
    loadSetUp(2, {2, 2}, 4);
    EXPECT_EQ(copiesOf("Stag").size(), 2u);
    EXPECT_EQ(copiesOf("Fox").size(), 2u);
    EXPECT_TRUE(rt.log().contains("no free spawn point; reusing spawn point"));
}

TEST_F(MissionControllerTest, ATemplateWithoutACountIsSkippedAndLogged) {
    // One count for two templates: index 0 serves Stag, and index 1, Fox, has none.
    loadSetUp(6, {2}, 2);
    EXPECT_EQ(copiesOf("Stag").size(), 2u);
    EXPECT_TRUE(copiesOf("Fox").empty());
    EXPECT_TRUE(rt.log().contains("MissionController: index 1 is outside TargetCount (1 entries); step skipped"));
}

TEST_F(MissionControllerTest, ActiveMainPlayerUsesItsOwnFirstStand) {
    loadSetUp(1, {0, 0}, 0);
    GameObject& player = rt.createObject("Player");
    player.setActive(false);
    // Called by name with the object as argument, the way a scene event reaches it.
    mission->callOp("ActiveMainPlayer", Ref<GameObject>(&player));
    EXPECT_TRUE(player.activeSelf());
    EXPECT_LT(Vec3::distance(player.transform().position(), {1, 2, 3}), 1e-4f);
    EXPECT_EQ(mission->MainPlayer.get(), &player);
}

}  // namespace
}  // namespace orrin
