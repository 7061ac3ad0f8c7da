/*
 * Puts the ad layer's static state back to starting values so that one process can go through
 * several configurations in turn. Statics outlive any Runtime, so each needs resetting here.
 */
#include "ads/ad_run_state.h"

#include "ads/ad_ids.h"
#include "ads/ad_triggers.h"
#include "ads/adscaller.h"
#include "ads/ads_caller_guard.h"
#include "ads/main_ads_manager_controller.h"
#include "ads/reader_xml_controller.h"
#include "ads/start_imagecontroller.h"
#include "ads/unity_ads_event_handler.h"

namespace orrin::ads {

void resetRunState() {
    AdIDs::reset();
    // Replaces the whole table, because add_data only appends and old entries would otherwise mix
    // with the next configuration's.
    ReaderXMLController::adorderhandler = {};
    ReaderXMLController::instance.reset();
    AdsCallerGuard::created = false;
    AdsCallerGuard::original.reset();
    Adscaller::resetStatics();
    MainAdsManagerController::instance.reset();
    MainAdsManagerController::removeall_rewardevent();
    UnityAdsEventHandler::instance.reset();
    StartImagecontroller::firstcount = false;
    MainMenuadloader::onetime = true;
    Mainplayprefab::onetime = true;
}

}  // namespace orrin::ads
