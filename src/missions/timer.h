#pragma once
// The mission clock: counts the level's time limit down on screen while the hunt
// runs and fails the level when it reaches zero. From its creation until the
// briefing releases it, it holds the world almost still (time scale 1e-7).
#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace orrin {

class Timer : public Component {
public:
    Ref<Text> timerText;
    // Remaining seconds; the level controller and the mission handler overwrite it.
    float time = 0;
    Ref<GameObject> Timeup;
    // The two parts of the last shown time.
    std::string minutes;
    std::string seconds;

    // The scene's clock, set at its creation.
    static inline Ref<Timer> timemanager;

    static constexpr float kStartTime = 300;
    static constexpr float kFrozenTimeScale = 0.0000001f;

    void awake() override;
    void update() override;

    // "m:ss" of a remaining time, rounded to whole seconds first so that 59.6 s
    // reads 1:00, never 0:60; a negative time reads 0:00.
    static std::string format(float remaining);
};

}  // namespace orrin
