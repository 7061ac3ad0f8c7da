/*
 * Checks the two screens on which the player picks a ground and then a mode, and the rule that
 * stored forest progress opens further choices. Both fixtures share the card helpers of
 * SelectionTest, and their open functions rebuild the screen so that it reads "Unlocked" again. A
 * choice ends up in the static flags of the game controller, with a frame and the start button as
 * its visible sign. A locked choice shows an alert and leaves the flags as they were.
 */
#include "screens/orrin_modeselection.h"

#include <gtest/gtest.h>

#include "missions/orrin_game_controller.h"
#include "platform/animation.h"
#include "screens/menu_fixture.h"
#include "screens/orrin_modeselection1.h"

namespace orrin {
namespace {

using C = Orrin_Game_Controller;

class SelectionTest : public testing::MenuFixture {
protected:
    // A card: an animation controller, the lock as child 0 (and `extraLocks` more).
    GameObject& card(const std::string& name, bool animating, int children = 1) {
        GameObject& o = object(name);
        o.addComponent<Animator>().setEnabled(animating);
        // Children are added in index order, so child(i) later finds the one created i-th.
        for (int i = 0; i < children; ++i) object(name + "Child" + std::to_string(i), &o);
        return o;
    }
    static bool animating(GameObject& o) { return o.getComponent<Animator>()->enabled(); }
    // The lock is a child object: while it is active, the card is shut.
    static bool locked(GameObject& o, int child = 0) { return o.transform().child(child)->activeSelf(); }
};

class GroundSelectionTest : public SelectionTest {
protected:
    Orrin_ModeSelection* ground = nullptr;
    GameObject* cards[3] = {};
    GameObject* frames[3] = {};
    GameObject *start = nullptr, *alert1 = nullptr, *alert2 = nullptr;

    void open() {
        load(scenes::kGroundSelection, [this](Runtime&) {
            ground = &add<Orrin_ModeSelection>("Ground");
            const char* names[] = {"Forest", "Snow", "Desert"};
            for (int i = 0; i < 3; ++i) {
                // Forest starts as the animating card, and its lock is taken off below. Snow and
                // desert start locked and still, so a change in them is the work of the screen.
                cards[i] = &card(names[i], i == 0);
                frames[i] = &object(std::string(names[i]) + "Frame", nullptr, false);
                ground->levelsContent.emplace_back(cards[i]);
                ground->borders.emplace_back(frames[i]);
            }
            cards[0]->transform().child(0)->setActive(false);
            start = &object("Start", nullptr, false);
            alert1 = &object("Alert1", nullptr, false);
            alert2 = &object("Alert2", nullptr, false);
            ground->Start_button = Ref<GameObject>(start);
            ground->Alert1 = Ref<GameObject>(alert1);
            ground->Alert2 = Ref<GameObject>(alert2);
        });
        step();
    }
};

// Forest progress opens snow at 6 and desert at 12; only the ground opened last animates.
TEST_F(GroundSelectionTest, ProgressThresholdsOpenTheGrounds) {
    // The values sit on both sides of each threshold: 5 and 6 for snow, 11 and 12 for desert. 40
    // checks that progress far beyond the last threshold changes nothing more.
    const struct {
        int unlocked;
        bool snowOpen, desertOpen;
        int animated;  // the one ground button that animates
    } cases[] = {{5, false, false, 0}, {6, true, false, 1}, {11, true, false, 1}, {12, true, true, 2}, {40, true, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("Unlocked " + std::to_string(c.unlocked));
        prefs.setInt("Unlocked", c.unlocked);
        open();
        EXPECT_EQ(!locked(*cards[1]), c.snowOpen);
        EXPECT_EQ(!locked(*cards[2]), c.desertOpen);
        // Opening a ground moves the animation on: at 12 snow is open too, but desert alone
        // animates.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(animating(*cards[i]), i == c.animated) << i;
    }
}

TEST_F(GroundSelectionTest, ModeOpenIsKeptBetweenOneAndThree) {
    // A missing value and -3 both become 1, and 7 becomes 3. The corrected number is written back
    // to the store as well as kept in levelOpen.
    const struct {
        bool stored;
        int value, expected;
    } cases[] = {{false, 0, 1}, {true, -3, 1}, {true, 2, 2}, {true, 3, 3}, {true, 7, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value));
        // The screen stores ModeOpen itself, so what the pass before left must go, or a case
        // without a stored value would not be one.
        prefs.deleteAll();
        if (c.stored) prefs.setInt("ModeOpen", c.value);
        open();
        EXPECT_EQ(prefs.getInt("ModeOpen"), c.expected);
        EXPECT_EQ(ground->levelOpen, c.expected);
    }
}

TEST_F(GroundSelectionTest, ChoosingAGroundSetsExactlyItsFlagAndFrame) {
    // 12 opens all three grounds, so no tap in this test is turned away.
    prefs.setInt("Unlocked", 12);
    open();
    ground->Environmen_SelForest();
    // The second choice in a row must undo the first: forest loses both its flag and its frame.
    ground->Environmen_SelSnow();
    EXPECT_FALSE(C::Forest);
    EXPECT_TRUE(C::Snow);
    EXPECT_FALSE(C::Desert);
    EXPECT_FALSE(frames[0]->activeSelf());
    EXPECT_TRUE(frames[1]->activeSelf());
    EXPECT_TRUE(start->activeSelf());
    EXPECT_FALSE(animating(*cards[1]));
    ground->Desert_Selection();
    EXPECT_TRUE(C::Desert);
    EXPECT_FALSE(C::Snow);
    // Three grounds were chosen, with one click for each.
    EXPECT_EQ(clicks(), 3u);
    ground->SelectButton();
    step();
    EXPECT_EQ(sceneName(), scenes::kModeSelection);
}

// A tap on a locked ground shows why and chooses nothing.
TEST_F(GroundSelectionTest, LockedGroundIsNeverChosen) {
    prefs.setInt("Unlocked", 6);
    open();
    ground->Environmen_SelForest();
    ground->Desert_Selection();
    EXPECT_TRUE(alert2->activeSelf());
    // The refused tap on desert leaves the earlier choice of forest standing, flag and frame
    // alike.
    EXPECT_TRUE(C::Forest);
    EXPECT_FALSE(C::Desert);
    EXPECT_TRUE(frames[0]->activeSelf());
    EXPECT_FALSE(frames[2]->activeSelf());
    // Progress drops to 5 without the screen being opened again. Snow was open at 6, yet the tap
    // is refused, so the stored value is read at the moment of the tap.
    prefs.setInt("Unlocked", 5);
    ground->Environmen_SelSnow();
    EXPECT_TRUE(alert1->activeSelf());
    EXPECT_FALSE(C::Snow);
    ground->Alert1Off();
    ground->Alert2Off();
    EXPECT_FALSE(alert1->activeSelf());
    EXPECT_FALSE(alert2->activeSelf());
}

class ModeSelectionTest : public SelectionTest {
protected:
    Orrin_ModeSelection1* mode = nullptr;
    GameObject *easy = nullptr, *challenge = nullptr, *start = nullptr, *alert = nullptr;
    GameObject* frames[2] = {};

    void open() {
        load(scenes::kModeSelection, [this](Runtime&) {
            mode = &add<Orrin_ModeSelection1>("Mode");
            // These cards have three children: 0 and 2 disappear when the mode opens, while 1
            // stays. Easy starts as the animating card.
            easy = &card("Easy", true, 3);
            challenge = &card("Challenge", false, 3);
            mode->levelsContent = {Ref<GameObject>(easy), Ref<GameObject>(challenge)};
            for (int i = 0; i < 2; ++i) {
                frames[i] = &object("Frame" + std::to_string(i), nullptr, false);
                mode->borders.emplace_back(frames[i]);
            }
            start = &object("Start", nullptr, false);
            alert = &object("Alert1", nullptr, false);
            mode->Start_button = Ref<GameObject>(start);
            mode->Alert1 = Ref<GameObject>(alert);
        });
        step();
    }
};

TEST_F(ModeSelectionTest, ChallengeOpensAtForestLevelSix) {
    // The trailing underscore keeps this name from hiding the open() that the loop body calls.
    for (const auto& [unlocked, open_] : {std::pair{5, false}, std::pair{6, true}, std::pair{12, true}}) {
        SCOPED_TRACE(unlocked);
        prefs.setInt("Unlocked", unlocked);
        open();
        EXPECT_EQ(locked(*challenge, 0), !open_);
        EXPECT_TRUE(locked(*challenge, 1));  // the name stays
        EXPECT_EQ(locked(*challenge, 2), !open_);
        EXPECT_EQ(animating(*challenge), open_);
        // The animation passes from easy to challenge, so one of the two animates at a time.
        EXPECT_EQ(animating(*easy), !open_);
    }
}

TEST_F(ModeSelectionTest, LockedChallengeShowsTheAlertForEightSecondsAndChangesNothing) {
    prefs.setInt("Unlocked", 5);
    open();
    mode->onEasyButton();
    ASSERT_TRUE(C::easy);
    // Switched off by hand after the valid choice, so that a refused tap which showed it again
    // would be noticed.
    start->setActive(false);
    mode->onBossButton();
    EXPECT_TRUE(alert->activeSelf());
    EXPECT_TRUE(C::easy);
    EXPECT_FALSE(C::challenge);
    EXPECT_FALSE(start->activeSelf());
    EXPECT_TRUE(frames[0]->activeSelf());
    // 8 s are 480 frames: the alert is still up after 479 and gone after 481.
    step(479);
    EXPECT_TRUE(alert->activeSelf());
    step(2);
    EXPECT_FALSE(alert->activeSelf());
}

TEST_F(ModeSelectionTest, OpenChallengeIsChosen) {
    prefs.setInt("Unlocked", 6);
    open();
    // The same call that raised the alert at progress 5 makes the choice at 6, and no alert
    // appears.
    mode->onBossButton();
    EXPECT_TRUE(C::challenge);
    EXPECT_FALSE(C::easy);
    EXPECT_TRUE(frames[1]->activeSelf());
    EXPECT_FALSE(frames[0]->activeSelf());
    EXPECT_TRUE(start->activeSelf());
    EXPECT_FALSE(alert->activeSelf());
    // Leads back to the ground screen, from which SelectButton opens this one.
    mode->BlackButton();
    step();
    EXPECT_EQ(sceneName(), scenes::kGroundSelection);
}

}  // namespace
}  // namespace orrin
