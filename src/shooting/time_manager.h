#pragma once
// The one way slow motion is asked for: sets the global time scale and the fixed
// physics step with it, and (while enabled) lets a deep slow motion recover slowly,
// capped at half speed.
#include "platform/component.h"

namespace orrin {

// At or below this time scale the world is held still on purpose (pause, result
// panels, briefing, the player's death): nothing but the player's own buttons ends it.
inline constexpr float kHeldStillScale = 0.001f;

class TimeManager : public Component {
public:
    static constexpr float kNormalFixedStep = 0.02f;

    float slowDownFactor = 1;
    float slowDownLength = 2;

    void DoSlowotion(float timeValue, float duration);
    void update() override;
};

}  // namespace orrin
