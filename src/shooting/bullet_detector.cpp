/*
 * Publishes itself as the shared instance on start and passes slow-motion requests to the time
 * manager, doing nothing when none is set.
 */
#include "shooting/bullet_detector.h"

#include "shooting/follow.h"
#include "shooting/time_manager.h"

namespace orrin {

bulletDetector::bulletDetector() {
    op("Inetialize", &bulletDetector::Inetialize);
    op("TimeReset", &bulletDetector::TimeReset);
    op("chkFunction", &bulletDetector::chkFunction);
}

void bulletDetector::start() {
    instance = this;
    Inetialize();
}

void bulletDetector::Inetialize() {
    if (ActionPreset* preset = ActionPresets.get()) preset->camera();
}

// Asks for time scale 1, normal speed, over a duration of 0.1.
void bulletDetector::TimeReset() { slowMotionNow(1, 0.1f); }

void bulletDetector::slowMotionNow(float timeValue, float duration) {
    if (TimeManager* tm = time.get()) tm->DoSlowotion(timeValue, duration);
}

// Copies this object's setting into the shared flag that bulletRayHit::fixedUpdate() tests before
// any probing.
void bulletDetector::chkFunction() { follow::followChk = folowChkSecond; }

}  // namespace orrin
