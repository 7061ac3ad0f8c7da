#pragma once
// Panels that ask the ad layer for an ad when they open: the level selection, the
// exit question, and the result and pause panels.
#include "platform/component.h"

namespace orrin {

// The placements a panel can ask for.
enum class PanelAd { LevelSelection, Exit, FailSuccess, Pause };

// The one place panels reach the ad caller. It asks for nothing yet: the ad caller
// takes these requests once it is part of the game.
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
