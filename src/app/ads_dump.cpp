/*
 * Collects the ad layer's state into one JSON object for the state dump. Stored AdIDs values go in
 * first, then the order names by kind, then live flags from whichever singletons exist at the
 * moment of the call. Apart from the orders the keys share one flat object, so a repeated name
 * would replace the earlier value.
 */
#include "app/ads_dump.h"

#include "ads/ad_ids.h"
#include "ads/adscaller.h"
#include "ads/reader_xml_controller.h"
#include "ads/unity_ads_event_handler.h"

namespace orrin::app {

nlohmann::json adsJson() {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, value] : AdIDs::textFields()) out[name] = *value;
    for (const auto& [name, value] : AdIDs::flagFields()) out[name] = *value;
    out["Iconlist"] = AdIDs::Iconlist;
    out["FullInst_list"] = AdIDs::FullInst_list;
    nlohmann::json orders = nlohmann::json::object();
    for (int k = 0; k < 6; ++k) orders[std::to_string(k)] = ReaderXMLController::adorderhandler.names(k);
    out["orders"] = orders;
    const Adscaller* caller = Adscaller::instance.get();
    const ReaderXMLController* reader = ReaderXMLController::instance.get();
    out["caller"] = caller != nullptr && !caller->isDestroyed();
    out["reader"] = reader != nullptr && !reader->isDestroyed();
    // A caller that is destroyed but still held reports "caller" as false and yet lists its flags;
    // with no caller these keys are absent.
    if (caller) {
        out["checkisbanner"] = caller->checkisbanner;
        out["checkisrectangle"] = caller->checkisrectangle;
        out["checkisinterstitial"] = caller->checkisinterstitial;
        out["checkisinterstitialAny"] = caller->checkisinterstitialAny;
        out["checkisRewardinterstitial"] = caller->checkisRewardinterstitial;
        out["checkisvideo"] = caller->checkisvideo;
        out["pausecount"] = caller->pausecount;
    }
    // Without a handler both keys are missing rather than false.
    if (const UnityAdsEventHandler* second = UnityAdsEventHandler::instance.get()) {
        out["is_Available_Interest"] = second->is_Available_Interest;
        out["is_Available_RewardVideo"] = second->is_Available_RewardVideo;
    }
    return out;
}

}  // namespace orrin::app
