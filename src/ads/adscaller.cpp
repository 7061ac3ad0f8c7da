// Start-up, the id fallbacks and the two banner views of the ad caller.
#include "ads/adscaller.h"

#include "ads/ad_guard.h"
#include "ads/ad_ids.h"
#include "platform/device.h"
#include "platform/runtime.h"

namespace orrin {

Adscaller::Adscaller() {
    // Registered through a member wrapper because show_smartbanner() itself is static and takes
    // the runtime.
    op("show_smartbanner", &Adscaller::showSmartbannerOp);
    op("hide_allbanner", &Adscaller::hide_allbanner);
    op("on_levelselection", &Adscaller::on_levelselection);
    op("on_fail_sucess_commercial_AD", &Adscaller::on_fail_sucess_commercial_AD);
    op("on_exit_AD", &Adscaller::on_exit_AD);
    op("on_pause_AD", &Adscaller::on_pause_AD);
    op("moreapps_Link", &Adscaller::moreapps_Link);
    op("rateus_Link", &Adscaller::rateus_Link);
    op("request_firstadscaller", &Adscaller::request_firstadscaller);
}

MobileAds* Adscaller::sdk() const { return runtime().service<MobileAds>(); }

void Adscaller::awake() {
    instance = this;
    runtime().markSurvivesSceneLoads(gameObject());
    ads::guarded(runtime(), [&] {
        if (MobileAds* s = sdk()) s->initialize([] {});
    });
}

void Adscaller::start() {
    // A new caller begins with nothing loaded and each id fallback at its first id. The flags go
    // down before the requests below, whose events raise them again.
    firstIDcheckinst = secondIDcheckinst = checkisRewardinterstitial = checkisinterstitial = false;
    checkisinterstitialAny = checkisbanner = checkisrectangle = check_ban_st = check_mban_st = false;
    firstIDcheck_rewardinst = secondIDcheck_rewardinst = firstIDcheckban = secondIDcheckban = false;
    firstIDcheckbanrec = secondIDcheckbanrec = false;
    // With ads off no format is requested, and the flags stay down.
    if (AdIDs::Ads_Off) return;
    startupadscaller();
    RequestInterstitial();
    RequestInterstitialAny();
    Request_RewardedInterstitial();
}

void Adscaller::update() {
    // The handlers in this class run from inside this call, once a frame. If the component stops
    // updating, loads and closings are no longer noticed.
    if (MobileAds* s = sdk()) s->dispatchEvents();
}

void Adscaller::onDestroy() {
    // Clears the pointer just when it still names this object, so a caller that has since taken
    // over in its own awake() is kept.
    if (instance.get() == this) instance.reset();
}

void Adscaller::resetStatics() {
    for (auto* view : {&bannerView, &bannerRec})
        if (*view) (*view)->destroy(), view->reset();
    // rewardedInterstitialAd is not in the list: it is an ordinary member and goes with its
    // caller.
    for (auto* ad : {&interstitial, &interstitialAny, &rewardedvideo, &onScreen})
        if (*ad) (*ad)->destroy(), ad->reset();
    instance.reset();
}

void Adscaller::startupadscaller() {
    ads::guarded(runtime(), [&] {
        if (onAndroid(runtime())) show_smartbanner(runtime());
    });
}

// Also the way to ask for the banner: the request shows a loaded banner, waits on one in flight
// and otherwise starts a load. Scenes can therefore call it on each entry.
void Adscaller::show_smartbanner(Runtime& rt) {
    if (AdIDs::Ads_Off) return;
    ads::guarded(rt, [&] {
        if (onAndroid(rt))
            if (Adscaller* a = instance.get()) a->request_admob_smartbanner();
    });
}

void Adscaller::hide_smartbanner(Runtime& rt) {
    ads::guarded(rt, [&] {
        if (Adscaller* a = instance.get()) a->hide_admob_smartbanner();
    });
}

const std::string& Adscaller::get_admob_banIDs() const {
    // The flag pair chooses among the three ids. The failure handler moves it on and the load
    // handler puts it back, so this must be read anew for each request.
    return ads::pickId(firstIDcheckban, secondIDcheckban, AdIDs::Admobbanner, AdIDs::Admobbanner2, AdIDs::Admobbanner3);
}
const std::string& Adscaller::get_admob_banrecIDs() const {
    return ads::pickId(firstIDcheckbanrec, secondIDcheckbanrec, AdIDs::AdmobRec, AdIDs::AdmobRec2, AdIDs::AdmobRec3);
}
const std::string& Adscaller::get_admob_instIDs() const {
    return ads::pickId(firstIDcheckinst, secondIDcheckinst, AdIDs::AdmobInter, AdIDs::AdmobInter2, AdIDs::AdmobInter3);
}
const std::string& Adscaller::get_admob_rewardinstIDs() const {
    return ads::pickId(firstIDcheck_rewardinst, secondIDcheck_rewardinst, AdIDs::AdmobInterReward,
                       AdIDs::AdmobInterReward2, AdIDs::AdmobInterReward3);
}

// Builds the event set for either banner; `rectangle` is copied into the closures and selects the
// handler. They hold a Ref because the static views can outlive the caller, and an event that
// comes after its end must do nothing.
AdEvents Adscaller::bannerEvents(bool rectangle) {
    Ref<Adscaller> self(this);
    AdEvents ev;
    ev.loaded = [self, rectangle] {
        if (Adscaller* a = self.get()) rectangle ? a->HandleAdLoadedRec() : a->HandleAdLoaded();
    };
    ev.failedToLoad = [self, rectangle](const std::string& error) {
        if (Adscaller* a = self.get()) rectangle ? a->HandleAdFailedToLoadRec(error) : a->HandleAdFailedToLoad(error);
    };
    ev.opening = [self, rectangle] {
        if (Adscaller* a = self.get()) rectangle ? a->HandleAdOpenedRec() : a->HandleAdOpened();
    };
    ev.closed = [self, rectangle] {
        if (Adscaller* a = self.get()) rectangle ? a->HandleAdClosedRec() : a->HandleAdClosed();
    };
    return ev;
}

void Adscaller::request_admob_smartbanner() {
    // Unlike the interstitial requests, the banner also needs Check_AB and its own switch,
    // checkbanner.
    if (AdIDs::Ads_Off || !AdIDs::Check_AB || !AdIDs::checkbanner || !onAndroid(runtime())) return;
    // Three calls in a row show the cases: the first creates a view and sets checkingbanad, a
    // second during the load returns below, and a third after the load event shows the view that
    // is there.
    if (checkisbanner) return show_admob_smartbanner();
    // Going on here would destroy the view whose load is still running and start again.
    if (checkingbanad) return;
    ads::guarded(runtime(), [&] {
        if (bannerView) bannerView->destroy(), bannerView.reset();
        MobileAds* s = sdk();
        // The throw ends the attempt inside guarded() before checkingbanad is set, so a later call
        // can try again.
        if (!s) throw std::runtime_error("no mobile ad SDK");
        checkingbanad = true;
        bannerView = s->createBanner(get_admob_banIDs(), BannerSize::Banner, AdAnchor::TopLeft);
        // Events are attached before loadAd(), so that no result can arrive without a handler.
        bannerView->events = bannerEvents(false);
        bannerView->loadAd();
    });
}

void Adscaller::show_admob_smartbanner() {
    if (AdIDs::Ads_Off) return;
    ads::guarded(runtime(), [&] {
        // Has no effect before the load event, which is what sets checkisbanner.
        if (onAndroid(runtime()) && checkisbanner && AdIDs::Check_AB && bannerView) bannerView->show();
    });
}

void Adscaller::hide_admob_smartbanner() {
    if (AdIDs::Ads_Off) return;
    ads::guarded(runtime(), [&] {
        if (onAndroid(runtime()) && checkisbanner && bannerView) bannerView->hide();
    });
}

void Adscaller::hide_allbanner() {
    ads::guarded(runtime(), [&] {
        // Does not test Ads_Off, unlike hide_admob_smartbanner(), so a banner that is already up
        // can still be taken down after ads are switched off.
        if (checkisbanner && bannerView) bannerView->hide();
    });
}

// Follows the same steps as the top banner, with its own view, flags and switch, so that one can
// load or fail without touching the other.
void Adscaller::request_admob_mediumrectangle() {
    if (AdIDs::Ads_Off || !AdIDs::Check_AB || !AdIDs::checkbig_banner) return;
    if (!onAndroid(runtime())) return;
    if (checkisrectangle) return show_admob_mediumrectangle();
    if (checkingrecad) return;
    ads::guarded(runtime(), [&] {
        if (bannerRec) bannerRec->destroy(), bannerRec.reset();
        MobileAds* s = sdk();
        if (!s) throw std::runtime_error("no mobile ad SDK");
        checkingrecad = true;
        bannerRec = s->createBanner(get_admob_banrecIDs(), BannerSize::MediumRectangle, AdAnchor::BottomLeft);
        bannerRec->events = bannerEvents(true);
        bannerRec->loadAd();
    });
}

void Adscaller::show_admob_mediumrectangle() {
    if (AdIDs::Ads_Off) return;
    ads::guarded(
        runtime(),
        [&] {
            if (onAndroid(runtime()) && AdIDs::Check_AB && checkisrectangle && bannerRec) bannerRec->show();
        },
        "\xC3\xABx-");
}

void Adscaller::hide_admob_mediumrectangle() {
    if (AdIDs::Ads_Off || !onAndroid(runtime())) return;
    ads::guarded(runtime(), [&] {
        if (bannerRec) bannerRec->hide();
    });
}

void Adscaller::HandleAdLoaded() {
    checkingbanad = false;
    // The next load starts again from the first id, even if this one needed the second or third.
    firstIDcheckban = secondIDcheckban = false;
    // From here on a request shows this view and creates no other.
    checkisbanner = true;
    runtime().log().write("HandleAdLoaded event received.");
}

void Adscaller::HandleAdFailedToLoad(const std::string& error) {
    checkisbanner = false;
    // Both flags must be down before the retry: checkisbanner would turn the request into a show,
    // and checkingbanad would make it return.
    checkingbanad = false;
    // True while another id is left to try. After the last one the error is logged and the banner
    // waits for the next outside request.
    if (ads::nextIdAfterFailure(firstIDcheckban, secondIDcheckban)) request_admob_smartbanner();
    else runtime().log().write("HandleFailedToReceiveAd event received with message: " + error);
}

void Adscaller::HandleAdOpened() {
    // Stays true from the opened event to the closed event of the top banner.
    check_ban_st = true;
    runtime().log().write("HandleAdOpened event received");
}

void Adscaller::HandleAdClosed() {
    check_ban_st = false;
    runtime().log().write("HandleAdClosed event received");
}

void Adscaller::HandleAdLoadedRec() {
    checkisrectangle = true;
    hide_admob_mediumrectangle();  // only ever seen through a placeholder panel
    checkingrecad = false;
    firstIDcheckbanrec = secondIDcheckbanrec = false;
    runtime().log().write("HandleAdLoaded event received.");
}

void Adscaller::HandleAdFailedToLoadRec(const std::string& error) {
    checkisrectangle = false;
    // Cleared before the retry for the same reason as in HandleAdFailedToLoad().
    checkingrecad = false;
    if (ads::nextIdAfterFailure(firstIDcheckbanrec, secondIDcheckbanrec)) request_admob_mediumrectangle();
    else runtime().log().write("HandleFailedToReceivereccAd event received with message: " + error);
}

void Adscaller::HandleAdOpenedRec() {
    check_mban_st = true;
    runtime().log().write("HandleAdOpenedRec event received");
}

void Adscaller::HandleAdClosedRec() {
    check_mban_st = false;
    runtime().log().write("HandleAdClosedRec event received");
}

void Adscaller::HandleAdLeftApplication() { runtime().log().write("HandleAdLeftApplication event received"); }

}  // namespace orrin
