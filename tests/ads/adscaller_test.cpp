// The ad caller's formats: the three-id fallbacks of banner, rectangle, interstitial
// and rewarded interstitial, the rectangle placeholders, and the platform switch.
#include "ad_caller_fixture.h"
#include "ads/native_placeholders.h"

namespace orrin::test {
namespace {

using namespace builtin_ids;

// The units are set before the caller starts, because its start-up already sends the first
// request. Two failures and one load at 0.1 s each take about 0.3 s, well inside the one second of
// settle.
TEST_F(AdCallerTest, TopBannerFallsBackToItsThirdIdAndShows) {
    unit(kBanner[0], false);
    unit(kBanner[1], false);
    Adscaller& a = startCaller();
    EXPECT_TRUE(a.checkingbanad);
    Adscaller::show_smartbanner(rt);  // while loading: nothing new
    settle();
    EXPECT_TRUE(a.checkisbanner);
    EXPECT_FALSE(a.firstIDcheckban || a.secondIDcheckban) << "a load clears the pair";
    EXPECT_EQ(requestsOf(kBanner[0]) + requestsOf(kBanner[1]) + requestsOf(kBanner[2]), 3);
    ASSERT_TRUE(Adscaller::bannerView);
    EXPECT_TRUE(Adscaller::bannerView->isVisible());
    EXPECT_TRUE(rt.find("TestAdBanner")) << "the test creative's strip is on screen";
    // Hiding keeps the banner object and its loaded ad, which is why the next show needs no
    // request and the count for the third id stays at one.
    a.hide_admob_smartbanner();
    EXPECT_FALSE(Adscaller::bannerView->isVisible());
    Adscaller::show_smartbanner(rt);
    EXPECT_TRUE(Adscaller::bannerView->isVisible()) << "a loaded banner is shown again, not reloaded";
    EXPECT_EQ(requestsOf(kBanner[2]), 1);
}

TEST_F(AdCallerTest, RectangleTriesEachIdOnceThenWaitsForTheNextPlaceholder) {
    for (const char* id : kRectangle) unit(id, false);
    Adscaller& a = startCaller();
    GameObject& panel = rt.createObject("Panel");
    GameObject& icon = rt.createObject("Icon", &panel);
    auto& placeholder = panel.addComponent<AdsFBNativeADs>();
    placeholder.Adicon = &icon;
    EXPECT_TRUE(icon.activeSelf()) << "the icon stands in while no rectangle is loaded";
    settle();
    // A count of one per id shows that the chain ends after the third failure and does not start
    // over by itself.
    for (const char* id : kRectangle) EXPECT_EQ(requestsOf(id), 1) << id;
    EXPECT_FALSE(a.checkisrectangle);
    EXPECT_TRUE(logged("HandleFailedToReceivereccAd event received with message: No fill"));

    // Only the first id fills now. Closing and reopening the panel begins a fresh chain there,
    // which brings its count to two.
    unit(kRectangle[0], true);
    panel.setActive(false);
    EXPECT_FALSE(icon.activeSelf());
    panel.setActive(true);
    settle();
    EXPECT_EQ(requestsOf(kRectangle[0]), 2) << "a new request starts again from the first id";
    EXPECT_TRUE(a.checkisrectangle);
    EXPECT_FALSE(Adscaller::bannerRec->isVisible()) << "a loaded rectangle hides until a placeholder shows it";
    // The load finished while the panel was open, and that alone shows nothing. The rectangle
    // appears when a placeholder is enabled with a loaded one at hand, hence this second close and
    // open.
    panel.setActive(false);
    panel.setActive(true);
    EXPECT_TRUE(Adscaller::bannerRec->isVisible());
    EXPECT_FALSE(icon.activeSelf());
    EXPECT_FALSE(Adscaller::bannerView->isVisible()) << "the top banner makes way";
    panel.setActive(false);
    EXPECT_FALSE(Adscaller::bannerRec->isVisible());
    EXPECT_TRUE(Adscaller::bannerView->isVisible()) << "and comes back when the panel closes";
}

TEST_F(AdCallerTest, InterstitialAndRewardedInterstitialFallbacks) {
    // The interstitial fails once and loads on its second id, while the rewarded interstitial
    // fails on all three, so one run covers both outcomes.
    unit(kInter[0], false);
    for (const char* id : kRewardInter) unit(id, false);
    Adscaller& a = startCaller();
    settle();
    EXPECT_TRUE(a.checkisinterstitial);
    EXPECT_EQ(requestsOf(kInter[1]), 1);
    EXPECT_FALSE(a.firstIDcheckinst || a.secondIDcheckinst);
    EXPECT_FALSE(a.checkisRewardinterstitial);
    for (const char* id : kRewardInter) EXPECT_EQ(requestsOf(id), 1) << id;
    // The message is joined on without a space, and logged compares whole lines, so the text must
    // stay exactly like this.
    EXPECT_TRUE(logged("Failed to load RI withNo fill"));
    // Unlike the rectangle, this format does not go back to its first id after a full failure: the
    // first stays at one request and the third rises to two.
    a.Request_RewardedInterstitial();
    settle();
    EXPECT_EQ(requestsOf(kRewardInter[0]), 1) << "later requests use the third id only";
    EXPECT_EQ(requestsOf(kRewardInter[2]), 2);
}

TEST_F(AdCallerTest, OffThePhoneNoBannerAndNoPlacement) {
    // Set before the caller is created, since the start-up requests depend on the platform.
    device.platformValue = DevicePlatform::Desktop;
    Adscaller& a = startCaller();
    settle();
    EXPECT_FALSE(Adscaller::bannerView) << "banners run on the phone only";
    EXPECT_TRUE(a.checkisinterstitial) << "full-screen loads have no platform test";
    // An interstitial is loaded at this point, so the empty screen comes from the platform test on
    // showing and not from a lack of ads.
    a.on_levelselection();
    EXPECT_FALSE(network.creativeOnScreen());
}

TEST_F(AdCallerTest, AdsOffStopsEveryRequestAndLeavesTheBannerAsItIs) {
    Adscaller& a = startCaller();
    settle();
    ASSERT_TRUE(Adscaller::bannerView->isVisible());
    // The argument of Check_AD_performance picks an entry of this list: 0 is "ab", which turns
    // Check_AB off and hides the banner, 1 is "no", which turns it on again, and 2 is "all", which
    // sets Ads_Off.
    order(4, "ab,no,all");
    mediator().Check_AD_performance(0);
    EXPECT_FALSE(AdIDs::Check_AB);
    EXPECT_FALSE(Adscaller::bannerView->isVisible());
    mediator().Check_AD_performance(1);
    EXPECT_TRUE(AdIDs::Check_AB);
    Adscaller::show_smartbanner(rt);
    mediator().Check_AD_performance(2);
    EXPECT_TRUE(AdIDs::Ads_Off);
    // Counted after Ads_Off is set. The calls below ask for a banner, an interstitial, a pause ad
    // and a video, and settle leaves time for a late request to show up in the count.
    const auto before = network.requests().size();
    Adscaller::show_smartbanner(rt);
    a.RequestInterstitial();
    a.on_pause_AD();
    mediator().show_AD_Video();
    settle();
    EXPECT_EQ(network.requests().size(), before);
    EXPECT_FALSE(network.creativeOnScreen());
}

}  // namespace
}  // namespace orrin::test

namespace orrin::test {
namespace {

// A load the network never answers in time fails at the time-out, so the next id is tried.
TEST_F(AdCallerTest, ASlowLoadTimesOutAndTheNextIdIsTried) {
    // The first id would answer after 60 s, so only the time-out can end it. At 1.5 s it is still
    // loading; by 2.5 s it has failed at 2 s and the second id has loaded about 0.1 s later.
    network.settings().loadTimeoutSeconds = 2;
    unit(builtin_ids::kBanner[0], true, 60);
    Adscaller& a = startCaller();
    settle(1.5);
    EXPECT_TRUE(a.checkingbanad);
    settle(1);
    EXPECT_TRUE(a.checkisbanner);
    EXPECT_EQ(requestsOf(builtin_ids::kBanner[1]), 1);
}

}  // namespace
}  // namespace orrin::test
