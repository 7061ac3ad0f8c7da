/*
 * Shows a house-ad icon and, when AdiconSwitch holds and the object has a child, rotates it
 * through AdIDs::Iconlist. Each round loads the coming picture, swaps it into the view after 2.5
 * seconds and chooses another a second later. The routines share temp_iconurl and temp_addpackage
 * for the current picture, the tempChild_ pair for the coming one, and is_childimage, which tells
 * that the coming one is loaded.
 */
#include "ads/adicon_shower.h"

#include "ads/ad_guard.h"
#include "ads/ad_ids.h"
#include "ads/house_ad_entry.h"
#include "ads/house_pictures.h"
#include "platform/ad_settings.h"
#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin {

AdIcon_Shower::AdIcon_Shower() {
    op("on_Icon_Click", &AdIcon_Shower::on_Icon_Click);
    op("OnCrossbtn", &AdIcon_Shower::OnCrossbtn);
    // OnCrossbtn schedules this operation by its string, so the two spellings must stay equal.
    op("On_nowObject", &AdIcon_Shower::On_nowObject);
}

void AdIcon_Shower::onEnable() {
    try {
        tex = makeTexture("adicon");
        tex->width = tex->height = 250;
        if (Image* view = getComponent<Image>()) view->setEnabled(false);  // shown once a picture is in
        if (!AdIDs::Ads_Off) {
            if (!AdIDs::Check_AB) {
                AdiconSwitch = false;
                if (transform().find("cross")) {
                    gameObject().setActive(false);
                    return;
                }
            }
            if (AdIDs::is_ParsingDone && AdIDs::checkAdIcon && !AdIDs::Iconlist.empty()) {
                icon_Controller();
                switch_IconController();
                return;
            }
        }
        gameObject().setActive(false);
    } catch (const std::exception& e) {
        runtime().log().write(std::string("ex-") + e.what());
        gameObject().setActive(false);
    }
}

void AdIcon_Shower::icon_Controller() {
    if (AdiconSwitch) {
        if (GameObject* first = transform().child(0)) adiconchild = first;
        else AdiconSwitch = false;
    }
    const auto& list = AdIDs::Iconlist;
    std::string entry;
    // Until icon_iterate tells that all pictures have been passed, only the first entry is taken,
    // because icon_firstload vouches for that one alone.
    if (AdIDs::icon_firstload && AdIDs::icon_iterate && !list.empty())
        entry = list[static_cast<std::size_t>(runtime().random().range(0, static_cast<int>(list.size())))];
    else if (AdIDs::icon_firstload && !list.empty())
        entry = list.front();
    else
        return;  // no picture is ready yet
    temp_iconurl = entry;
    temp_addpackage = house_ads::Get_package(entry, ".");
    loadicons();
}

void AdIcon_Shower::loadicons() {
    if (AdiconSwitch) {
        // The first round uses the current entry for both pictures, so its swap brings no new
        // icon; new entries come from loadnextimage.
        tempChild_addpackage = temp_addpackage;
        tempChild_iconurl = temp_iconurl;
        startRoutine(LoadSave_Icon_Routine(), "LoadSave_Icon_Routine");
        startRoutine(ChildObj_LoadSave_Icon_Routine(), "ChildObj_LoadSave_Icon_Routine");
        startRoutine(CallManageRoutine(), "CallManageRoutine");
    } else {
        startRoutine(LoadSave_Icon_Routine(), "LoadSave_Icon_Routine");
    }
}

void AdIcon_Shower::show(TextureRef picture) {
    tex = std::move(picture);
    if (Image* view = getComponent<Image>()) {
        view->texture = tex;
        view->setEnabled(true);
    }
}

Routine AdIcon_Shower::LoadSave_Icon_Routine() {
    // Read and decoded once a run, off the frame: the rotation takes the kept copy.
    const HousePictures::Ticket picture =
        HousePictures::of(runtime()).get(temp_iconurl, AdIDs::icon_linkKey, kHouseIconSide);
    WaitUntil done{[picture] { return picture->done; }};  // a named wait: GCC 12 mishandles a temporary one
    co_await done;
    if (!picture->texture) {
        runtime().log().write("icon not find");
        runtime().log().write(picture->failure);
        gameObject().setActive(false);
        co_return;
    }
    show(picture->texture);
}

// Puts no picture on screen: it gets the coming one into the kept copies and raises is_childimage,
// so LoadSave_Icon_Routine can take it later.
Routine AdIcon_Shower::ChildObj_LoadSave_Icon_Routine() {
    const HousePictures::Ticket picture =
        HousePictures::of(runtime()).get(tempChild_iconurl, AdIDs::icon_linkKey, kHouseIconSide);
    WaitUntil done{[picture] { return picture->done; }};
    co_await done;
    if (!picture->texture) {
        runtime().log().write("icon not find");
        runtime().log().write(picture->failure);
        setActive(adiconchild, false);
        is_childimage = false;
        co_return;
    }
    is_childimage = true;
}

Routine AdIcon_Shower::CallManageRoutine() {
    co_await WaitRealSeconds{2.5};
    if (is_childimage) {
        // Entry and package change together, so a click opens the store page that belongs to the
        // current picture.
        temp_addpackage = tempChild_addpackage;
        temp_iconurl = tempChild_iconurl;
        startRoutine(LoadSave_Icon_Routine(), "LoadSave_Icon_Routine");
    }
    co_await WaitRealSeconds{1};
    // Keep this call last: it can reach loadnextimage, which stops CallManageRoutine by name, this
    // very routine, and starts a new one.
    switch_IconController();
}

// With the coming picture loaded, clears loopturn and moves on. Without it, two calls only count,
// 0 to 1 and 1 to 2, and the third stops all routines and starts a new round. onEnable makes one
// such call itself, so one failed round after it can already bring the count to 2.
void AdIcon_Shower::switch_IconController() {
    if (!is_childimage) {
        if (loopturn < 2) {
            ++loopturn;
            return;  // the rotation rests until something calls this again
        }
        stopAllRoutines();
    }
    loopturn = 0;
    loadnextimage();
}

void AdIcon_Shower::loadnextimage() {
    is_childimage = false;
    const std::string previous = tempChild_iconurl;
    const auto& list = AdIDs::Iconlist;
    // Up to five draws to avoid repeating the last choice; a list of one entry uses all five and
    // keeps the same picture.
    for (int pick = 0; pick < 5; ++pick) {
        tempChild_iconurl =
            list.empty() ? std::string() : list[static_cast<std::size_t>(runtime().random().range(0, static_cast<int>(list.size())))];
        if (tempChild_iconurl != previous) break;
    }
    tempChild_addpackage = house_ads::Get_package(tempChild_iconurl, ".");
    // One rotation at a time, whoever asked for the next picture.
    stopRoutine("ChildObj_LoadSave_Icon_Routine");
    stopRoutine("CallManageRoutine");
    startRoutine(ChildObj_LoadSave_Icon_Routine(), "ChildObj_LoadSave_Icon_Routine");
    startRoutine(CallManageRoutine(), "CallManageRoutine");
}

void AdIcon_Shower::on_Icon_Click() {
    // The package name comes from a configuration entry, so it joins the store address only if
    // isSafePackageName accepts it; otherwise the click does nothing.
    if (!house_ads::isSafePackageName(temp_addpackage)) return;
    ads::openAddress(runtime(), adSettingsOf(runtime()).storePagePrefix + temp_addpackage);
}

void AdIcon_Shower::OnCrossbtn() {
    // A press while the icon is already hidden is ignored, so it schedules no second return.
    if (!gameObject().activeInHierarchy()) return;
    gameObject().setActive(false);
    invoke("On_nowObject", 10);
}

void AdIcon_Shower::On_nowObject() { gameObject().setActive(true); }

}  // namespace orrin
