#pragma once
// The adapter to the mobile ad SDK: top banner and medium rectangle with a fallback
// over three ad-unit ids, interstitial, any-interstitial, rewarded interstitial and
// rewarded video, the four interstitial placements and the store links. One per run,
// in the ad-caller object, kept across scene loads. SDK events arrive from the SDK's
// dispatch, which this component runs once a frame.
//
// A full-screen format is ready only from its load event until it is shown; the ad
// on screen is kept until its close event, even while the next one loads.
#include <memory>
#include <string>

#include "platform/ad_sdk.h"
#include "platform/component.h"

namespace orrin {

class Adscaller : public Component {
public:
    static inline Ref<Adscaller> instance;
    static inline std::shared_ptr<BannerView> bannerView;
    static inline std::shared_ptr<BannerView> bannerRec;
    static inline std::shared_ptr<FullScreenAd> interstitial, interstitialAny, rewardedvideo;
    // The full-screen ad on screen, until its close event.
    static inline std::shared_ptr<FullScreenAd> onScreen;

    std::shared_ptr<FullScreenAd> rewardedInterstitialAd;
    bool checkisbanner = false, checkisrectangle = false;
    bool check_ban_st = false, check_mban_st = false;
    bool checkisinterstitial = false, checkisinterstitialAny = false, checkisRewardinterstitial = false,
         checkisvideo = false;
    bool firstIDcheckinst = false, secondIDcheckinst = false;
    bool firstIDcheck_rewardinst = false, secondIDcheck_rewardinst = false;
    int pausecount = 0;
    bool checkingbanad = false, checkingrecad = false;
    bool firstIDcheckban = false, secondIDcheckban = false;
    bool firstIDcheckbanrec = false, secondIDcheckbanrec = false;

    Adscaller();
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void startupadscaller();
    // Through the live instance; nothing when there is none.
    static void show_smartbanner(Runtime& rt);
    static void hide_smartbanner(Runtime& rt);
    void request_admob_smartbanner();
    void show_admob_smartbanner();
    void hide_admob_smartbanner();
    void hide_allbanner();
    void request_admob_mediumrectangle();
    void show_admob_mediumrectangle();
    void hide_admob_mediumrectangle();

    const std::string& get_admob_banIDs() const;
    const std::string& get_admob_banrecIDs() const;
    const std::string& get_admob_instIDs() const;
    const std::string& get_admob_rewardinstIDs() const;

    // Top banner and rectangle events.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& error);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLoadedRec();
    void HandleAdFailedToLoadRec(const std::string& error);
    void HandleAdOpenedRec();
    void HandleAdClosedRec();
    void HandleAdLeftApplication();

    // Full-screen formats.
    void RequestInterstitial();
    void RequestInterstitialAny();
    void Request_RewardedInterstitial();
    void RequestVideo();
    void show_AdmobInsterstitial();
    void show_AdmobInsterstitialAny();
    void show_AdmobVideo();
    void ShowRewardedInterstitialAd();
    void request_firstadscaller() { checkisinterstitial = false; }

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& error);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed(FullScreenAd* ad);
    void HandleInterstitialClosing();
    void HandleInterstitialLeftApplication();
    void HandleInterstitialLoadedAny();
    void HandleInterstitialFailedToLoadAny(const std::string& error);
    void HandleInterstitialOpenedAny();
    void adLoadCallback(std::shared_ptr<FullScreenAd> ad, const std::string& error);
    void userEarnedRewardCallback();
    void HandleAdFailedToPresent();
    void HandleVideoLoaded();
    void HandleVideoFailedToLoad(const std::string& error);
    void HandleVideoOpened();
    void HandleVideoClosed(FullScreenAd* ad);
    void HandleVideoEarnedReward();

    // Placements, called when panels open.
    void on_levelselection();
    void on_fail_sucess_commercial_AD();
    void on_exit_AD();
    void on_pause_AD();
    void moreapps_Link();
    void rateus_Link();

    // Drops the SDK objects of the run (tests start each case from none).
    static void resetStatics();

private:
    void showSmartbannerOp() { show_smartbanner(runtime()); }
    MobileAds* sdk() const;
    void placement(bool suppressed, int order);
    // Destroys an SDK object unless it is the one on screen.
    static void retire(std::shared_ptr<FullScreenAd>& slot);
    AdEvents bannerEvents(bool rectangle);
};

}  // namespace orrin
