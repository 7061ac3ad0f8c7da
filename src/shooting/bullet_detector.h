#pragma once
// Holder of the scene's action preset and of the slow-motion calls the kill camera
// and the impact probe make.
#include "platform/bullet_time.h"
#include "platform/component.h"

namespace orrin {

class TimeManager;

class bulletDetector : public Component {
public:
    Ref<ActionPreset> ActionPresets;
    Ref<TimeManager> time;
    bool folowChkSecond = false;

    static inline Ref<bulletDetector> instance;

    bulletDetector();
    void start() override;
    void Inetialize();
    void TimeReset();
    void slowMotionNow(float timeValue, float duration);
    void chkFunction();
};

}  // namespace orrin
