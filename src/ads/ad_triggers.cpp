/*
 * Ties ad calls to scene events. On the first main-menu pass of a run Mainplayprefab copies the
 * configuration reader into the scene; its static flag and the one in MainMenuadloader hold back
 * the level-selection placement until a later pass. Banner and placement calls are skipped while
 * Adscaller::instance is null, except that level selection then tries to create the caller. A
 * reward button subscribes to the mediator before it asks for a video, and a completed one adds
 * 500.
 */
#include "ads/ad_triggers.h"

#include <cmath>

#include "ads/ad_guard.h"
#include "ads/adscaller.h"
#include "ads/ads_caller_guard.h"
#include "ads/main_ads_manager_controller.h"
#include "ads/reader_xml_controller.h"
#include "platform/device.h"
#include "platform/runtime.h"

namespace orrin {

// Rounds to the nearest whole number, halves away from zero: 0.456 gives "46 %".
std::string percentText(float value) { return std::to_string(std::lround(value * 100.0)) + " %"; }

void LoadingAds::update() {
    GameObject* bar = LoadAdsSlider.get();
    Slider* slider = bar ? bar->getComponent<Slider>() : nullptr;
    if (!slider) return;
    // Adds a sixth of the frame time, so the bar needs six seconds from 0 to 1.
    const float value = slider->value() + runtime().deltaTime() / 6.0f;
    slider->setValue(value);
    if (Text* t = Prcnt.get()) t->text = percentText(slider->value());
    if (value >= 1) {
        setActive(InterstitialObj, true);
        setActive(NativePrefab, true);
        gameObject().setActive(false);
        // Back to zero so that the next activation fills from the start.
        slider->setValue(0);
    }
}

// Unused assets and garbage collection have no counterpart in this runtime: memory
// goes with the objects that held it.
void MainMenuadloader::onEnable() {
    if (!onetime)
        if (Adscaller* a = Adscaller::instance.get()) a->on_levelselection();
    onetime = false;
}

void Mainplayprefab::awake() {
    if (onetime)
        if (const GameObject* reader = xml_Readerobj.get()) runtime().instantiate(*reader);
}

void Mainplayprefab::start() {
    runtime().setTimeScale(1);
    Adscaller* a = Adscaller::instance.get();
    if (onetime) {
        // Cleared here and not in awake(), which needs it still true to copy the reader.
        onetime = false;
        if (onAndroid(runtime()) && a) Adscaller::show_smartbanner(runtime());
    } else if (a) {
        Adscaller::show_smartbanner(runtime());
        a->on_levelselection();
    }
}

void Gameplayprefab::awake() {
    if (Adscaller::instance.get()) Adscaller::show_smartbanner(runtime());
}

void Levelselectionprefab::onEnable() {
    runtime().setTimeScale(1);
    if (Adscaller::instance.get()) {
        Adscaller::show_smartbanner(runtime());
        return;
    }
    // The fallback that starts the ads when the configuration chain ended without them;
    // it works after the reader is gone too.
    ReaderXMLController* reader = ReaderXMLController::instance.get();
    if (reader && !reader->isDestroyed()) {
        if (reader->is_Available_adscallerobj) return;
        // Set before create() so that a second enable does not ask again.
        reader->is_Available_adscallerobj = true;
    }
    AdsCallerGuard::create(runtime());
}

RewardedVideoCaller::RewardedVideoCaller() { op("showvideo", &RewardedVideoCaller::showvideo); }

void RewardedVideoCaller::showvideo() {
    MainAdsManagerController::removeall_rewardevent();
    // A Ref and not `this`: it yields null once the button is gone, so a late event adds nothing.
    Ref<RewardedVideoCaller> self(this);
    listener_ = MainAdsManagerController::subscribe_videocomplete([self] {
        if (RewardedVideoCaller* r = self.get()) r->increasetext();
    });
    if (MainAdsManagerController* m = MainAdsManagerController::instance.get()) m->show_AD_Video();
}

void RewardedVideoCaller::increasetext() {
    rewardamount += 500;
    if (Text* t = Rewardtext.get()) t->text = std::to_string(rewardamount);
    MainAdsManagerController::removeall_rewardevent();
    listener_ = 0;
}

void RewardedVideoCaller::dropListener() {
    if (listener_) MainAdsManagerController::unsubscribe_videocomplete(listener_);
    listener_ = 0;
}

void RewardedVideoCaller::onDisable() { dropListener(); }
void RewardedVideoCaller::onDestroy() { dropListener(); }

}  // namespace orrin
