#include "screens/panel_ads.h"

namespace orrin {

void requestPanelAd(Runtime&, PanelAd) {}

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
