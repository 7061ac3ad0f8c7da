#pragma once
// What the hunt's rules ask of the in-level HUD: the outcome calls, the hit banner's
// text objects, the blood overlay and the kill quota. The rifle, the damage and the
// clock sit below the HUD and reach it only through this face; the HUD implements it.
//
//   HuntHud::instance(rt).Level_Failed();
//
// Looked up like the HUD itself (the first one in the loaded scenes, else a logged
// miss and a detached one whose outcome calls do nothing).
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "state/scene_singleton.h"

namespace orrin {

class HuntHud : public Component {
public:
    // The name the look-up logs a miss under: the HUD's own.
    static constexpr const char* kLookupName = "Orrin_GamePlay_UI_Handler";

    Ref<GameObject> BloodImage;
    Ref<GameObject> hitText;
    Ref<GameObject> ScoreText;
    // Kill quota per level index.
    std::vector<int> kills;
    // The current level's quota, read when the HUD first becomes active.
    int val = 0;

    // Routines the lower folders start by name: the banner's hide step and the
    // scope's switch-off after the last kill.
    static constexpr const char* kBannerOffRoutine = "text_off";
    static constexpr const char* kSliderOffRoutine = "SliderOff";

    virtual void Complete_level() {}
    virtual void Level_Failed() {}

    static HuntHud& instance(Runtime& rt) { return SceneSingleton<HuntHud>::instance(rt); }
};

}  // namespace orrin
