// The full-screen formats of the ad caller, its placements and its store links.
#include <cctype>

#include "ads/ad_guard.h"
#include "ads/ad_ids.h"
#include "ads/adscaller.h"
#include "ads/main_ads_manager_controller.h"
#include "platform/ad_settings.h"
#include "platform/device.h"
#include "platform/runtime.h"

namespace orrin {

namespace {

// Both rewarded formats end here. The mediator does the paying; without one the reward is logged
// and lost.
void reward(Runtime& rt) {
    if (MainAdsManagerController* m = MainAdsManagerController::instance.get()) m->give_Reward();
    else rt.log().write("reward earned with no ad mediator");
}

// Calls `f` on the live caller, if it still exists, from an SDK event.
template <class F>
auto on(Adscaller& a, F f) {
    // Keeps a Ref and a copy of `f`, so the closure can outlive the caller. The open argument list
    // lets one wrapper serve events with no argument, with an error text or with a loaded ad.
    return [self = Ref<Adscaller>(&a), f](auto&&... args) {
        if (Adscaller* s = self.get()) f(*s, args...);
    };
}

}  // namespace

void Adscaller::retire(std::shared_ptr<FullScreenAd>& slot) {
    // The ad on screen must not be destroyed under the player. Its slot is emptied all the same,
    // and onScreen keeps it alive until the close event.
    if (slot && slot != onScreen) slot->destroy();
    slot.reset();
}

void Adscaller::RequestInterstitial() {
    if (AdIDs::Ads_Off) return;
    ads::guarded(runtime(), [&] {
        // Runs on each request, so a loaded ad that was not shown is destroyed and replaced.
        // Callers should not request while they still want the current one.
        retire(interstitial);
        MobileAds* s = sdk();
        if (!s) throw std::runtime_error("no mobile ad SDK");
        interstitial = s->createInterstitial(get_admob_instIDs());
        // Tells the close handler which ad has closed; by then `interstitial` already names the
        // next one. It is a plain pointer because a shared one, held in the ad's own events, would
        // keep the ad alive for good.
        FullScreenAd* ad = interstitial.get();
        interstitial->events.loaded = on(*this, [](Adscaller& a) { a.HandleInterstitialLoaded(); });
        interstitial->events.failedToLoad =
            on(*this, [](Adscaller& a, const std::string& e) { a.HandleInterstitialFailedToLoad(e); });
        interstitial->events.opening = on(*this, [](Adscaller& a) { a.HandleInterstitialOpened(); });
        interstitial->events.closed = on(*this, [ad](Adscaller& a) { a.HandleInterstitialClosed(ad); });
        interstitial->loadAd();
    });
}

void Adscaller::HandleInterstitialLoaded() {
    // The next load starts again from the first id.
    firstIDcheckinst = secondIDcheckinst = false;
    checkisinterstitial = true;
    runtime().log().write("HandleInterstitialLoaded admob event received.");
}

void Adscaller::HandleInterstitialFailedToLoad(const std::string& error) {
    checkisinterstitial = false;
    // Retries at once while another id is left; after the last one it logs, and nothing reloads
    // until the next request.
    if (ads::nextIdAfterFailure(firstIDcheckinst, secondIDcheckinst)) RequestInterstitial();
    else runtime().log().write("HandleInterstitialFailedToLoadinters admob event received with message: " + error);
}

void Adscaller::HandleInterstitialOpened() {
    // The order over one ad's life: show sets onScreen, this request empties the slot without
    // destroying the ad and loads the next, and the close event destroys the first through
    // onScreen.
    RequestInterstitial();  // the next one loads while this one is on screen
    runtime().log().write("HandleInterstitialOpened admob event received");
}

void Adscaller::HandleInterstitialClosed(FullScreenAd* ad) {
    // `ad` is just compared, not followed, as it may be gone already. A close event from an ad
    // that is not on screen leaves the current one alone.
    if (onScreen.get() == ad) onScreen->destroy(), onScreen.reset();
    runtime().log().write("HandleInterstitialClosed admob event received");
}

void Adscaller::HandleInterstitialClosing() { runtime().log().write("HandleInterstitialClosing admob event received"); }

void Adscaller::HandleInterstitialLeftApplication() {
    runtime().log().write("HandleInterstitialLeftApplication admob event received");
}

void Adscaller::show_AdmobInsterstitial() {
    ads::guarded(runtime(), [&] {
        if (!interstitial) return;
        checkisinterstitial = false;  // ready again only on the next load event
        // Must be set before show(): the opening event requests the next ad, and retire() would
        // destroy this one if onScreen did not name it.
        onScreen = interstitial;
        interstitial->show();
    });
}

void Adscaller::RequestInterstitialAny() {
    if (AdIDs::Ads_Off) return;
    ads::guarded(runtime(), [&] {
        retire(interstitialAny);
        MobileAds* s = sdk();
        if (!s) throw std::runtime_error("no mobile ad SDK");
        // This format has a single id, so its failure handler has nothing to fall back on and does
        // not retry.
        interstitialAny = s->createInterstitial(AdIDs::AdmobInter4);
        FullScreenAd* ad = interstitialAny.get();
        interstitialAny->events.loaded = on(*this, [](Adscaller& a) { a.HandleInterstitialLoadedAny(); });
        interstitialAny->events.failedToLoad =
            on(*this, [](Adscaller& a, const std::string& e) { a.HandleInterstitialFailedToLoadAny(e); });
        interstitialAny->events.opening = on(*this, [](Adscaller& a) { a.HandleInterstitialOpenedAny(); });
        // Shares the close handler with the other interstitial, which works because the handler
        // goes by onScreen and not by slot.
        interstitialAny->events.closed = on(*this, [ad](Adscaller& a) { a.HandleInterstitialClosed(ad); });
        interstitialAny->loadAd();
    });
}

void Adscaller::HandleInterstitialLoadedAny() {
    checkisinterstitialAny = true;
    runtime().log().write("HandleInterstitialLoadedAny admob event received.");
}

void Adscaller::HandleInterstitialFailedToLoadAny(const std::string& error) {
    checkisinterstitialAny = false;
    runtime().log().write("HandleInterstitialFailedToLoadintersAny admob event received with message: " + error);
}

void Adscaller::HandleInterstitialOpenedAny() {
    RequestInterstitialAny();
    runtime().log().write("HandleInterstitialOpened admob event received");
}

void Adscaller::show_AdmobInsterstitialAny() {
    ads::guarded(runtime(), [&] {
        if (!interstitialAny) return;
        checkisinterstitialAny = false;
        // Set before show() for the same reason as in show_AdmobInsterstitial().
        onScreen = interstitialAny;
        interstitialAny->show();
    });
}

void Adscaller::Request_RewardedInterstitial() {
    if (AdIDs::Ads_Off) return;
    ads::guarded(runtime(), [&] {
        retire(rewardedInterstitialAd);
        MobileAds* s = sdk();
        if (!s) throw std::runtime_error("no mobile ad SDK");
        // Here the SDK hands over a finished ad, where the other formats create an object first.
        // The slot therefore stays empty until adLoadCallback(), which also attaches the events.
        s->loadRewardedInterstitial(get_admob_rewardinstIDs(),
                                    on(*this, [](Adscaller& a, std::shared_ptr<FullScreenAd> ad, const std::string& e) {
                                        a.adLoadCallback(std::move(ad), e);
                                    }));
    });
}

void Adscaller::adLoadCallback(std::shared_ptr<FullScreenAd> ad, const std::string& error) {
    // A null ad means that the load failed, and `error` then says why.
    if (ad) {
        // A success puts the fallback back to the first id for the next request.
        firstIDcheck_rewardinst = secondIDcheck_rewardinst = false;
        rewardedInterstitialAd = ad;
        checkisRewardinterstitial = true;
        FullScreenAd* raw = ad.get();
        ad->events.failedToPresent = on(*this, [](Adscaller& a) { a.HandleAdFailedToPresent(); });
        ad->events.closed = on(*this, [raw](Adscaller& a) { a.HandleInterstitialClosed(raw); });
        return;
    }
    checkisRewardinterstitial = false;
    // Unlike the other formats the pair stays set: later requests use the third id.
    if (!firstIDcheck_rewardinst) {
        // Of three failures in a row, the first sets this flag and requests again, the second sets
        // the other flag and requests again, and the third is logged.
        firstIDcheck_rewardinst = true;
        Request_RewardedInterstitial();
    } else if (!secondIDcheck_rewardinst) {
        secondIDcheck_rewardinst = true;
        Request_RewardedInterstitial();
    } else {
        runtime().log().write("Failed to load RI with" + error);
    }
}

void Adscaller::ShowRewardedInterstitialAd() {
    ads::guarded(runtime(), [&] {
        if (!rewardedInterstitialAd) return;
        // Attached before show(), so the reward event cannot come without a handler.
        rewardedInterstitialAd->events.userEarnedReward = on(*this, [](Adscaller& a) { a.userEarnedRewardCallback(); });
        onScreen = rewardedInterstitialAd;
        rewardedInterstitialAd->show();
        checkisRewardinterstitial = false;
    });
}

void Adscaller::userEarnedRewardCallback() {
    runtime().log().write("present reward admobintreward");
    reward(runtime());
    // The rewarded ad may still be on screen at this point. retire() spares it because onScreen
    // names it, and the close event destroys it later.
    Request_RewardedInterstitial();
}

void Adscaller::HandleAdFailedToPresent() {
    checkisRewardinterstitial = false;
    // The ad stays in its slot but no longer counts as on screen, so retire() can destroy it at
    // the next request. Left set, onScreen would protect an ad that never appeared.
    if (onScreen == rewardedInterstitialAd) onScreen.reset();
    runtime().log().write("Rewarded interstitial ad has failed to present.");
}

void Adscaller::RequestVideo() {
    // Needs Check_AB as well, unlike the interstitial requests. start() does not load a video, so
    // the first one has to be requested from outside this class.
    if (AdIDs::Ads_Off || !AdIDs::Check_AB) return;
    ads::guarded(runtime(), [&] {
        retire(rewardedvideo);
        MobileAds* s = sdk();
        if (!s) throw std::runtime_error("no mobile ad SDK");
        rewardedvideo = s->createRewarded(AdIDs::AdmobVideo);
        FullScreenAd* ad = rewardedvideo.get();
        rewardedvideo->events.loaded = on(*this, [](Adscaller& a) { a.HandleVideoLoaded(); });
        rewardedvideo->events.failedToLoad =
            on(*this, [](Adscaller& a, const std::string& e) { a.HandleVideoFailedToLoad(e); });
        rewardedvideo->events.opening = on(*this, [](Adscaller& a) { a.HandleVideoOpened(); });
        rewardedvideo->events.closed = on(*this, [ad](Adscaller& a) { a.HandleVideoClosed(ad); });
        rewardedvideo->events.userEarnedReward = on(*this, [](Adscaller& a) { a.HandleVideoEarnedReward(); });
        rewardedvideo->loadAd();
    });
}

void Adscaller::HandleVideoLoaded() {
    checkisvideo = true;
    runtime().log().write("HandleVideoLoaded admob event received.");
}

void Adscaller::HandleVideoFailedToLoad(const std::string& error) {
    checkisvideo = false;
    runtime().log().write("HandleVideoFailedToLoadvideo admob event received with message: " + error);
}

void Adscaller::HandleVideoOpened() { runtime().log().write("HandleVideoOpened admob event received"); }

void Adscaller::HandleVideoClosed(FullScreenAd* ad) {
    // Lets go without destroying, unlike HandleInterstitialClosed(). Opening a video requests no
    // other, so its slot normally still holds it and the next RequestVideo() destroys it there.
    if (onScreen.get() == ad) onScreen.reset();
    runtime().log().write("HandleVideoClosed admob event received");
}

void Adscaller::HandleVideoEarnedReward() { reward(runtime()); }

void Adscaller::show_AdmobVideo() {
    ads::guarded(runtime(), [&] {
        if (!rewardedvideo) return;
        checkisvideo = false;  // a shown video is not shown again
        onScreen = rewardedvideo;
        rewardedvideo->show();
    });
}

void Adscaller::placement(bool suppressed, int order) {
    // `suppressed` takes the checkFull_ switches as they are: true means that this placement shows
    // nothing.
    if (suppressed || AdIDs::Ads_Off || !onAndroid(runtime())) return;
    ads::guarded(runtime(), [&] {
        // The mediator chooses and shows the ad; `order` is passed on unchanged.
        if (MainAdsManagerController* m = MainAdsManagerController::instance.get()) m->show_AD_Inster_NOW(order);
    });
}

// Level selection, success or failure, and exit pass the fixed orders 0, 1 and 2; a pause goes
// through the three in turn.
void Adscaller::on_levelselection() { placement(AdIDs::checkFull_LevelMain, 0); }
void Adscaller::on_fail_sucess_commercial_AD() { placement(AdIDs::checkFull_SuccessFail, 1); }
void Adscaller::on_exit_AD() { placement(AdIDs::checkFull_Exit, 2); }

void Adscaller::on_pause_AD() {
    // The same tests as in placement(), made first so that a pause without an ad does not use up a
    // turn.
    if (AdIDs::checkFull_Pause || AdIDs::Ads_Off || !onAndroid(runtime())) return;
    const int order = pausecount;
    // Successive pauses pass 0, 1, 2 and then 0 again.
    pausecount = (pausecount + 1) % 3;
    placement(false, order);
}

void Adscaller::moreapps_Link() {
    // The publisher's name comes from a fetched file: escaped before it joins the address.
    std::string name;
    // Unsigned, because a byte above 127 as a negative char would be invalid for isalnum() and
    // would give a negative index into `hex`.
    for (unsigned char c : AdIDs::Account_Name) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            name += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            name += '%';
            // High four bits first, then the low four: a space is 0x20 and becomes "%20". A UTF-8
            // letter is escaped byte by byte, so é becomes "%C3%A9".
            name += hex[c >> 4];
            name += hex[c & 15];
        }
    }
    ads::openAddress(runtime(), adSettingsOf(runtime()).storeSearchPrefix + name);
}

void Adscaller::rateus_Link() {
    const AdSettings& s = adSettingsOf(runtime());
    ads::openAddress(runtime(), s.storePagePrefix + s.ownPackage);
}

}  // namespace orrin
