#pragma once
// Small moving parts of the menus' look: the drifting backdrop camera, the turning
// rifle stand and the pulsing highlight of a button.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace orrin::content {

// Swings the camera slowly about the point it looks at.
class DriftingCamera : public Component {
public:
    Vec3 target;
    float swingDegrees = 6;
    float periodSeconds = 40;
    void start() override;
    void update() override;

private:
    Vec3 offset_;
};

// Turns its object about the vertical axis.
class TurnTable : public Component {
public:
    float degreesPerSecond = 30;
    void update() override;
};

// While the animation controller on its object runs, `glow` pulses; otherwise it
// is clear.
class HighlightPulse : public Component {
public:
    Ref<Image> glow;
    void update() override;
};

// Slides the interface elements under its object sideways with a scroll bar: at
// value v they sit v x `travel` pixels left of where they were built.
class ScrollContent : public Component {
public:
    Ref<Scrollbar> bar;
    float travel = 0;
    void start() override;
    void lateUpdate() override;

private:
    struct Placed {
        Ref<Component> element;
        UiRect rect;
    };
    std::vector<Placed> placed_;
};

// Shows a slider's value as the fill of the Image on its object: the loading bar's
// look, over the slider itself.
class SliderFill : public Component {
public:
    Ref<Slider> slider;
    void update() override;
};

// The Text on its object reads "Owned" once rifle `rifle` is bought, else `notOwned`.
class OwnedBadge : public Component {
public:
    int rifle = 0;
    std::string notOwned;
    void update() override;
};

// Keeps the Text on its object at the stored coin balance, "$ " and the number.
class CoinLabel : public Component {
public:
    void update() override;
};

}  // namespace orrin::content
