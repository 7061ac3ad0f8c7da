// The mediator's walk down a placement's network order, its fall-through to the next
// network and to the house full-screen ad, the pause cycle and the rewarded flows.
#include "ad_caller_fixture.h"
#include "ads/ad_triggers.h"
#include "screens/panel_ads.h"
#include "state/scene_names.h"

namespace orrin::test {
namespace {

using namespace builtin_ids;

// Goes through every loaded scene by name instead of asking for the active one, so a house ad
// scene loaded beside the menu is found as well.
bool houseAdOpen(Runtime& rt) {
    for (const Scene* s : rt.loadedScenes())
        if (s->name() == scenes::kFullScreenHouseAd) return true;
    return false;
}

class MediationTest : public AdCallerTest {
protected:
    // Both scenes build a single plain object, which is enough for them to load and be found by
    // name. The menu is loaded here, before the test body runs, so that there is a scene behind
    // the ads from the start.
    MediationTest() {
        rt.registerScene({"Menu", [](Runtime& r, Scene&) { r.createObject("Menu"); }, nullptr});
        rt.registerScene({std::string(scenes::kFullScreenHouseAd), [](Runtime& r, Scene&) { r.createObject("HouseAd"); }, nullptr});
        rt.loadSceneNow("Menu");
    }
};

TEST_F(MediationTest, WalkShowsTheFirstReadyNetworkAndFallsBackToTheHouseAd) {
    order(0, "fb,admob,unityad");
    // The delay has to outlast the settle() below. If this unit were ready by then, the walk would
    // stop at it instead of passing over it, and the second request would not be made.
    unit(kInter[0], true, 5);  // not ready for a while
    startCaller();
    settle();
    ASSERT_TRUE(UnityAdsEventHandler::instance->is_Available_Interest);
    Adscaller::instance->on_levelselection();
    EXPECT_TRUE(network.creativeOnScreen()) << "the second network had one ready";
    EXPECT_EQ(requestsOf(kInter[0]), 2) << "the interstitial passed over was asked to load";
    network.closeCreative();
    settle(0.2);

    order(0, "fb,applovin");
    AdIDs::is_ParsingDone = true;
    Adscaller::instance->on_levelselection();
    frames(1);
    EXPECT_FALSE(houseAdOpen(rt)) << "no full-screen picture cached yet";
    // Nothing else is set between the two calls, so this flag alone makes the difference between
    // no house ad and an open one.
    AdIDs::fullinters_firstload = true;
    Adscaller::instance->on_levelselection();
    frames(1);
    EXPECT_TRUE(houseAdOpen(rt));
    EXPECT_FALSE(Adscaller::bannerView->isVisible()) << "the top banner hides behind the house ad";
}

TEST_F(MediationTest, TwoQuickPlacementsTheSecondFallsThrough) {
    order(1, "admob,unityad");
    startCaller();
    settle();
    Adscaller& a = *Adscaller::instance.get();
    // No frame runs between the two placements, so admob gets no chance to load again. The first
    // call uses up its interstitial, and the second walks past it to unityad, which makes two
    // shown.
    a.on_fail_sucess_commercial_AD();
    ASSERT_TRUE(network.creativeOnScreen());
    EXPECT_FALSE(a.checkisinterstitial) << "shown: not ready until the next load";
    const float scaleBehind = rt.timeScale();
    EXPECT_EQ(scaleBehind, 0.0f) << "the game stands still behind a full-screen ad";
    network.closeCreative();
    a.on_fail_sucess_commercial_AD();  // before the next interstitial has loaded
    EXPECT_EQ(network.shownCount(), 2) << "the second placement used the next network";
    EXPECT_EQ(mediator().tempadorder_name, "unityad");
    network.closeCreative();
    EXPECT_EQ(rt.timeScale(), 1.0f);
    EXPECT_FALSE(rt.audioSettings.listenerPaused);
}

TEST_F(MediationTest, ClosingGivesBackTimeScaleAndSoundAsTheyWere) {
    order(0, "admob");
    startCaller();
    settle();
    // A scale that is neither 0 nor 1 tells a true restore from a plain reset to 1.
    rt.setTimeScale(0.001f);
    rt.audioSettings.listenerPaused = false;
    Adscaller::instance->on_levelselection();
    ASSERT_TRUE(network.creativeOnScreen());
    EXPECT_TRUE(rt.audioSettings.listenerPaused);
    rt.input().queuePress("Escape");
    frames(1);
    EXPECT_FALSE(network.creativeOnScreen()) << "Escape closes a full-screen ad";
    EXPECT_EQ(rt.timeScale(), 0.001f);
    EXPECT_FALSE(rt.audioSettings.listenerPaused);
}

// Panels ask for their placement when they open, and only once the ad caller exists;
// each order kind here starts with another network, so the one shown names the kind.
TEST_F(MediationTest, PanelsAskTheirPlacementWhenTheyOpen) {
    order(0, "admob");
    order(1, "admobany");
    order(2, "unityad");
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        const char* network;  // nullptr: no ad
    };
    // onenablefailsuccess serves two placements. With isInterstitial set it walks order 1, so
    // admobany shows; without it the panel counts as a pause, whose cycle starts at order 0, so
    // admob shows. onenableexit without the flag asks for nothing.
    const std::vector<Case> cases{
        {"levels", [](GameObject& o) { o.addComponent<onenableLSelection>().isInterstitial = true; }, "admob"},
        {"exit", [](GameObject& o) { o.addComponent<onenableexit>().isInterstitial = true; }, "unityad"},
        {"result", [](GameObject& o) { o.addComponent<onenablefailsuccess>().isInterstitial = true; }, "admobany"},
        {"pause", [](GameObject& o) { o.addComponent<onenablefailsuccess>(); }, "admob"},
        {"plain", [](GameObject& o) { o.addComponent<onenableexit>(); }, nullptr},
    };
    std::vector<GameObject*> panels;
    for (const Case& c : cases) {
        GameObject& panel = rt.createObject(c.name);
        // Deactivated before the component is added, so that the opening happens at
        // setActive(true) below and not while the panels are being built.
        panel.setActive(false);
        c.add(panel);
        panels.push_back(&panel);
    }
    for (GameObject* panel : panels) panel->setActive(true), panel->setActive(false);
    EXPECT_EQ(network.shownCount(), 0) << "no ad caller yet: the panels ask for nothing";

    Adscaller& a = startCaller();
    settle();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const int shown = network.shownCount();
        panels[i]->setActive(true);
        if (!cases[i].network) {
            EXPECT_EQ(network.shownCount(), shown);
            continue;
        }
        EXPECT_EQ(network.shownCount(), shown + 1);
        EXPECT_EQ(mediator().tempadorder_name, cases[i].network);
        frames(2);  // the opening event loads the next one
        network.closeCreative();
        panels[i]->setActive(false);
        // Gives the network time to load again: "levels" and "pause" both expect admob, and an
        // interstitial once shown cannot serve twice.
        settle();
    }
    EXPECT_EQ(a.pausecount, 1) << "the pause panel took the first step of the cycle";
}

TEST_F(MediationTest, PauseCyclesThroughTheThreeOrders) {
    AdIDs::AdmobInter = "inter-a";
    AdIDs::AdmobInter4 = "any";
    // Units that do not fill keep creatives off the screen, so each pause shows up as one load
    // request for the unit its order reaches.
    for (const char* id : {"inter-a", "any", kInter[1], kInter[2], kRewardInter[0], kRewardInter[1], kRewardInter[2]})
        unit(id, false);
    order(0, "admob");
    order(1, "admobany");
    order(2, "adbrwinster");
    Adscaller& a = startCaller();
    settle();
    // id is the unit the step must request and next the value of pausecount after it. The fourth
    // step repeats the first: the count goes 0, 1, 2, back to 0 and on to 1.
    struct Step {
        const char* id;
        int next;
    };
    for (const Step& s : std::vector<Step>{{"inter-a", 1}, {"any", 2}, {kRewardInter[2], 0}, {"inter-a", 1}}) {
        // Start-up may have requested the unit already, so the step is measured against the count
        // just before it.
        const int before = requestsOf(s.id);
        a.on_pause_AD();
        EXPECT_EQ(requestsOf(s.id), before + 1) << s.id;
        EXPECT_EQ(a.pausecount, s.next);
        settle();
    }
    AdIDs::checkFull_Pause = true;
    const auto requests = network.requests().size();
    a.on_pause_AD();
    EXPECT_EQ(a.pausecount, 1) << "a suppressed pause does not advance the cycle";
    EXPECT_EQ(network.requests().size(), requests);
}

TEST_F(MediationTest, RewardedVideoPaysOnlyWhenViewed) {
    order(3, "unity,admob");
    startCaller();
    settle();
    GameObject& button = rt.createObject("Watch");
    auto& caller = button.addComponent<RewardedVideoCaller>();
    Text& label = rt.createObject("Amount").addComponent<Text>();
    caller.Rewardtext = &label;

    caller.showvideo();
    EXPECT_FALSE(network.creativeOnScreen()) << "the first press only asks for a video";
    settle();
    EXPECT_TRUE(Adscaller::instance->checkisvideo);
    caller.showvideo();
    ASSERT_TRUE(network.creativeOnScreen());
    settle(1.5);  // the headless creative closes itself after the countdown
    EXPECT_EQ(caller.rewardamount, 500);
    EXPECT_EQ(label.text, "500");
    EXPECT_FALSE(Adscaller::instance->checkisvideo) << "a shown video is not shown again";

    // Each further video takes two presses, the first to load and the second to show. The amount
    // adds up over shows: 500 + 500 = 1000.
    caller.showvideo();
    settle();
    caller.showvideo();
    settle(1.5);
    EXPECT_EQ(caller.rewardamount, 1000) << "two completed videos";

    network.settings().rewardSeconds = 5;  // closed before the countdown ends: skipped
    caller.showvideo();
    settle();
    caller.showvideo();
    // Makes sure a video was really on screen; otherwise an unchanged 1000 could also mean that
    // none was shown.
    ASSERT_TRUE(network.creativeOnScreen());
    settle(1.5);
    EXPECT_EQ(caller.rewardamount, 1000) << "a skipped video gives nothing";
}

TEST_F(MediationTest, SecondNetworkRewardOnlyOnCompletion) {
    order(3, "unityad");
    startCaller();
    settle();
    GameObject& button = rt.createObject("Watch");
    auto& caller = button.addComponent<RewardedVideoCaller>();
    // A countdown of 5 s is still running when the creative closes, while 0.5 s runs out in time.
    // The amount therefore goes from 0 to 500 over the two shows.
    network.settings().rewardSeconds = 5;
    caller.showvideo();
    ASSERT_TRUE(network.creativeOnScreen());
    settle(1.5);
    EXPECT_EQ(caller.rewardamount, 0) << "skipped";
    network.settings().rewardSeconds = 0.5;
    caller.showvideo();  // not available after a show: a load is asked for
    settle();
    caller.showvideo();
    settle(1.5);
    EXPECT_EQ(caller.rewardamount, 500);
    EXPECT_TRUE(logged("Rewarded placement completed"));
}

TEST_F(MediationTest, RewardAfterLeavingTheSceneReachesNoDestroyedComponent) {
    order(3, "unityad");
    startCaller();
    settle();
    GameObject& button = rt.createObject("Watch");
    button.addComponent<RewardedVideoCaller>().showvideo();
    ASSERT_TRUE(network.creativeOnScreen());
    // The showing component has one handler registered for the reward. Destroying it with its
    // scene must take the handler out, or the late reward would call into a dead object.
    EXPECT_EQ(MainAdsManagerController::videocomplete_count(), 1u);
    rt.loadScene("Menu");  // the screen goes while the ad is on
    frames(1);
    EXPECT_EQ(MainAdsManagerController::videocomplete_count(), 0u);
    settle(1.5);  // the reward arrives after the button is gone
    // Shows that the reward did arrive; without this line the test would also pass if nothing had
    // been delivered.
    EXPECT_TRUE(logged("Manager Controller Give Reward."));
}

}  // namespace
}  // namespace orrin::test

namespace orrin::test {
namespace {

TEST_F(MediationTest, StoreLinks) {
    // The name holds a space and an ampersand because both must be escaped: a bare & would end the
    // query value. They become %20 and %26.
    AdIDs::Account_Name = "Orrin Games&x";
    startCaller();
    Adscaller::instance->moreapps_Link();
    Adscaller::instance->rateus_Link();
    EXPECT_EQ(opener.opened, (std::vector<std::string>{settings.storeSearchPrefix + "Orrin%20Games%26x",
                                                        settings.storePagePrefix + settings.ownPackage}));
    rt.setService<AddressOpener>(nullptr);
    Adscaller::instance->rateus_Link();
    EXPECT_TRUE(logged("no address opener: " + settings.storePagePrefix + settings.ownPackage + " not opened"));
}

}  // namespace
}  // namespace orrin::test
