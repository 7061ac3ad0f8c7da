// The test network's creatives against the game under them: a full-screen ad takes
// every key while it is on screen, gives back only the time scale it took, and a shown
// top banner takes its strip of the screen.
#include "ads/ad_caller_fixture.h"
#include "screens/back_key.h"

namespace orrin::test {
namespace {

// Stands for the screen under the ad: its back key and what the rifle would read.
class UnderTheAd : public Component {
public:
    UnderTheAd() { op("Back", &UnderTheAd::back); }
    void back() { ++backs; }
    void update() override {
        if (runtime().input().actionDown("Fire")) ++shots;
    }
    int backs = 0, shots = 0;
};

class TestAdNetworkTest : public AdCallerTest {
protected:
    TestAdNetworkTest() {
        rt.registerScene({"Menu", [](Runtime& r, Scene&) {
                              GameObject& screen = r.createObject("Menu");
                              auto& under = screen.addComponent<UnderTheAd>();
                              screen.addComponent<BackKey>().onBack = {&under, "Back", {}};
                          }, nullptr});
        rt.loadSceneNow("Menu");
        under = rt.findObjectOfType<UnderTheAd>();
        order(0, "admob");
        startCaller();
        settle();
    }
    void press(const std::string& key) {
        rt.input().queuePress(key);
        rt.input().queueRelease(key);
        frames(1);
    }
    UnderTheAd* under = nullptr;
};

TEST_F(TestAdNetworkTest, AnAdOnScreenTakesEveryKeyAndTheOneThatClosesIt) {
    Adscaller::instance->on_levelselection();
    ASSERT_TRUE(network.creativeOnScreen());
    press("Mouse0");
    press("Space");
    EXPECT_EQ(under->shots, 0) << "no shot behind the ad";
    EXPECT_TRUE(network.creativeOnScreen());
    press("Escape");
    EXPECT_FALSE(network.creativeOnScreen()) << "Escape closes the ad";
    EXPECT_EQ(under->backs, 0) << "and does nothing else";
    press("Escape");
    EXPECT_EQ(under->backs, 1) << "the next press is the screen's again";
    press("Space");
    EXPECT_EQ(under->shots, 1);
}

TEST_F(TestAdNetworkTest, TheTimeScaleComesBackOnlyWhenTheGameSetNoneOfItsOwnMeanwhile) {
    const struct {
        const char* what;
        float before;
        float setBehind;  // below 0: the game sets nothing while the ad is open
        float after;
    } cases[] = {
        {"a paused hunt stays paused", 0.001f, -1, 0.001f},
        {"a menu runs again", 1, -1, 1},
        {"the success panel opened with the ad and froze the hunt", 1, 0.001f, 0.001f},
        {"the failure panel's own scale stands", 0.001f, 0.0001f, 0.0001f},
    };
    for (const auto& c : cases) {
        rt.setTimeScale(c.before);
        Adscaller::instance->on_levelselection();
        ASSERT_TRUE(network.creativeOnScreen()) << c.what;
        EXPECT_EQ(rt.timeScale(), 0) << c.what;
        if (c.setBehind >= 0) rt.setTimeScale(c.setBehind);
        frames(2);
        network.closeCreative();
        EXPECT_FLOAT_EQ(rt.timeScale(), c.after) << c.what;
        rt.setTimeScale(1);
        settle();  // the next interstitial loads
    }
}

TEST_F(TestAdNetworkTest, AShownTopBannerTakesItsStripOfTheScreen) {
    ASSERT_TRUE(Adscaller::bannerView && Adscaller::bannerView->isVisible());
    EXPECT_EQ(rt.screenInsets.top, 50);
    Adscaller::hide_smartbanner(rt);
    EXPECT_EQ(rt.screenInsets.top, 0) << "a hidden banner gives it back";
    Adscaller::instance->show_admob_smartbanner();
    EXPECT_EQ(rt.screenInsets.top, 50);
    Adscaller::bannerView->destroy();
    EXPECT_EQ(rt.screenInsets.top, 0);
}

}  // namespace
}  // namespace orrin::test
