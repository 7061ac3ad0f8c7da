#pragma once
// The scene triggers of the ad layer: the main menu's start-up that creates the
// configuration reader once per run, the banner and interstitial triggers of the main
// menu, level selection and gameplay scenes, the timed loading bar and the
// rewarded-video button. Every call on the ad caller waits until it exists.
#include <string>

#include "platform/component.h"
#include "platform/ui.h"

namespace orrin {

class LoadingAds : public Component {
public:
    Ref<GameObject> InterstitialObj, NativePrefab;
    Ref<GameObject> LoadAdsSlider;  // carries a Slider, 0 to 1
    Ref<Text> Prcnt;
    void update() override;
};

class MainMenuadloader : public Component {
public:
    static inline bool onetime = true;
    void onEnable() override;
};

class Mainplayprefab : public Component {
public:
    Ref<GameObject> xml_Readerobj;  // template of the configuration reader
    static inline bool onetime = true;
    void awake() override;
    void start() override;
};

class Gameplayprefab : public Component {
public:
    void awake() override;
};

class Levelselectionprefab : public Component {
public:
    void onEnable() override;
};

class RewardedVideoCaller : public Component {
public:
    Ref<Text> Rewardtext;
    int rewardamount = 0;

    RewardedVideoCaller();
    void showvideo();
    void increasetext();
    // The listener goes with the button: a reward after leaving the scene reaches nothing.
    void onDisable() override;
    void onDestroy() override;

private:
    void dropListener();
    int listener_ = 0;
};

// "P0": a whole-number percentage, as in "45 %".
std::string percentText(float value);

}  // namespace orrin
