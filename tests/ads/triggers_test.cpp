// The splash and consent screen, the loading bar and the main-menu start-up.
#include "ad_caller_fixture.h"
#include "ads/ad_triggers.h"
#include "ads/ads_caller_guard.h"
#include "ads/start_imagecontroller.h"
#include "content/scenes/splash_scene.h"
#include "platform/animation.h"
#include "state/stored_keys.h"

namespace orrin::test {
namespace {

// Registers the splash and a bare menu scene that holds just the ad start-up objects, so the waits
// can be timed without the rest of a menu. The build list puts Splash at index 0, which is what
// loadScene(0) below relies on. The packaged Data.xml is written encrypted, and its AO_N value,
// pub, is what the reader test later expects in AdIDs::Account_Name.
class TriggersTest : public AdCallerTest {
protected:
    TriggersTest() {
        rt.registerScene({"Splash", content::buildSplash, nullptr});
        rt.registerScene({"Menu", [](Runtime& r, Scene&) { content::addMainMenuAdObjects(r); }, nullptr});
        rt.setBuildList({"Splash", "Menu"});
        writeFile(folders.packaged / "Data.xml", encrypt("<c><ADDIDs AO_N=\"pub\"/></c>"));
    }
    std::string scene() { return rt.activeScene() ? rt.activeScene()->name() : ""; }
    // The frame (from now) at which the main menu replaces the splash.
    int framesToMenu(int limit) {
        // Steps one frame and then looks, so the result counts the frame just run: 1 means the
        // menu was there after the first frame. A result of -1 reports that the limit ran out.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (scene() == "Menu") return i;
        }
        return -1;
    }
};

TEST_F(TriggersTest, FirstLaunchWaitsForConsentThenThePicturesRunTenSeconds) {
    rt.loadSceneNow("Splash");
    frames(600);
    EXPECT_EQ(scene(), "Splash") << "the consent panel waits";
    EXPECT_TRUE(rt.find("Canvas/PrivacyPanel"));
    rt.findObjectOfType<StartImagecontroller>()->On_PrivacyButton();
    EXPECT_EQ(opener.opened, std::vector<std::string>{settings.privacyAddress});
    rt.findObjectOfType<StartImagecontroller>()->On_AgreeButton();
    EXPECT_EQ(prefs.getInt(keys::kGDPRConsentAd), 1);
    EXPECT_EQ(rt.find("Canvas/PrivacyPanel"), nullptr);
    EXPECT_TRUE(rt.find("Canvas/AddLoder"));
    // The count starts at the agreement, not at the scene load: ten seconds at 60 frames a second
    // are 600 frames, with two more allowed for the scene change.
    const int at = framesToMenu(700);
    EXPECT_GE(at, 600);
    EXPECT_LE(at, 602);
}

TEST_F(TriggersTest, StoredConsentSkipsThePanelAndTheMenuComesAtThirteenSeconds) {
    prefs.setInt(keys::kGDPRConsentAd, 1);
    rt.loadSceneNow("Splash");
    EXPECT_EQ(rt.find("Canvas/PrivacyPanel"), nullptr);
    Animator* animator = rt.find("Canvas/Picture")->getComponent<Animator>();
    frames(5 * 60 + 1);
    // Either sign will do: the trigger may already have been used up, and then the picture has
    // begun to show.
    EXPECT_TRUE(animator->isTriggerSet("fadein") || rt.find("Canvas/Picture")->getComponent<Image>()->color.a > 0)
        << "the company picture fades in at 5 s";
    // These frames come on top of the 301 already run: 13 s are 780 frames, so the menu is due
    // between 479 and 481 frames from here.
    const int at = framesToMenu(900);
    EXPECT_GE(at + 5 * 60 + 1, 13 * 60);
    EXPECT_LE(at + 5 * 60 + 1, 13 * 60 + 2);
    EXPECT_EQ(rt.find("Canvas/Picture"), nullptr);

    // Back to the first scene in the same run: straight on to the menu.
    rt.loadScene(0);
    EXPECT_LE(framesToMenu(3), 2);
}

TEST_F(TriggersTest, FirstMenuVisitCreatesTheReaderLaterVisitsAskForTheBannerAndInterstitial) {
    device.reachable = false;  // offline: the packaged file alone, then the ad caller
    rt.loadSceneNow("Menu");
    ASSERT_TRUE(framesUntil([] { return Adscaller::instance.get() != nullptr; }));
    EXPECT_EQ(AdIDs::Account_Name, "pub");
    EXPECT_FALSE(network.creativeOnScreen()) << "the first visit shows no interstitial";
    settle();
    order(0, "admob");
    rt.loadScene("Menu");
    frames(2);
    EXPECT_TRUE(network.creativeOnScreen()) << "a later visit asks for the level-selection interstitial";
    EXPECT_EQ(rt.findObjectsOfType<ReaderXMLController>().size(), 0u) << "the reader is made once per run";
}

TEST_F(TriggersTest, LoadingBarFillsInSixSecondsOfGameTimeThenOpensThePanels) {
    GameObject& root = rt.createObject("Loading");
    GameObject& bar = rt.createObject("Bar", &root);
    bar.addComponent<Slider>();
    GameObject& panel = rt.createObject("InterstitialPanel");
    panel.setActive(false);
    Text& percent = rt.createObject("Percent").addComponent<Text>();
    auto& loading = root.addComponent<LoadingAds>();
    loading.LoadAdsSlider = &bar;
    loading.InterstitialObj = &panel;
    loading.Prcnt = &percent;
    // 180 frames are 3 of the 6 seconds, hence 50 %.
    frames(180);
    EXPECT_EQ(percent.text, "50 %");
    rt.setTimeScale(0);
    frames(100);
    EXPECT_EQ(percent.text, "50 %") << "paused: the bar stands still";
    rt.setTimeScale(1);
    // One frame more than the remaining 180, so the bar has filled and handed over: panel on,
    // loading object off, slider back at 0.
    frames(181);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(bar.getComponent<Slider>()->value(), 0.0f);
}

}  // namespace
}  // namespace orrin::test
