#pragma once
// One house-ad icon in a menu: shows a cached (or downloaded) picture, rotates
// through the icon list every 3.5 s while pictures keep arriving, opens the promoted
// app's store page on a tap, and hides for 10 s behind its close cross.
#include <string>

#include "platform/component.h"
#include "platform/render.h"

namespace orrin {

class AdIcon_Shower : public Component {
public:
    std::string temp_addpackage, temp_iconurl;
    std::string tempChild_addpackage, tempChild_iconurl;
    bool AdiconSwitch = true;
    Ref<GameObject> adiconchild;
    bool is_childimage = false;
    int loopturn = 0;
    TextureRef tex;

    AdIcon_Shower();
    void onEnable() override;
    void icon_Controller();
    void switch_IconController();
    void loadnextimage();
    void on_Icon_Click();
    void OnCrossbtn();
    void On_nowObject();
    Routine LoadSave_Icon_Routine();
    Routine ChildObj_LoadSave_Icon_Routine();
    Routine CallManageRoutine();

private:
    void loadicons();
    void show(TextureRef picture);
};

}  // namespace orrin
