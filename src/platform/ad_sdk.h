#pragma once
// The two ad SDKs as the game sees them, runtime services (rt.service<MobileAds>(),
// rt.service<PlacementAds>()).
//
// Both behave as real SDKs do: loads are asynchronous and complete on a later frame,
// with a fill or a failure; every event arrives on the main thread from
// dispatchEvents(), which the adapters call once a frame. An ad shown full screen
// keeps the screen until its close event; rewards arrive only when the ad was viewed.
#include <functional>
#include <memory>
#include <string>

namespace orrin {

// Events of one ad object, set before its load. Empty slots are skipped.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> userEarnedReward;  // rewarded formats only
    std::function<void()> failedToPresent;   // rewarded interstitial only
};

enum class BannerSize { Banner, MediumRectangle };
enum class AdAnchor { TopLeft, BottomLeft };

class BannerView {
public:
    virtual ~BannerView() = default;
    AdEvents events;
    // A loaded banner shows itself unless hidden.
    virtual void loadAd() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
    virtual bool isVisible() const = 0;
};

// Interstitials, rewarded videos and rewarded interstitials.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    AdEvents events;
    virtual void loadAd() = 0;
    virtual bool isLoaded() const = 0;
    // Nothing happens when the ad is not loaded (or was shown already).
    virtual void show() = 0;
    virtual void destroy() = 0;
};

class MobileAds {
public:
    virtual ~MobileAds() = default;
    virtual void initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size, AdAnchor anchor) = 0;
    virtual std::shared_ptr<FullScreenAd> createInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<FullScreenAd> createRewarded(const std::string& unitId) = 0;
    // Loads a rewarded interstitial; `done` gets the ad, or null and the error.
    virtual void loadRewardedInterstitial(
        const std::string& unitId, std::function<void(std::shared_ptr<FullScreenAd>, const std::string& error)> done) = 0;
    // Delivers the events that are due, on the caller's (main) thread.
    virtual void dispatchEvents() = 0;
};

// The second SDK: named placements with load and show listeners.
enum class ShowCompletion { Skipped = 0, Completed = 1, Unknown = 2 };

struct PlacementLoadListener {
    std::function<void(const std::string& placement)> loaded;
    std::function<void(const std::string& placement, const std::string& kind, const std::string& message)> failed;
};

struct PlacementShowListener {
    std::function<void(const std::string& placement, const std::string& kind, const std::string& message)> failed;
    std::function<void(const std::string& placement)> started;
    std::function<void(const std::string& placement)> clicked;
    std::function<void(const std::string& placement, ShowCompletion state)> completed;
};

class PlacementAds {
public:
    virtual ~PlacementAds() = default;
    virtual bool isSupported() const = 0;
    virtual bool isInitialized() const = 0;
    virtual void initialize(const std::string& gameId, bool testMode, std::function<void()> complete,
                            std::function<void(const std::string& kind, const std::string& message)> failed) = 0;
    virtual void load(const std::string& placement, PlacementLoadListener listener = {}) = 0;
    virtual void show(const std::string& placement, PlacementShowListener listener = {}) = 0;
    virtual void dispatchEvents() = 0;
};

}  // namespace orrin
