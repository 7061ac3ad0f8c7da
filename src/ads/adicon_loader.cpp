#include "ads/adicon_loader.h"

#include "ads/ad_ids.h"
#include "ads/house_pictures.h"
#include "platform/runtime.h"

namespace orrin {

AdIcon_Loader::AdIcon_Loader() { op("destroythis", &AdIcon_Loader::destroythis); }

void AdIcon_Loader::start() {
    runtime().markSurvivesSceneLoads(gameObject());
    icon_linkKey = "#icon";
    fullinters_linkKey = "%fulladd";
    save_Adicon();
    save_FullInterstAd();
}

void AdIcon_Loader::save_Adicon() {
    // With house ads off or an empty list nothing starts: the object stays and icon_iterate is not
    // raised.
    if (!AdIDs::checkAdIcon || AdIDs::Iconlist.empty()) return;
    if (iterateicon < static_cast<int>(AdIDs::Iconlist.size())) {
        temp_iconlink = AdIDs::Iconlist[static_cast<std::size_t>(iterateicon)];
        startRoutine(Load_Save_IconRoutine(), "Load_Save_IconRoutine");
        return;
    }
    AdIDs::icon_iterate = true;
    destroythis();  // also ends an unfinished full-screen chain
}

void AdIcon_Loader::save_FullInterstAd() {
    if (!AdIDs::checkAdIcon || AdIDs::FullInst_list.empty()) return;
    if (iteratefullinters < static_cast<int>(AdIDs::FullInst_list.size())) {
        temp_fullinterslink = AdIDs::FullInst_list[static_cast<std::size_t>(iteratefullinters)];
        startRoutine(Load_Save_FullintersRoutine(), "Load_Save_FullintersRoutine");
        return;
    }
    AdIDs::fullinters_iterate = true;
}

void AdIcon_Loader::destroythis() {
    stopAllRoutines();
    if (hasObject()) runtime().destroy(gameObject());
}

Routine AdIcon_Loader::loadSave(bool icon) {
    // One step a frame even from the cache, so the two chains run side by side.
    co_await NextFrame{};
    const std::string entry = icon ? temp_iconlink : temp_fullinterslink;
    // In the cache, or fetched into it; the views take the same kept copy.
    const HousePictures::Ticket picture = HousePictures::of(runtime()).get(
        entry, icon ? icon_linkKey : fullinters_linkKey, icon ? kHouseIconSide : kHouseFullScreenSide);
    WaitUntil done{[picture] { return picture->done; }};  // a named wait: GCC 12 mishandles a temporary one
    co_await done;
    // A failed picture stops its chain for the rest of the run.
    if (!picture->texture) {
        runtime().log().write("Icon not find.");
        runtime().log().write(picture->failure);
        co_return;
    }
    int& position = icon ? iterateicon : iteratefullinters;
    if (position == 0) (icon ? AdIDs::icon_firstload : AdIDs::fullinters_firstload) = true;
    ++position;
    if (icon) save_Adicon();
    else save_FullInterstAd();
}

}  // namespace orrin
