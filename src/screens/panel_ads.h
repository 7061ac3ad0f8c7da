#pragma once
// Panels that ask the ad layer for an ad when they open: the level selection, the
// exit question, and the result and pause panels.
#include "platform/component.h"

namespace orrin {

// The placements a panel can ask for.
enum class PanelAd { LevelSelection, Exit, FailSuccess, Pause };

// The one place panels reach the ad caller: the placement's interstitial, when the
// ad caller of the run exists; nothing otherwise.
void requestPanelAd(Runtime& rt, PanelAd placement);

class onenableLSelection : public Component {
public:
    bool isInterstitial = false;
    void onEnable() override;
};

class onenableexit : public Component {
public:
    bool isInterstitial = false;
    void onEnable() override;
};

class onenablefailsuccess : public Component {
public:
    bool isInterstitial = false;
    void onEnable() override;
};

}  // namespace orrin
