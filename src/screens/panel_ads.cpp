#include "screens/panel_ads.h"

#include "ads/adscaller.h"

namespace orrin {

// Before the ad caller exists (the configuration still loading, or off) a panel asks
// for nothing. Each placement only asks the mediator to show what is loaded already,
// or to load one for next time: nothing here waits.
void requestPanelAd(Runtime&, PanelAd placement) {
    Adscaller* caller = Adscaller::instance.get();
    if (!caller || caller->isDestroyed()) return;
    switch (placement) {
        case PanelAd::LevelSelection: caller->on_levelselection(); break;
        case PanelAd::Exit: caller->on_exit_AD(); break;
        case PanelAd::FailSuccess: caller->on_fail_sucess_commercial_AD(); break;
        case PanelAd::Pause: caller->on_pause_AD(); break;
    }
}

void onenableLSelection::onEnable() {
    if (isInterstitial) requestPanelAd(runtime(), PanelAd::LevelSelection);
}

void onenableexit::onEnable() {
    if (isInterstitial) requestPanelAd(runtime(), PanelAd::Exit);
}

void onenablefailsuccess::onEnable() {
    requestPanelAd(runtime(), isInterstitial ? PanelAd::FailSuccess : PanelAd::Pause);
}

}  // namespace orrin
