/*
 * Builds the test ads' objects and runs the full-screen one. buildTestAdScreen() lays out
 * backdrop, press blocker, texts and close button, then gives the input to a TestAdScreen
 * component; its update() counts the time and close() ends it, by button, Escape or timer. close()
 * gives the input back, removes the objects and tells the network whether the ad was viewed.
 * buildTestBanner() only makes a hidden strip, which its caller shows.
 */
#include "engine/ads/test_ad_creative.h"

#include <cmath>

#include "engine/ads/test_ad_network.h"
#include "platform/runtime.h"

namespace orrin {

// The close button finds close() through this name, so it has to match the one given to bind().
TestAdScreen::TestAdScreen() { op("Close", &TestAdScreen::close); }

void TestAdScreen::update() {
    if (closed_) return;
    // Real time is used because the network sets the game's time scale to 0 while the ad is open.
    const double now = runtime().time().realtime;
    if (opened_ < 0) opened_ = now;
    const double elapsed = now - opened_;
    if (rewarded && !viewed_ && elapsed >= rewardSeconds) viewed_ = true;
    if (Text* t = countdown.get()) {
        // Rounding up keeps the countdown from showing 0 before the reward: 2 seconds with 0.3
        // gone shows 2, and with 1.9 gone shows 1.
        if (!rewarded) t->text = "Test ad";
        else if (viewed_) t->text = "Reward earned";
        else t->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(rewardSeconds - elapsed))) + " s";
    }
    // The ad holds the input while it is on screen: Escape is its own, not the game's.
    if (runtime().input().holderKeyDown("Escape") || (closeAfter > 0 && elapsed >= closeAfter)) close();
}

void TestAdScreen::close() {
    if (closed_) return;
    // Set before anything else, so a second close, or an update before the object is gone, does
    // not report twice.
    closed_ = true;
    runtime().input().release(*this);
    if (hasObject()) runtime().destroy(gameObject());
    // An ad without a reward counts as viewed however early it is closed.
    if (network) network->creativeClosed(!rewarded || viewed_);
}

namespace {

Text& label(Runtime& rt, GameObject& parent, const std::string& name, const std::string& text, UiRect rect, int size) {
    Text& t = rt.createObject(name, &parent).addComponent<Text>();
    t.text = text;
    t.rect = rect;
    t.fontSize = size;
    return t;
}

}  // namespace

GameObject& buildTestAdScreen(Runtime& rt, TestAdNetwork& network, const std::string& text, bool rewarded,
                              double rewardSeconds, double closeAfter) {
    GameObject& root = rt.createObject("TestAdScreen");
    rt.markSurvivesSceneLoads(root);
    root.addComponent<SortingLayer>().order = kFullScreenAdLayer;
    Image& back = root.addComponent<Image>();
    back.color = Color::fromBytes(18, 24, 40, 245);
    back.rect = {{0, 0}, {1280, 720}};
    auto& screen = root.addComponent<TestAdScreen>();
    // A disabled button over the whole screen, with a clear picture so that it draws
    // nothing: no press reaches what lies under the ad.
    GameObject& cover = rt.createObject("Cover", &root);
    cover.addComponent<Image>().color = Color::fromBytes(0, 0, 0, 0);
    Button& blocker = cover.addComponent<Button>();
    blocker.rect = back.rect;
    blocker.interactable = false;
    screen.network = &network;
    screen.rewarded = rewarded;
    screen.rewardSeconds = rewardSeconds;
    screen.closeAfter = closeAfter;
    label(rt, root, "Title", text, {{140, 380}, {1000, 120}}, 36);
    screen.countdown = &label(rt, root, "Countdown", "", {{140, 260}, {1000, 80}}, 36);
    GameObject& close = rt.createObject("Close", &root);
    const UiRect closeRect{{1140, 620}, {120, 80}};
    Image& face = close.addComponent<Image>();
    face.color = Color::fromBytes(200, 40, 40);
    face.rect = closeRect;
    Button& button = close.addComponent<Button>();
    button.rect = closeRect;
    button.bind(screen, "Close");
    label(rt, close, "CloseLabel", "X", closeRect, 48);
    rt.input().hold(screen);
    return root;
}

GameObject& buildTestBanner(Runtime& rt, const std::string& text, bool top, bool rectangle) {
    GameObject& root = rt.createObject(rectangle ? "TestAdRectangle" : "TestAdBanner");
    rt.markSurvivesSceneLoads(root);
    root.addComponent<SortingLayer>().order = kBannerLayer;
    const Vec2 size = rectangle ? Vec2{300, 250} : Vec2{1280, kTopBannerHeight};
    // y is measured from the bottom: a top strip starts at 720 - 50 = 670.
    const UiRect rect{{0, top ? 720 - size.y : 0}, size};
    Image& strip = root.addComponent<Image>();
    strip.color = Color::fromBytes(250, 220, 60, 235);
    strip.rect = rect;
    Text& t = root.addComponent<Text>();
    t.text = text;
    t.color = Color::black();
    t.fontSize = 22;
    t.rect = rect;
    root.setActive(false);
    return root;
}

}  // namespace orrin
