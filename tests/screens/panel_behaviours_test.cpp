/*
 * Exercises the small behaviours that sit on panels and react mainly to being shown or hidden:
 * loading bar, pause entrance, timed notice, sound and camera switches, hints, shine and result
 * panels. A test builds just the objects it needs through openEmpty, often leaving the panel
 * inactive, then activates it and counts frames. Time is measured at 60 frames a second, so 300
 * frames are five seconds. What has to last beyond a panel, such as hints already seen, is kept in
 * the stored preferences.
 */
#include <gtest/gtest.h>

#include "platform/animation.h"
#include "screens/first_run_hints.h"
#include "screens/loading.h"
#include "screens/menu_fixture.h"
#include "screens/panel_entrance.h"
#include "screens/shining_item.h"
#include "screens/sound_switches.h"

namespace orrin {
namespace {

class PanelTest : public testing::MenuFixture {
protected:
    // build runs during the load, so the pointers a test captures by reference are set when this
    // returns.
    void openEmpty(std::function<void(Runtime&)> build) { load(scenes::kGamePlay, std::move(build)); }
};

TEST_F(PanelTest, LoadingFillsInThreeSecondsThenLoadsOnce) {
    Loading* bar = nullptr;
    openEmpty([&](Runtime&) {
        bar = &add<Loading>("Loading");
        bar->LoadImg = Ref<Slider>(&add<Slider>("Slider"));
        bar->percent = Ref<Text>(&add<Text>("Percent"));
        bar->next = std::string(scenes::kMainMenu);
    });
    // The fill takes 180 frames, so 90 of them show 50% and the next 90 finish it and change the
    // scene.
    step(90);
    EXPECT_EQ(bar->percent->text, "50%");
    EXPECT_EQ(sceneName(), scenes::kGamePlay);
    step(90);
    EXPECT_EQ(sceneName(), scenes::kMainMenu);
}

// An empty or unknown scene name: a clear log line, and the game stays where it is.
TEST_F(PanelTest, LoadingWithNoSceneStaysPut) {
    for (const char* next : {"", "Orrin_Nowhere"}) {
        SCOPED_TRACE(next);
        Loading* bar = nullptr;
        openEmpty([&](Runtime&) {
            bar = &add<Loading>("Loading");
            bar->LoadImg = Ref<Slider>(&add<Slider>("Slider"));
            // No percent text is bound here; the bar has to fill without one.
            bar->next = next;
        });
        // 200 frames go past the 180 of the fill, so the attempt to load has been made and v rests
        // at 1.
        step(200);
        EXPECT_EQ(sceneName(), scenes::kGamePlay);
        EXPECT_EQ(bar->v, 1);
        EXPECT_TRUE(rt.log().contains("Loading: there is no scene named \"" + std::string(next) + "\" to load; staying on "));
        // Hiding and showing the object again is one opening; v returns to 0 at once, before
        // another frame runs.
        bar->gameObject().setActive(false);
        bar->gameObject().setActive(true);
        EXPECT_EQ(bar->v, 0);  // each opening starts over
    }
}

TEST_F(PanelTest, PausePanelRestartsItsEntranceOnEveryOpening) {
    GameObject *panel = nullptr, *loading = nullptr;
    Animator* entrance = nullptr;
    openEmpty([&](Runtime&) {
        panel = &object("PausePanel", nullptr, false);
        OnEnablePause& p = panel->addComponent<OnEnablePause>();
        loading = &object("AdLoading", nullptr, false);
        entrance = &object("Animated").addComponent<Animator>();
        p.Loadingpanel = Ref<GameObject>(loading);
        p.Animator = Ref<GameObject>(&entrance->gameObject());
    });
    for (int opening = 0; opening < 3; ++opening) {
        // Hidden again before each opening, so that finding it active is due to this opening and
        // not the one before.
        loading->setActive(false);
        panel->setActive(true);
        EXPECT_TRUE(loading->activeSelf());
        // The animator goes off when the panel opens and comes back on in the next frame. This
        // switch makes the entrance play again; an animator left on would have nothing to restart
        // it.
        EXPECT_FALSE(entrance->enabled());
        step();
        EXPECT_TRUE(entrance->enabled()) << opening;
        panel->setActive(false);
    }
}

TEST_F(PanelTest, NoticeHidesFiveSecondsAfterItsLatestShowing) {
    GameObject* notice = nullptr;
    openEmpty([&](Runtime&) { notice = &object("Notice", nullptr, false); notice->addComponent<OnenableSlider>(); });
    notice->setActive(true);
    // These two seconds belong to the first showing. Its five seconds would run out 180 frames
    // into the longer step below, so a wait that outlived the hiding would fail the check after
    // it.
    step(120);
    notice->setActive(false);
    notice->setActive(true);
    step(240);  // 6 s after the first showing, 4 s after the latest
    EXPECT_TRUE(notice->activeSelf());
    // 240 + 61 = 301 frames, just over five seconds since the latest showing.
    step(61);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(PanelTest, SoundSwitchesSilenceTheGameWhileOpen) {
    AudioSource *gameplay = nullptr, *panelSound = nullptr;
    AudioListener* ears = nullptr;
    GameObject *change = nullptr, *changePanel = nullptr, *enableAudio = nullptr, *camera = nullptr;
    openEmpty([&](Runtime&) {
        gameplay = &add<AudioSource>("GP");
        panelSound = &add<AudioSource>("PanelSound");
        // Off at first while the gameplay sound is on, so opening a panel has to switch both.
        panelSound->setEnabled(false);
        camera = &object("FPSCamera");
        ears = &camera->addComponent<AudioListener>();
        change = &object("Change", nullptr, false);
        auto& s = change->addComponent<SoundChange>();
        s.GP = Ref<AudioSource>(gameplay);
        s.Loading = Ref<AudioSource>(panelSound);
        changePanel = &object("ChangePanel", nullptr, false);
        auto& p = changePanel->addComponent<SoundChangePanel>();
        p.GPSound = Ref<AudioSource>(gameplay);
        p.Panelsound = Ref<AudioSource>(panelSound);
        enableAudio = &object("EnableAudio", nullptr, false);
        enableAudio->addComponent<EnableAudio>().AudioOther = Ref<AudioListener>(ears);
        // Sits on the same object as EnableAudio, so both components react to the one switch, and
        // the listener must come out right with the two together.
        enableAudio->addComponent<onenabledisablecamera>();
    });
    // Both components make the same swap under different field names, so one set of checks serves
    // them. Closing the first restores the state that the second starts from.
    for (GameObject* panel : {change, changePanel}) {
        SCOPED_TRACE(panel->name());
        panel->setActive(true);
        EXPECT_FALSE(gameplay->enabled());
        EXPECT_TRUE(panelSound->enabled());
        panel->setActive(false);
        EXPECT_TRUE(gameplay->enabled());
        EXPECT_FALSE(panelSound->enabled());
    }
    enableAudio->setActive(true);
    EXPECT_FALSE(ears->enabled());
    enableAudio->setActive(false);
    EXPECT_TRUE(ears->enabled());
}

TEST_F(PanelTest, LiveObjectsShowInsteadOfTheCamera) {
    GameObject *panel = nullptr, *liveA = nullptr, *liveB = nullptr, *cam = nullptr;
    openEmpty([&](Runtime&) {
        liveA = &object("LiveA", nullptr, false);
        liveB = &object("LiveB", nullptr, false);
        cam = &object("Camera1");
        panel = &object("Panel", nullptr, false);
        auto& live = panel->addComponent<LiveScene>();
        live.live = {Ref<GameObject>(liveA), Ref<GameObject>(liveB)};
        live.Camera1 = Ref<GameObject>(cam);
    });
    panel->setActive(true);
    // The live objects and the camera are opposites: opening the panel shows both objects and
    // hides the camera, and closing it turns all three back.
    EXPECT_TRUE(liveA->activeSelf() && liveB->activeSelf());
    EXPECT_FALSE(cam->activeSelf());
    panel->setActive(false);
    EXPECT_FALSE(liveA->activeSelf() || liveB->activeSelf());
    EXPECT_TRUE(cam->activeSelf());
}

TEST_F(PanelTest, TutorialWalksItsStepsOnceInRealTime) {
    // 0 means the tutorial has not been seen and 1 that it has; the first step appears by itself
    // just for 0.
    for (int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        prefs.setInt("Tutorial", stored);
        TutorialHandler* tutorial = nullptr;
        std::vector<GameObject*> steps;
        openEmpty([&](Runtime&) {
            tutorial = &add<TutorialHandler>("Tutorial");
            for (int i = 0; i < 5; ++i) {
                steps.push_back(&object("Step" + std::to_string(i), nullptr, false));
                tutorial->TutorialObjects.emplace_back(steps.back());
            }
        });
        step();
        // The static pointer follows the handler of the scene loaded last.
        EXPECT_EQ(TutorialHandler::instsnce.get(), tutorial);
        EXPECT_EQ(steps[0]->activeSelf(), stored == 0);
    }
    // The scene from the pass with stored 1 is still loaded, and its tutorial did not begin. The
    // value is set back, the first step is shown by hand and the routine is started by name, so
    // that the walk begins from a known point.
    prefs.setInt("Tutorial", 0);
    TutorialHandler* tutorial = rt.findObjectOfType<TutorialHandler>();
    rt.setTimeScale(0.001f);  // real-time waits: a slowed game changes nothing
    std::vector<GameObject*> steps;
    for (const auto& o : tutorial->TutorialObjects) steps.push_back(o.get());
    steps[0]->setActive(true);
    tutorial->startRoutine("Tutorialss");
    const auto shown = [&] {
        std::string s;
        for (GameObject* o : steps) s += o->activeSelf() ? '1' : '0';
        return s;
    };
    // One digit per step object, 1 for shown. The second picture has steps 1 and 2 on together;
    // the last has none left.
    const char* expected[] = {"10000", "01100", "00010", "00001", "00000"};
    for (const char* e : expected) {
        EXPECT_EQ(shown(), e);
        // Five real seconds. Had the waits followed the game clock, slowed to a thousandth, the
        // picture would not change.
        step(300);
    }
    EXPECT_EQ(prefs.getInt("Tutorial"), 1);
}

TEST_F(PanelTest, HandsShowUntilTheGameplayHintWasSeen) {
    GameObject *menuHint = nullptr, *gameHint = nullptr, *hand = nullptr;
    openEmpty([&](Runtime&) {
        hand = &object("Hand", nullptr, false);
        menuHint = &object("MenuHint", nullptr, false);
        // With the hint not yet seen, this one shows its hand and puts the game back to normal
        // speed.
        menuHint->addComponent<First_Time_Hand>().Hand = {Ref<GameObject>(hand)};
        gameHint = &object("GameHint", nullptr, false);
        // This variant has no hand to show; opening it stores FirstTime as 1, and from then on the
        // menu hint keeps its hand hidden.
        gameHint->addComponent<First_Time_Hand>().Off_FT_InGamePlay = true;
    });
    rt.setTimeScale(0.001f);
    menuHint->setActive(true);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_EQ(rt.timeScale(), 1.0f);
    // Closed first, so that showing it again below is a new opening which looks at the stored
    // value afresh.
    menuHint->setActive(false);
    gameHint->setActive(true);
    EXPECT_EQ(prefs.getInt("FirstTime"), 1);
    menuHint->setActive(true);
    EXPECT_FALSE(hand->activeSelf());
}

// One sweep of shiningTime (plus a frame) from Min to Max, then the band rests at Max
// for 0.1 s and the next sweep begins.
TEST_F(PanelTest, ShineSweepsThenRests) {
    ShiningItem* shine = nullptr;
    Image* image = nullptr;
    openEmpty([&](Runtime&) {
        GameObject& o = object("Coin");
        image = &o.addComponent<Image>();
        shine = &o.addComponent<ShiningItem>();
        shine->Min = -0.2f;
        shine->Max = 1.2f;
    });
    step();
    // The material must exist after the first frame; the reference below is taken from it, so the
    // test stops here if it is missing.
    ASSERT_TRUE(image->material);
    const Material& m = *image->material;
    const auto at = [&] { return m.getFloat("_TimeController"); };
    EXPECT_EQ(m.getFloat("_Width"), 0.2f);
    int sweep = 0;
    // Counts the frames of one sweep and checks that the band never moves backwards. The limit of
    // 200 ends the loop if the band does not arrive.
    for (float before = at(); at() < 1.2f && sweep < 200; ++sweep) {
        step();
        EXPECT_GE(at(), before);
        before = at();
    }
    EXPECT_NEAR(sweep, 60, 1);
    // 0.1 s are 6 frames. The band rests at exactly Max, which is why the loop can compare for
    // equality; one frame either way is allowed for rounding.
    int rest = 0;
    while (at() == 1.2f && rest < 100) step(), ++rest;
    EXPECT_NEAR(rest, 6, 1);
    EXPECT_LT(at(), 0.0f);  // back at the start
    EXPECT_EQ(m.getFloat("_Width"), 0.2f);
    // Disabled, the loop stops where it is.
    shine->setEnabled(false);
    const float stopped = at();
    step(20);
    EXPECT_EQ(at(), stopped);
}

TEST_F(PanelTest, ResultPanelsStartTheirAnimationWhenFirstShown) {
    Animator *fail = nullptr, *success = nullptr;
    GameObject *guns = nullptr, *failPanel = nullptr, *successPanel = nullptr;
    openEmpty([&](Runtime&) {
        fail = &object("FailAnim").addComponent<Animator>();
        // Both animators start off, so finding them enabled proves that the panels did it. The
        // failed panel also has to bring up the guns object, which starts hidden.
        fail->setEnabled(false);
        success = &object("SuccessAnim").addComponent<Animator>();
        success->setEnabled(false);
        guns = &object("Guns", nullptr, false);
        failPanel = &object("Failed", nullptr, false);
        auto& f = failPanel->addComponent<onEnableFail>();
        f.PanelAnimator = Ref<GameObject>(&fail->gameObject());
        f.Guns = Ref<GameObject>(guns);
        successPanel = &object("Success", nullptr, false);
        successPanel->addComponent<onEnableSuccess>().PanelAnimator = Ref<GameObject>(&success->gameObject());
    });
    failPanel->setActive(true);
    successPanel->setActive(true);
    // The animations are checked after one frame, so a panel may start its animator on opening or
    // in its first frame.
    step();
    EXPECT_TRUE(fail->enabled());
    EXPECT_TRUE(guns->activeSelf());
    EXPECT_TRUE(success->enabled());
}

}  // namespace
}  // namespace orrin
