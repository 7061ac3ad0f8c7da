#pragma once
// A plank of a mission's set piece: still until the animator on its object is switched
// on (by a trigger), then it swings about its own x axis to `angle` degrees over
// `seconds` and stays there.
#include "platform/component.h"

namespace orrin {

class PlankSwing : public Component {
public:
    float angle = 35;
    float seconds = 1;
    float done = 0;  // share of the swing made
    void update() override;

private:
    bool started_ = false;
    float rest_ = 0;
};

}  // namespace orrin
