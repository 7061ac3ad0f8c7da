#pragma once
// A timed loading bar: fills in 3 s of game time, shows its percentage, then loads
// the scene named `next`, once. An empty or unknown name is logged and the game
// stays where it is.
#include <string>

#include "platform/component.h"
#include "platform/ui.h"

namespace orrin {

class Loading : public Component {
public:
    std::string next;
    Ref<Slider> LoadImg;
    Ref<Text> percent;
    int v = 0;

    static constexpr float kFillSeconds = 3;

    void onEnable() override { v = 0; }
    void update() override;
};

}  // namespace orrin
