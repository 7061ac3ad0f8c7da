/*
 * Runs the set-up holder in a headless scene and checks what it switches on for a given level.
 * loadHolder sets the level index before the build, because the holder works from it, and fills
 * its list with inactive objects. The tests then step frames and count the active ones, so a wrong
 * extra activation shows as well as an absent one.
 */
#include "missions/level_managerss.h"

#include <string>

#include <gtest/gtest.h>

#include "missions/gameplay_fixture.h"
#include "state/global_scripts.h"

namespace orrin {
namespace {

class LevelManagerssTest : public testing::GameplayFixture {
protected:
    Level_Managerss* holder = nullptr;
    std::vector<GameObject*> setUps;

    void loadHolder(int level, int entries = 45) {
        GlobalScripts::CurrLevelIndex = level;
        load([this, entries](Runtime& r) {
            holder = &add<Level_Managerss>("Holder");
            for (int k = 0; k < entries; ++k) {
                // Entry k belongs to level 15 + k, so level 17 is served by entry 2.
                GameObject& setUp = r.createObject("SetUp" + std::to_string(15 + k));
                setUp.setActive(false);
                holder->levels.emplace_back(&setUp);
                setUps.push_back(&setUp);
            }
        });
    }

    int activeSetUps() const {
        int n = 0;
        for (GameObject* o : setUps) n += o->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(LevelManagerssTest, RegistersAtCreationAndActivatesTheLevelsSetUpOnTheFirstFrame) {
    loadHolder(17);
    EXPECT_EQ(Level_Managerss::instance.get(), holder);
    EXPECT_EQ(activeSetUps(), 0);
    step(1);
    EXPECT_EQ(holder->currentlevel, 17);
    EXPECT_TRUE(setUps[2]->activeSelf());
    EXPECT_EQ(activeSetUps(), 1);
}

TEST_F(LevelManagerssTest, SingleSpeciesLevelsActivateNothing) {
    for (int level : {0, 14}) {
        testing::RunStateReset::reset();
        // loadHolder only appends, so the pointers into the previous scene must go first.
        setUps.clear();
        loadHolder(level);
        step(1);
        EXPECT_EQ(activeSetUps(), 0) << "level " << level;
    }
}

TEST_F(LevelManagerssTest, ALevelWithoutASetUpIsLoggedAndSkipped) {
    // Level 59 maps to index 59 - 15 = 44, past the ten entries built here.
    loadHolder(59, 10);
    step(3);
    EXPECT_EQ(activeSetUps(), 0);
    EXPECT_TRUE(rt.log().contains("Level_Managerss: index 44 is outside levels (10 entries); step skipped"));
}

}  // namespace
}  // namespace orrin
