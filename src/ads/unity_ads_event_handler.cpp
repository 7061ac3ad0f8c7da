/*
 * Passes load and show requests to the placement ad SDK and turns its callbacks into two
 * availability flags. Start initializes the SDK, its completion requests both placements, a load
 * event raises the matching flag, and a show request uses that flag up. Update has the SDK
 * dispatch its events every frame. The callbacks hold a reference to this component and do nothing
 * once it is gone.
 */
#include "ads/unity_ads_event_handler.h"

#include "ads/ad_guard.h"
#include "ads/ad_ids.h"
#include "ads/main_ads_manager_controller.h"
#include "platform/device.h"
#include "platform/runtime.h"

namespace orrin {

// Looked up anew on every use and null when no such service is registered, so callers test the
// result.
PlacementAds* UnityAdsEventHandler::sdk() const { return runtime().service<PlacementAds>(); }

void UnityAdsEventHandler::awake() {
    instance = this;
    runtime().markSurvivesSceneLoads(gameObject());
}

void UnityAdsEventHandler::onDestroy() {
    // Cleared only while it still points here, because the awake of a newer handler may already
    // have replaced it.
    if (instance.get() == this) instance.reset();
}

void UnityAdsEventHandler::start() {
    if (!onAndroid(runtime())) return;
    ads::guarded(runtime(), [&] {
        PlacementAds* s = sdk();
        // Returning here also skips the two first loads, which follow from
        // OnInitializationComplete; a placement is then first loaded by a show request that finds
        // its flag down.
        if (!s || !s->isSupported() || s->isInitialized()) return;
        runtime().log().write("Initializing the placement ad SDK.");
        Ref<UnityAdsEventHandler> self(this);
        s->initialize(
            AdIDs::UnityId, false,
            [self] {
                if (auto* h = self.get()) h->OnInitializationComplete();
            },
            [self](const std::string& kind, const std::string& message) {
                if (auto* h = self.get()) h->OnInitializationFailed(kind, message);
            });
    });
}

void UnityAdsEventHandler::update() {
    // Runs without the platform check of start, so the null test alone covers a run that has no
    // SDK service.
    if (PlacementAds* s = sdk()) s->dispatchEvents();
}

void UnityAdsEventHandler::OnInitializationComplete() {
    runtime().log().write("Placement ad SDK initialization complete.");
    LoadInerstitialAd();
    LoadRewardedAd();
}

// Leaves both flags as they are and schedules no new attempt.
void UnityAdsEventHandler::OnInitializationFailed(const std::string& kind, const std::string& message) {
    runtime().log().write("Placement ad SDK initialization failed: " + kind + " - " + message);
}

// One set of callbacks serves both placements, because the SDK hands back the placement name and
// the handlers choose the flag by it.
PlacementLoadListener UnityAdsEventHandler::loadListener() {
    Ref<UnityAdsEventHandler> self(this);
    PlacementLoadListener l;
    l.loaded = [self](const std::string& p) {
        if (auto* h = self.get()) h->OnUnityAdsAdLoaded(p);
    };
    l.failed = [self](const std::string& p, const std::string& k, const std::string& m) {
        if (auto* h = self.get()) h->OnUnityAdsFailedToLoad(p, k, m);
    };
    return l;
}

// Only failure and completion are listened to; the other events of a show change nothing here.
PlacementShowListener UnityAdsEventHandler::showListener() {
    Ref<UnityAdsEventHandler> self(this);
    PlacementShowListener l;
    l.failed = [self](const std::string& p, const std::string& k, const std::string& m) {
        if (auto* h = self.get()) h->OnUnityAdsShowFailure(p, k, m);
    };
    l.completed = [self](const std::string& p, ShowCompletion state) {
        if (auto* h = self.get()) h->OnUnityAdsShowComplete(p, state);
    };
    return l;
}

void UnityAdsEventHandler::LoadInerstitialAd() {
    ads::guarded(runtime(), [&] {
        runtime().log().write("Loading interstitial placement: " + interstitial_placement);
        if (PlacementAds* s = sdk()) s->load(interstitial_placement, loadListener());
    });
}

void UnityAdsEventHandler::LoadRewardedAd() {
    ads::guarded(runtime(), [&] {
        runtime().log().write("Loading rewarded placement: " + rewarded_placement);
        if (PlacementAds* s = sdk()) s->load(rewarded_placement, loadListener());
    });
}

// With the default names, "video" raises the interstitial flag and "rewardedVideo" the rewarded
// one; any other name is logged and changes neither.
void UnityAdsEventHandler::OnUnityAdsAdLoaded(const std::string& placement) {
    runtime().log().write("Ad Loaded: " + placement);
    if (placement == interstitial_placement) is_Available_Interest = true;
    else if (placement == rewarded_placement) is_Available_RewardVideo = true;
}

// Used by both failure paths, so a placement that failed to load or to show is no longer offered.
// The next show request for it finds the flag down and loads it again.
void UnityAdsEventHandler::clearFlag(const std::string& placement) {
    if (placement == interstitial_placement) is_Available_Interest = false;
    else if (placement == rewarded_placement) is_Available_RewardVideo = false;
}

void UnityAdsEventHandler::OnUnityAdsFailedToLoad(const std::string& placement, const std::string& kind,
                                                  const std::string& message) {
    runtime().log().write("Error loading Ad Unit " + placement + ": " + kind + " - " + message);
    clearFlag(placement);
}

void UnityAdsEventHandler::OnUnityAdsShowFailure(const std::string& placement, const std::string& kind,
                                                 const std::string& message) {
    runtime().log().write("Error showing Ad Unit " + placement + ": " + kind + " - " + message);
    clearFlag(placement);
}

void UnityAdsEventHandler::OnUnityAdsShowComplete(const std::string& placement, ShowCompletion state) {
    // A reward needs both the rewarded placement and the Completed state, so an interstitial that
    // ends, or a rewarded ad that ends in another state, gives nothing.
    if (placement != rewarded_placement || state != ShowCompletion::Completed) return;
    runtime().log().write("Rewarded placement completed");
    if (MainAdsManagerController* m = MainAdsManagerController::instance.get()) m->give_Reward();
    ads::guarded(runtime(), [&] {
        if (PlacementAds* s = sdk()) s->load("Rewarded_Android");
    });
}

// With the flag down this call only starts a load and shows nothing, and the ad does not appear by
// itself once loaded. The caller has to ask again after the load event, or check
// is_interestitialAD_Available first.
void UnityAdsEventHandler::show_Interst_Ad() {
    ads::guarded(runtime(), [&] {
        if (!is_Available_Interest) return LoadInerstitialAd();
        is_Available_Interest = false;  // shown: not available until the next load
        if (PlacementAds* s = sdk()) s->show(interstitial_placement, showListener());
    });
}

void UnityAdsEventHandler::show_RewardVideo_Ad() {
    ads::guarded(runtime(), [&] {
        // Same rule as for the interstitial: the request is spent on loading, and no reward can
        // follow from it.
        if (!is_Available_RewardVideo) return LoadRewardedAd();
        // Lowered before the show call, so a second request made while the ad is up loads instead
        // of showing the same ad twice.
        is_Available_RewardVideo = false;
        if (PlacementAds* s = sdk()) s->show(rewarded_placement, showListener());
    });
}

}  // namespace orrin
