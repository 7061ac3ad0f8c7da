#pragma once
// What the pointer did to the interface during a drawn frame, held until the driver
// applies it between frames, as a script's press step would.
#include <string>
#include <utility>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"

namespace orrin {

class Button;
class Runtime;
class Scrollbar;
class Slider;

struct PendingActions {
    std::vector<Ref<Button>> clicks;
    std::vector<std::pair<Ref<Slider>, float>> sliders;  // latest value per slider
    std::vector<std::pair<Ref<Scrollbar>, float>> scrollbars;
    std::vector<std::string> keys;  // each pressed, then released
    Vec2 look;

    void setSlider(Slider& s, float value);
    void setScrollbar(Scrollbar& s, float value);
    // Sets slider and scroll bar values, clicks buttons, then queues the keys and the
    // look, and forgets it all. Elements gone since
    // are skipped; a button that is no longer interactable or active does not fire.
    void apply(Runtime& rt);
};

}  // namespace orrin
