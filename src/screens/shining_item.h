#pragma once
// A shine sweeping across a picture: its material's "_TimeController" runs from
// Min to Max over shiningTime with the band "_Width" wide, then a 0.1 s rest with
// the band off, and again, for as long as the component is enabled.
#include "platform/component.h"
#include "platform/ui.h"

namespace orrin {

class ShiningItem : public Component {
public:
    float shiningTime = 1;
    float width = 0.2f;
    float Max = 0;
    float Min = 0;
    Ref<Image> sr;
    bool isShining = false;

    static constexpr double kRestSeconds = 0.1;

    void onEnable() override { begin(); }
    void start() override { begin(); }
    void onDisable() override { stopRoutine("Shine"); }

private:
    void begin();
    Routine shine();
};

}  // namespace orrin
