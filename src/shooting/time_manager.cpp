/*
 * DoSlowotion sets scale and physics step at once; update then raises the scale alone, frame by
 * frame.
 */
#include "shooting/time_manager.h"

#include <algorithm>

#include "platform/runtime.h"

namespace orrin {

void TimeManager::DoSlowotion(float timeValue, float duration) {
    runtime().setTimeScale(timeValue);
    runtime().setFixedDeltaTime(kNormalFixedStep * timeValue);
    slowDownFactor = timeValue;
    slowDownLength = duration;
}

void TimeManager::update() {
    Runtime& rt = runtime();
    float scale = rt.timeScale();
    // A length of zero or less means no recovery and also keeps the division below valid.
    if (scale > 1 || slowDownLength <= 0) return;
    // Real time is used so that the slow motion does not slow its own recovery.
    scale += rt.time().unscaledDeltaTime / slowDownLength;
    rt.setTimeScale(std::clamp(scale, 0.000001f, 0.5f));
}

}  // namespace orrin
