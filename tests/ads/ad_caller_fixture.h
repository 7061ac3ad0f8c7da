#pragma once
// The ad fixture with the built-in ids and orders applied and the ad-caller object
// (caller, mediator, second-network adapter) created as the configuration would.
#include "ads/ads_fixture.h"
#include "ads/adscaller.h"
#include "ads/main_ads_manager_controller.h"
#include "ads/reader_xml_controller.h"
#include "ads/unity_ads_event_handler.h"
#include "content/scenes/ad_objects.h"

namespace orrin::test {

class AdCallerTest : public AdsTest {
protected:
    AdCallerTest() {
        // Built-in ids and local-stage orders. Detached helpers go with the active scene,
        // so each use makes its own.
        rt.createDetached<ReaderXMLController>().applyElement(XmlElement{"ADDIDs", {}, {}});
        templates = content::buildAdTemplates(rt);
    }
    void order(int kind, const std::string& list) { rt.createDetached<ReaderXMLController>().add_adorderHandler(kind, list); }
    void unit(const std::string& id, bool fill, double delay = 0.1) { network.settings().units[id] = {delay, fill, "No fill"}; }
    // Creates the ad-caller object and lets its start-up run.
    Adscaller& startCaller() {
        rt.instantiate(*templates.caller);
        frames(1);
        return *Adscaller::instance.get();
    }
    MainAdsManagerController& mediator() { return *MainAdsManagerController::instance.get(); }
    int requestsOf(const std::string& id) const {
        int n = 0;
        for (const auto& r : network.requests()) n += r == id;
        return n;
    }
    void settle(double seconds = 1) { frames(static_cast<int>(seconds * 60)); }

    content::AdTemplates templates;
};

}  // namespace orrin::test
