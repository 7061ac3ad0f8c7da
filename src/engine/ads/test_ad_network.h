#pragma once
// A test ad network behind both SDK interfaces. A JSON settings file chooses, per
// ad-unit id or placement name, how long a load takes and whether it fills:
//
//   {"default": {"delay": 0.5, "fill": true},
//    "units": {"unit-id": {"delay": 2, "fill": false, "error": "No fill"}},
//    "show_seconds": 3, "reward_seconds": 2, "load_timeout_seconds": 30}
//
// Loads complete on a later frame in real time; events wait in a queue until
// dispatchEvents(). A shown full-screen ad is a test creative on screen (a close
// button, Escape too, and a countdown before a reward) that pauses the game's time and
// sound and gives both back as they were (the time scale only when the game has not
// set one of its own meanwhile), holds the input while it is on screen and is drawn
// over the game's interface; a headless run closes it by itself after "show_seconds".
// A shown top banner takes its strip of the screen (Runtime::screenInsets). A rewarded ad pays only when its countdown ran out before the close.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ad_sdk.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace orrin {

class Runtime;
class Log;

struct TestAdUnit {
    double delay = 0.5;
    bool fill = true;
    std::string error = "No fill";
};

struct TestAdNetworkSettings {
    TestAdUnit defaults;
    std::map<std::string, TestAdUnit> units;
    double showSeconds = 3;    // a headless creative closes itself after this
    double rewardSeconds = 2;  // countdown of rewarded formats
    // A load slower than this fails with a time-out when the time-out is reached.
    double loadTimeoutSeconds = 30;
    const TestAdUnit& unit(const std::string& id) const;
    // What a load of `id` does: the unit's settings, or a time-out.
    TestAdUnit outcome(const std::string& id) const;
    // A missing file gives the defaults; a damaged one too, with a log line.
    static TestAdNetworkSettings load(const std::filesystem::path& file, Log* log = nullptr);
};

class TestAdNetwork : public MobileAds, public PlacementAds {
public:
    TestAdNetwork(Runtime& rt, TestAdNetworkSettings settings, bool headless);
    ~TestAdNetwork() override;

    // MobileAds
    void initialize(std::function<void()> done) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size, AdAnchor anchor) override;
    std::shared_ptr<FullScreenAd> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<FullScreenAd> createRewarded(const std::string& unitId) override;
    void loadRewardedInterstitial(const std::string& unitId,
                                  std::function<void(std::shared_ptr<FullScreenAd>, const std::string&)> done) override;

    // PlacementAds
    bool isSupported() const override { return true; }
    bool isInitialized() const override { return initialized_; }
    void initialize(const std::string& gameId, bool testMode, std::function<void()> complete,
                    std::function<void(const std::string&, const std::string&)> failed) override;
    void load(const std::string& placement, PlacementLoadListener listener = {}) override;
    void show(const std::string& placement, PlacementShowListener listener = {}) override;

    void dispatchEvents() override;

    TestAdNetworkSettings& settings() { return settings_; }
    // What tests look at: requests per unit id in order, and the creative on screen.
    const std::vector<std::string>& requests() const { return requests_; }
    bool creativeOnScreen() const;
    // Closes the creative on screen as its close button does.
    void closeCreative();
    int shownCount() const { return shown_; }

    // Used by the ads and the creative.
    void queue(double delay, std::function<void()> event);
    void note(const std::string& unitId) { requests_.push_back(unitId); }
    // Opens the creative; `closed(viewed)` runs when it goes. False while one is open.
    bool openCreative(const std::string& label, bool rewarded, std::function<void(bool viewed)> closed);
    void creativeClosed(bool viewed);
    Runtime& runtime() { return rt_; }
    bool headless() const { return headless_; }

private:
    struct Pending {
        double due;
        long long frame;
        std::function<void()> fire;
    };
    Runtime& rt_;
    TestAdNetworkSettings settings_;
    bool headless_;
    bool initialized_ = false;
    std::vector<Pending> pending_;
    std::vector<std::string> requests_;
    std::map<std::string, bool> placementLoaded_;
    std::function<void(bool)> onCreativeClosed_;
    Ref<GameObject> creativeObject_;  // on screen, while open
    bool creativeOpen_ = false;
    float savedTimeScale_ = 1;
    std::uint64_t pausedAtSet_ = 0;  // the runtime's count of time-scale sets after the pause
    bool savedListenerPaused_ = false;
    int shown_ = 0;
};

}  // namespace orrin
