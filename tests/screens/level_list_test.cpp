#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <thread>

#include "missions/orrin_game_controller.h"
#include "platform/animation.h"
#include "screens/menu_fixture.h"
#include "screens/orrin_levelselection.h"
#include "screens/orrin_levelselection1.h"
#include "screens/orrin_levelselection2.h"
#include "state/global_scripts.h"

namespace orrin {
namespace {

class LevelListTest : public testing::MenuFixture {
protected:
    // Set by open() and pointing into the scene it built; the runtime owns the objects, so do not
    // keep copies of these across another load.
    Orrin_LevelSelection* forest = nullptr;
    Orrin_LevelSelection1* snow = nullptr;
    Orrin_LevelSelection2* desert = nullptr;
    Button* start = nullptr;
    GameObject *loading = nullptr, *panels[3] = {};
    Slider* bar = nullptr;
    Text* percent = nullptr;

    // Level buttons: a Button, an animation controller, child 0 the lock, child 1 the open mark.
    static void fill(Runtime& rt, LevelList& list, int count, GameObject& panel) {
        for (int i = 0; i < count; ++i) {
            GameObject& b = rt.createObject("Level" + std::to_string(i), &panel);
            b.addComponent<Button>().bind(list, "SelectLevel", i);
            b.addComponent<Animator>();
            // Creation order fixes the child index, and isLocked() reads child 0, so the lock has
            // to come before the open mark.
            rt.createObject("Lock", &b);
            rt.createObject("Open", &b);
            GameObject& mark = rt.createObject("Mark" + std::to_string(i), &panel);
            mark.setActive(false);
            // Levels and LevelSelectors run in parallel: entry i of both belongs to the level that
            // the button passes to SelectLevel.
            list.Levels.emplace_back(&b);
            list.LevelSelectors.emplace_back(&mark);
        }
    }

    // The references are all filled inside the callback, because the created and enabled hooks run
    // as soon as it returns and the lists need them by then.
    void open() {
        load(scenes::kLevelSelection, [this](Runtime& r) {
            GameObject& lists = object("Lists");
            forest = &add<Orrin_LevelSelection>("Forest", &lists);
            snow = &add<Orrin_LevelSelection1>("Snow", &lists);
            desert = &add<Orrin_LevelSelection2>("Desert", &lists);
            start = &add<Button>("Start");
            // One start button serves the three lists but is bound to the forest's Start_Game
            // alone, and only that list gets the loading objects below.
            start->bind(*forest, "Start_Game");
            start->gameObject().setActive(false);
            GameObject& back = object("Back", nullptr, false);
            LevelList* all[] = {forest, snow, desert};
            const int counts[] = {60, 15, 15};
            // Index g means the same ground in all, counts and panels: 0 forest, 1 snow, 2 desert.
            for (int g = 0; g < 3; ++g) {
                panels[g] = &object("Mission" + std::to_string(g + 1) + "Levels");
                fill(r, *all[g], counts[g], *panels[g]);
                all[g]->Start_button = Ref<Button>(start);
                all[g]->BackMain = Ref<GameObject>(&back);
                all[g]->scroll = Ref<Scrollbar>(&add<Scrollbar>("Scroll" + std::to_string(g)));
            }
            snow->Mission1Levels = Ref<GameObject>(panels[0]);
            snow->Mission2Levels = Ref<GameObject>(panels[1]);
            snow->Mission3Levels = Ref<GameObject>(panels[2]);
            loading = &object("Loading", nullptr, false);
            bar = &add<Slider>("Bar", loading);
            percent = &add<Text>("Percent", loading);
            forest->loading = Ref<GameObject>(loading);
            forest->loadingBar = Ref<GameObject>(&bar->gameObject());
            forest->loadingText = Ref<Text>(percent);
        });
    }

    static bool isLocked(const LevelList& list, int i) { return list.Levels[i]->transform().child(0)->activeSelf(); }
    static bool interactable(const LevelList& list, int i) { return list.Levels[i]->getComponent<Button>()->interactable; }
    static int animatedCount(const LevelList& list) {
        int n = 0;
        for (const auto& l : list.Levels) n += l->getComponent<Animator>()->enabled();
        return n;
    }
};

TEST_F(LevelListTest, FirstRunOpensOnlyLevelZero) {
    open();
    for (const LevelList* list : {static_cast<LevelList*>(forest), static_cast<LevelList*>(snow), static_cast<LevelList*>(desert)}) {
        EXPECT_FALSE(isLocked(*list, 0));
        EXPECT_TRUE(interactable(*list, 0));
        EXPECT_TRUE(isLocked(*list, 1));
        EXPECT_FALSE(list->Levels[1]->transform().child(1)->activeSelf());
        EXPECT_FALSE(interactable(*list, 14));
        EXPECT_EQ(animatedCount(*list), 1);
    }
    step(30);
    EXPECT_EQ(forest->scroll->value(), 0.0f);  // target 0: no scroll
}

TEST_F(LevelListTest, ForestAnimatesOnlyItsHighestOpenLevel) {
    // The stored number is the highest open index, not a count: 4 opens levels 0 to 4, which is
    // why five desert levels animate.
    prefs.setInt("Unlocked", 4);
    prefs.setInt("Unlocked2", 4);
    open();
    for (int i = 0; i < 60; ++i) EXPECT_EQ(isLocked(*forest, i), i > 4) << i;
    EXPECT_EQ(animatedCount(*forest), 1);
    EXPECT_TRUE(forest->Levels[4]->getComponent<Animator>()->enabled());
    EXPECT_EQ(animatedCount(*desert), 5);  // every open desert level animates
    EXPECT_EQ(forest->UnlockedLevels, 4);
}

// A stored unlock value outside the list is read as the nearest valid one, repaired in
// storage and logged; the first level is always open. Forest (60 levels) and snow (15).
TEST_F(LevelListTest, StoredUnlockIsReadAsTheNearestLevelOfTheList) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    const struct {
        int stored, forestRead, snowRead;
    } cases[] = {{-1, 0, 0},   {0, 0, 0},   {14, 14, 14},        {15, 15, 14},        {16, 16, 14},
                 {59, 59, 14}, {60, 59, 14}, {61, 59, 14},       {kMin, 0, 0},        {kMax, 59, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        prefs.deleteAll();
        prefs.setInt("Unlocked", c.stored);
        prefs.setInt("Unlocked1", c.stored);
        Orrin_Game_Controller::Forest = true;
        open();
        EXPECT_EQ(forest->UnlockedLevels, c.forestRead);
        EXPECT_EQ(snow->UnlockedLevelss, c.snowRead);
        EXPECT_EQ(prefs.getInt("Unlocked"), c.forestRead);
        EXPECT_EQ(prefs.getInt("Unlocked1"), c.snowRead);
        EXPECT_EQ(rt.log().contains("stored \"Unlocked\" " + std::to_string(c.stored) + " is outside levels 0-59; read as " +
                                    std::to_string(c.forestRead)),
                  c.stored != c.forestRead);
        EXPECT_EQ(rt.log().contains("stored \"Unlocked1\" " + std::to_string(c.stored) + " is outside levels 0-14"),
                  c.stored != c.snowRead);
        for (int i = 0; i < 60; ++i) EXPECT_EQ(isLocked(*forest, i), i > c.forestRead) << i;
        for (int i = 0; i < 15; ++i) EXPECT_EQ(isLocked(*snow, i), i > c.snowRead) << i;
        EXPECT_EQ(animatedCount(*snow), c.snowRead + 1);
        // Level 0 starts whatever was stored.
        forest->SelectLevel(0);
        EXPECT_TRUE(start->gameObject().activeSelf());
    }
}

// Tapping a locked level says which win opens it; an open level has no such message.
TEST_F(LevelListTest, TappingALockedLevelSaysWhatOpensIt) {
    prefs.setInt("Unlocked", 4);
    open();
    GameObject& alert = object("LockedAlert", nullptr, false);
    Text& message = add<Text>("Message", &alert);
    forest->LockedAlert = Ref<GameObject>(&alert);
    forest->LockedMessage = Ref<Text>(&message);
    const unsigned before = clicks();
    forest->LockedLevel(7);
    EXPECT_TRUE(alert.activeSelf());
    EXPECT_EQ(message.text, "Level 8 opens once level 7 is won.");
    EXPECT_EQ(clicks(), before + 1);
    forest->LockedAlertOff();
    EXPECT_FALSE(alert.activeSelf());
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 0);  // the tap picks nothing
}

TEST_F(LevelListTest, SnowListShowsThePanelOfTheChosenGround) {
    open();  // no ground chosen yet: the forest's
    for (int p = 0; p < 3; ++p) EXPECT_EQ(panels[p]->activeSelf(), p == 0) << p;
    for (int g = 0; g < 3; ++g) {
        Orrin_Game_Controller::Forest = g == 0;
        Orrin_Game_Controller::Snow = g == 1;
        Orrin_Game_Controller::Desert = g == 2;
        open();
        for (int p = 0; p < 3; ++p) EXPECT_EQ(panels[p]->activeSelf(), p == g) << g << " " << p;
    }
}

TEST_F(LevelListTest, AutomaticScrollRunsOncePerLoad) {
    prefs.setFloat("ScrollerValueForest", 0.5f);
    prefs.setFloat("ScrollerValueSnow", 3.0f);
    open();
    // The scroll to 0.5 takes about a second: 59 frames fall just short and 61 have to be enough.
    step(59);
    EXPECT_LT(forest->scroll->value(), 0.5f);
    EXPECT_FALSE(forest->stop);
    step(2);
    EXPECT_TRUE(forest->stop);
    EXPECT_NEAR(forest->scroll->value(), 0.5f, 0.01f);
    EXPECT_FALSE(rt.log().contains("stop True"));  // only the snow and desert lists say it
    // Reopening the panel in the same load: back to 0, and it stays there.
    forest->gameObject().setActive(false);
    forest->gameObject().setActive(true);
    step(60);
    EXPECT_EQ(forest->scroll->value(), 0.0f);
    // A target past the end: the bar stops at 1 and keeps trying.
    EXPECT_EQ(snow->scroll->value(), 1.0f);
    EXPECT_FALSE(snow->stop);
}

TEST_F(LevelListTest, SnowListLogsTheEndOfItsScroll) {
    prefs.setFloat("ScrollerValueSnow", 0.25f);
    open();
    step(70);
    EXPECT_TRUE(snow->stop);
    EXPECT_TRUE(rt.log().contains("stop True"));
}

TEST_F(LevelListTest, PickingALockedLevelWritesItButNeverStartsIt) {
    prefs.setInt("Unlocked", 2);
    Orrin_Game_Controller::Forest = true;
    open();
    forest->SelectLevel(1);
    EXPECT_TRUE(start->gameObject().activeSelf());
    EXPECT_TRUE(forest->LevelSelectors[1]->activeSelf());
    // With 2 stored, level 3 is locked: the pick is still written, but the start button and the
    // earlier mark go away.
    forest->SelectLevel(3);
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 3);
    EXPECT_FALSE(start->gameObject().activeSelf());
    EXPECT_FALSE(forest->LevelSelectors[1]->activeSelf());
    forest->Start_Game();  // as a stale press would
    // 300 frames outlast the 250 the bar needs, so a load begun by mistake would have changed the
    // scene by now.
    step(300);
    EXPECT_EQ(sceneName(), scenes::kLevelSelection);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(rt.log().contains("level 3 is locked on this ground"));
}

// The start button of the forest list starts the level of whichever ground is chosen.
TEST_F(LevelListTest, LockIsCheckedOnTheChosenGround) {
    prefs.setInt("Unlocked", 30);
    prefs.setInt("Unlocked1", 2);
    Orrin_Game_Controller::Snow = true;
    open();
    // Level 5 is open in the forest (up to 30) but locked in the snow (up to 2), so staying put
    // shows that the snow's key decides.
    snow->SelectLevel(5);
    forest->Start_Game();
    step(300);
    EXPECT_EQ(sceneName(), scenes::kLevelSelection);
}

// The bar takes 250 frames; the scene comes in on the first frame at which the bar
// is full and the load has reached 90 %.
TEST_F(LevelListTest, LoadingBarFillsIn250FramesBeforeTheGameplayComesIn) {
    open();
    step();
    forest->SelectLevel(0);
    ASSERT_TRUE(music->isPlaying());
    forest->Start_Game();
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(music->isPlaying());
    int frames = 0;
    bool sawHalf = false;
    std::string last;
    while (sceneName() == scenes::kLevelSelection && frames < 400) {
        step();
        ++frames;
        // Once the scene has changed, bar and percent point at objects of the old one, so leave
        // before reading them.
        if (sceneName() != scenes::kLevelSelection) break;
        last = percent->text;
        if (last == "50%") sawHalf = true;
        EXPECT_LT(bar->value(), 1.0f) << "full bar but no activation at frame " << frames;
    }
    EXPECT_EQ(sceneName(), scenes::kGamePlay);
    EXPECT_TRUE(sawHalf);
    // Last read on frame 249, when the bar stands at 249 x 0.004 = 0.996: not yet full, though the
    // text already says 100%.
    EXPECT_EQ(last, "100%");
    // The load starts after a frame's wait; 0.004 a frame fills the bar on the 250th,
    // whose end lets the scene in.
    EXPECT_EQ(frames, 250);
}

// A slow load: the full bar waits for the load's 90 %.
TEST_F(LevelListTest, FullBarWaitsForTheLoad) {
    // Shared with the worker, which may still be running when the test body ends.
    auto release = std::make_shared<std::atomic<bool>>(false);
    rt.registerScene(SceneDef{std::string(scenes::kGamePlay), [](Runtime& r, Scene&) { r.createObject("Hunt"); },
                              [release]() -> std::any {
                                  while (!*release) std::this_thread::yield();
                                  return {};
                              }});
    open();
    forest->SelectLevel(0);
    forest->Start_Game();
    step(300);
    // These checks must not end the test early, since the worker spins until release is set below;
    // an EXPECT carries on after a failure.
    EXPECT_EQ(sceneName(), scenes::kLevelSelection);
    EXPECT_EQ(bar->value(), 1.0f);
    EXPECT_EQ(percent->text, "100%");
    *release = true;
    // The worker ends in wall-clock time, however busy the machine: poll frames until it has.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The time limit turns a load that never finishes into a failed check rather than an endless
    // loop.
    while (sceneName() == scenes::kLevelSelection && std::chrono::steady_clock::now() < giveUp) {
        step();
        std::this_thread::yield();
    }
    EXPECT_EQ(sceneName(), scenes::kGamePlay);
}

TEST_F(LevelListTest, BackStepsToTheRifleSelection) {
    open();
    snow->OnBackButton();
    // The change of scene is looked for after a frame, not straight after the call.
    step();
    EXPECT_EQ(sceneName(), scenes::kRifleSelection);
}

}  // namespace
}  // namespace orrin
