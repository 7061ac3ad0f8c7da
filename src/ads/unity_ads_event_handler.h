#pragma once
// The adapter to the second ad SDK: an interstitial and a rewarded placement with
// load and show listeners. One per run, kept across scene loads. A placement is
// available from its load event until it is shown or fails.
#include <string>

#include "platform/ad_sdk.h"
#include "platform/component.h"

namespace orrin {

class UnityAdsEventHandler : public Component {
public:
    static inline Ref<UnityAdsEventHandler> instance;
    bool is_Available_Interest = false;
    bool is_Available_RewardVideo = false;
    std::string interstitial_placement = "video";
    std::string rewarded_placement = "rewardedVideo";

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void LoadInerstitialAd();
    void LoadRewardedAd();
    void show_Interst_Ad();
    void show_RewardVideo_Ad();
    bool is_interestitialAD_Available() const { return is_Available_Interest; }
    bool is_VideoAD_Available() const { return is_Available_RewardVideo; }

    void OnInitializationComplete();
    void OnInitializationFailed(const std::string& kind, const std::string& message);
    void OnUnityAdsAdLoaded(const std::string& placement);
    void OnUnityAdsFailedToLoad(const std::string& placement, const std::string& kind, const std::string& message);
    void OnUnityAdsShowFailure(const std::string& placement, const std::string& kind, const std::string& message);
    void OnUnityAdsShowComplete(const std::string& placement, ShowCompletion state);

private:
    PlacementAds* sdk() const;
    PlacementLoadListener loadListener();
    PlacementShowListener showListener();
    void clearFlag(const std::string& placement);
};

}  // namespace orrin
