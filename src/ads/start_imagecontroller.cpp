/*
 * Runs the opening pictures as a chain of delayed calls, each step scheduling the next by name
 * until scene 1 loads. Stored consent starts the chain from awake; without it, nothing moves until
 * the agree button stores it. Each fade is a trigger on the animator of startimage.
 */
#include "ads/start_imagecontroller.h"

#include "ads/ad_guard.h"
#include "platform/ad_settings.h"
#include "platform/animation.h"
#include "platform/prefs.h"
#include "platform/runtime.h"
#include "platform/ui.h"
#include "state/stored_keys.h"

namespace orrin {

StartImagecontroller::StartImagecontroller() {
    // The invoke calls below name their steps by string, so a renamed step must change here and
    // there alike.
    op("On_AgreeButton", &StartImagecontroller::On_AgreeButton);
    op("On_PrivacyButton", &StartImagecontroller::On_PrivacyButton);
    op("companyimagefadein", &StartImagecontroller::companyimagefadein);
    op("load_gameimage", &StartImagecontroller::load_gameimage);
    op("gameimagefadein", &StartImagecontroller::gameimagefadein);
    op("On_NativeBanRun", &StartImagecontroller::On_NativeBanRun);
}

void StartImagecontroller::awake() {
    if (firstcount) {
        runtime().loadScene(1);
        return;
    }
    firstcount = true;
    // The delays add up to 5 + 4 + 4 = 13 on this path, and to 2 + 4 + 4 = 10 from the agree
    // button.
    if (runtime().prefs().getInt(keys::kGDPRConsentAd) == 1) runPictures(5);
}

void StartImagecontroller::runPictures(double firstDelay) {
    setActive(PrivacyObj, false);
    setActive(startimage, true);
    setActive(AddLoder, true);
    trigger("fadeout");
    invoke("companyimagefadein", firstDelay);
}

void StartImagecontroller::trigger(const std::string& name) {
    if (GameObject* o = startimage.get())
        if (Animator* a = o->getComponent<Animator>()) a->setTrigger(name);
}

void StartImagecontroller::On_AgreeButton() {
    runtime().prefs().setInt(keys::kGDPRConsentAd, 1);
    runPictures(2);
}

void StartImagecontroller::On_PrivacyButton() { ads::openAddress(runtime(), adSettingsOf(runtime()).privacyAddress); }

void StartImagecontroller::companyimagefadein() {
    trigger("fadein");
    invoke("load_gameimage", 4);
}

void StartImagecontroller::load_gameimage() {
    // A missing view or image only skips the swap; the chain still goes on to scene 1.
    if (GameObject* o = startimage.get())
        if (Image* picture = o->getComponent<Image>()) picture->sprite = GameImg;
    trigger("fadeout");
    invoke("gameimagefadein", 4);
}

void StartImagecontroller::gameimagefadein() {
    trigger("fadein");
    runtime().loadScene(1);
}

void StartImagecontroller::On_NativeBanRun() { setActive(NativeBan, true); }

}  // namespace orrin
