/*
 * Shows one house ad full screen, or unloads its own scene at once when the house-ad switch is
 * off, the configuration is not complete or ads are off. onEnable takes the input hold, notes
 * which banners were up, picks an entry and starts showPicture, which waits for the shared picture
 * store before it turns the image on. The back key and the close button both end in
 * on_CloseButton, which gives the input back, unloads the scene and restores the noted banners.
 */
#include "ads/fullscreen_inters_controller.h"

#include "ads/ad_guard.h"
#include "ads/ad_ids.h"
#include "ads/adscaller.h"
#include "ads/house_ad_entry.h"
#include "ads/house_pictures.h"
#include "platform/ad_settings.h"
#include "platform/runtime.h"
#include "platform/ui.h"
#include "state/scene_names.h"

namespace orrin {

FullScreen_IntersController::FullScreen_IntersController() {
    op("on_CloseButton", &FullScreen_IntersController::on_CloseButton);
    op("on_ClickAdButton", &FullScreen_IntersController::on_ClickAdButton);
}

GameObject& FullScreen_IntersController::pictureObject() {
    GameObject* p = picture.get();
    return p ? *p : gameObject();
}

void FullScreen_IntersController::onEnable() {
    try {
        tex = makeTexture("fullscreen house ad");
        tex->width = tex->height = 250;
        // Off until showPicture has a decoded picture to put in it.
        if (Image* view = pictureObject().getComponent<Image>()) view->setEnabled(false);
        if (!AdIDs::checkAdIcon || !AdIDs::is_ParsingDone || AdIDs::Ads_Off) {
            runtime().unloadScene(scenes::kFullScreenHouseAd);
            return;
        }
        // On screen: the back key is the ad's alone until it closes.
        runtime().input().hold(*this);
        Adscaller* a = Adscaller::instance.get();
        // Both flags are read before the rectangle is hidden, so hiding it cannot change what
        // on_CloseButton brings back. Without a live ad caller they are false.
        s_ban = a && a->check_ban_st;
        b_ban = a && a->check_mban_st;
        if (a && (a->checkisrectangle || a->check_mban_st)) a->hide_admob_mediumrectangle();
        const auto& list = AdIDs::FullInst_list;
        std::string entry;
        // With both flags set the entry is a random one; with the first-load flag alone it is the
        // front of the list.
        if (AdIDs::fullinters_firstload && AdIDs::fullinters_iterate && !list.empty())
            entry = list[static_cast<std::size_t>(runtime().random().range(0, static_cast<int>(list.size())))];
        else if (AdIDs::fullinters_firstload && !list.empty())
            entry = list.front();
        else
            return;  // no picture cached yet: the ad stays open until closed
        temp_iconurl = entry;
        temp_addpackage = house_ads::Get_package(entry, ".");
        startRoutine(showPicture(), "showPicture");
    } catch (const std::exception& e) {
        runtime().log().write(std::string("ex-") + e.what());
    }
}

Routine FullScreen_IntersController::showPicture() {
    const HousePictures::Ticket picture =
        HousePictures::of(runtime()).get(temp_iconurl, AdIDs::fullinters_linkKey, kHouseFullScreenSide);
    WaitUntil done{[picture] { return picture->done; }};  // a named wait: GCC 12 mishandles a temporary one
    co_await done;
    if (!picture->texture) {
        runtime().log().write("icon not find");
        runtime().log().write(picture->failure);
        pictureObject().setActive(false);
        co_return;
    }
    tex = picture->texture;
    if (Image* view = pictureObject().getComponent<Image>()) {
        view->texture = tex;
        view->setEnabled(true);
    }
}

// Covers the object being disabled by something other than on_CloseButton, so the hold does not
// outlast the ad.
void FullScreen_IntersController::onDisable() { runtime().input().release(*this); }

void FullScreen_IntersController::update() {
    if (runtime().input().holderKeyUp("Escape")) on_CloseButton();
}

void FullScreen_IntersController::on_CloseButton() {
    runtime().input().release(*this);
    runtime().unloadScene(scenes::kFullScreenHouseAd);
    Adscaller* a = Adscaller::instance.get();
    if (!a) return;
    if (s_ban) a->show_admob_smartbanner();
    if (b_ban) a->show_admob_mediumrectangle();
}

void FullScreen_IntersController::on_ClickAdButton() {
    // The name is empty when onEnable chose no entry; the check refuses that too, so such a tap
    // opens nothing.
    if (!house_ads::isSafePackageName(temp_addpackage)) return;
    ads::openAddress(runtime(), adSettingsOf(runtime()).storePagePrefix + temp_addpackage);
}

}  // namespace orrin
