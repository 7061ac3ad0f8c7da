#pragma once
// Frame-time overlay: a smoothed frame time and the frame rate it implies, drawn as
// an immediate-mode label in the upper left corner.
#include <string>

#include "platform/component.h"

namespace orrin {

class fpsDisplay : public Component {
public:
    // Smoothed frame time in seconds. It follows the real frame time, not the
    // scaled one: the overlay measures how fast frames come, and the briefing's
    // near-zero time scale or a slow-motion shot would otherwise read as
    // millions of frames per second.
    float deltaTime = 0;

    void update() override;
    void onGui(Gui& gui) override;

    // "16.7 ms (60 fps)": the frame time with one decimal, the rate with none.
    std::string label() const;
};

}  // namespace orrin
