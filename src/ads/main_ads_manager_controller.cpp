/*
 * Chooses which ad network serves a request and passes earned rewards on to listeners. The
 * configuration reader fills a shared list of names keyed by placement order and position; a
 * request walks the positions of its order from 0 until a network shows an ad or the name "null"
 * marks the end. Interstitial requests then fall back to the house ad, while video requests simply
 * end. The same list also carries two settings that are not networks: an ad switch under order 4
 * and a frame rate under order 5. The start method must run before other code can reach the
 * manager through its static instance.
 */
#include "ads/main_ads_manager_controller.h"

#include <charconv>

#include "ads/ad_guard.h"
#include "ads/ad_ids.h"
#include "ads/adscaller.h"
#include "ads/reader_xml_controller.h"
#include "ads/unity_ads_event_handler.h"
#include "platform/runtime.h"
#include "state/scene_names.h"

namespace orrin {

namespace {

// One rule for every network: show a ready ad, else ask for one for next time.
template <class Ready, class Show, class Load>
bool showOrLoad(Ready ready, Show show, Load load) {
    // The result tells the caller's walk whether to stop. A network that is not ready returns
    // false after being asked to load, so the walk goes on at once instead of waiting for that
    // load.
    if (ready()) {
        show();
        return true;
    }
    load();
    return false;
}

}  // namespace

MainAdsManagerController::MainAdsManagerController() {
    op("show_AD_Inster_NOW", &MainAdsManagerController::show_AD_Inster_NOW);
    op("show_AD_Video", &MainAdsManagerController::show_AD_Video);
    op("Check_AD_performance", &MainAdsManagerController::Check_AD_performance);
}

void MainAdsManagerController::start() {
    instance = this;
    runtime().markSurvivesSceneLoads(gameObject());
}

int MainAdsManagerController::subscribe_videocomplete(std::function<void()> listener) {
    // The id is stored first and the counter raised afterwards, so the first listener gets 1. The
    // counter is not reset when listeners are removed, so an old id cannot remove a newer
    // listener.
    videocomplete.push_back({nextListener, std::move(listener)});
    return nextListener++;
}

void MainAdsManagerController::unsubscribe_videocomplete(int id) {
    std::erase_if(videocomplete, [id](const Listener& l) { return l.id == id; });
}

void MainAdsManagerController::removeall_rewardevent() { videocomplete.clear(); }

std::size_t MainAdsManagerController::videocomplete_count() { return videocomplete.size(); }

std::string MainAdsManagerController::get_NetworkName(int order, int number) const {
    for (const AdOrderData& d : ReaderXMLController::adorderhandler.instance.ad_list)
        if (d.AdOrder == order && d.AdNumber == number) return d.AdOrderName;
    // The text "null" is the end marker that the walks below compare against, not an empty string.
    // An unknown order therefore ends a walk at position 0.
    return "null";
}

void MainAdsManagerController::show_AD_Inster_NOW(int order) {
    if (AdIDs::Ads_Off) return;
    ads::guarded(runtime(), [&] {
        tempadorder_name.clear();
        // With "admob,unityad" configured, n = 0 tries admob, n = 1 tries unityad and n = 2 yields
        // "null", which leads to the house ad. The return on success leaves only the lambda, but
        // that is enough to skip the fallback.
        for (int n = 0;; ++n) {
            const std::string name = get_NetworkName(order, n);
            tempadorder_name = name;
            if (name == "null") break;
            if (show_AD_NetworkInster(name)) return;
        }
        totalAddnetwork_traverse();
    });
}

void MainAdsManagerController::show_AD_Video() {
    if (AdIDs::Ads_Off) return;
    ads::guarded(runtime(), [&] {
        tempadorder_name.clear();
        for (int n = 0;; ++n) {
            // Video has the fixed order 3. Success and the end marker both just leave the loop,
            // because there is no house ad for video.
            const std::string name = get_NetworkName(3, n);
            tempadorder_name = name;
            if (name == "null" || show_AD_NetworkVideo(name)) break;
        }
    });
}

bool MainAdsManagerController::show_AD_NetworkInster(const std::string& key) {
    if (key == "admob") return show_Admob_Inster();
    if (key == "admobany") return show_Admob_InsterAny();
    if (key == "unityad") return show_Unity_Inster();
    if (key == "myinster") return show_My_Inster();
    if (key == "adbrwinster") return show_Admob_RewardInster();
    // An unknown key counts as a network that could not show, so a misspelt name costs one step of
    // the walk and does not stop it.
    return false;
}

bool MainAdsManagerController::show_AD_NetworkVideo(const std::string& key) {
    if (key == "unityad") return show_Unity_Video();
    if (key == "admob") return show_Admob_Video();
    // The rewarded interstitial can be named in both kinds of order, so this key leads to the same
    // method as in the interstitial table.
    if (key == "adbrwinster") return show_Admob_RewardInster();
    return false;
}

bool MainAdsManagerController::show_Admob_Inster() {
    Adscaller* a = Adscaller::instance.get();
    if (!a) return false;
    return showOrLoad([a] { return a->checkisinterstitial; }, [a] { a->show_AdmobInsterstitial(); },
                      [a] { a->RequestInterstitial(); });
}

bool MainAdsManagerController::show_Admob_InsterAny() {
    Adscaller* a = Adscaller::instance.get();
    if (!a) return false;
    return showOrLoad([a] { return a->checkisinterstitialAny; }, [a] { a->show_AdmobInsterstitialAny(); },
                      [a] { a->RequestInterstitialAny(); });
}

bool MainAdsManagerController::show_Admob_Video() {
    Adscaller* a = Adscaller::instance.get();
    if (!a) return false;
    return showOrLoad([a] { return a->checkisvideo; }, [a] { a->show_AdmobVideo(); }, [a] { a->RequestVideo(); });
}

bool MainAdsManagerController::show_Admob_RewardInster() {
    Adscaller* a = Adscaller::instance.get();
    if (!a) return false;
    return showOrLoad([a] { return a->checkisRewardinterstitial; }, [a] { a->ShowRewardedInterstitialAd(); },
                      [a] { a->Request_RewardedInterstitial(); });
}

bool MainAdsManagerController::show_Unity_Inster() {
    UnityAdsEventHandler* u = UnityAdsEventHandler::instance.get();
    if (!u) return false;
    return showOrLoad([u] { return u->is_interestitialAD_Available(); }, [u] { u->show_Interst_Ad(); },
                      [u] { u->LoadInerstitialAd(); });
}

bool MainAdsManagerController::show_Unity_Video() {
    UnityAdsEventHandler* u = UnityAdsEventHandler::instance.get();
    if (!u) return false;
    return showOrLoad([u] { return u->is_VideoAD_Available(); }, [u] { u->show_RewardVideo_Ad(); },
                      [u] { u->LoadRewardedAd(); });
}

bool MainAdsManagerController::show_My_Inster() {
    // Needs a finished configuration chain and at least one of the two picture flags; otherwise
    // the full-screen scene would have nothing to show.
    if (!AdIDs::is_ParsingDone || !(AdIDs::fullinters_iterate || AdIDs::fullinters_firstload)) return false;
    Adscaller::hide_smartbanner(runtime());
    // One house ad at a time: a second request while it is open changes nothing.
    for (const Scene* s : runtime().loadedScenes())
        if (s->name() == scenes::kFullScreenHouseAd) return true;
    runtime().loadScene(scenes::kFullScreenHouseAd, LoadMode::Additive);
    return true;
}

void MainAdsManagerController::totalAddnetwork_traverse() { show_My_Inster(); }

void MainAdsManagerController::give_Reward() {
    runtime().log().write("Manager Controller Give Reward.");
    // A copy: a listener may remove itself (or all) while being called.
    const std::vector<Listener> listeners = videocomplete;
    for (const Listener& l : listeners)
        if (l.call) l.call();
}

void MainAdsManagerController::Check_AD_performance(int index) {
    if (AdIDs::Ads_Off) return;
    ads::guarded(runtime(), [&] {
        tempadorder_name.clear();
        const std::string value = get_NetworkName(4, index);
        tempadorder_name = value;
        // Once "all" has set Ads_Off, this method returns at its first line, so a later "no"
        // cannot undo it here. A value other than these three, including "null", changes nothing.
        if (value == "all") {
            if (Adscaller* a = Adscaller::instance.get()) a->hide_admob_smartbanner();
            AdIDs::Ads_Off = true;
        } else if (value == "ab") {
            AdIDs::Check_AB = false;
            if (Adscaller* a = Adscaller::instance.get()) a->hide_admob_smartbanner();
        } else if (value == "no") {
            AdIDs::Check_AB = true;
        }
    });
}

std::int32_t MainAdsManagerController::get_FPSValue(int index) {
    tempadorder_name = "18";
    const std::string value = get_NetworkName(5, index);
    tempadorder_name = value;
    std::int32_t out = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    // The whole text must be a number: "30" gives 30, while "30fps" stops early, and " 30" and
    // "null" fail at the first character, so these three give 18. from_chars reports errors
    // through ec and does not throw.
    if (ec != std::errc() || end != value.data() + value.size() || value.empty()) {
        runtime().log().write("ex-\"" + value + "\" is not a frame rate");
        return 18;
    }
    return out;
}

}  // namespace orrin
