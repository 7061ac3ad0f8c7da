#pragma once
// Downloads every house-ad picture once into the cache, icons and full-screen
// pictures in two chains side by side, and raises the first-picture-ready and
// all-pictures-passed flags of AdIDs. Destroys itself when the icon chain is done.
#include <string>

#include "platform/component.h"

namespace orrin {

class AdIcon_Loader : public Component {
public:
    std::string icon_linkKey, fullinters_linkKey;
    std::string temp_iconlink, temp_fullinterslink;
    int iterateicon = 0, iteratefullinters = 0;

    AdIcon_Loader();
    void start() override;
    void save_Adicon();
    void save_FullInterstAd();
    void destroythis();
    Routine Load_Save_IconRoutine() { return loadSave(true); }
    Routine Load_Save_FullintersRoutine() { return loadSave(false); }

private:
    Routine loadSave(bool icon);
};

}  // namespace orrin
