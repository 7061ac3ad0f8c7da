/*
 * Adds each frame's share of the swing to `done`, which ends the work at 1.
 */
#include "animals/plank_swing.h"

#include <algorithm>

#include "platform/animation.h"
#include "platform/runtime.h"

namespace orrin {

void PlankSwing::update() {
    const Animator* a = getComponent<Animator>();
    if (!a || !a->enabled() || done >= 1) return;
    Transform& t = transform();
    if (!started_) {
        rest_ = t.localEulerAngles().x;
        started_ = true;
    }
    // A duration of zero or less completes at once, avoiding the division.
    done = seconds > 0 ? std::min(1.0f, done + runtime().deltaTime() / seconds) : 1;
    const Vec3 e = t.localEulerAngles();
    // Measured from rest: 10 + 35 * 0.5 gives 27.5.
    t.setLocalEulerAngles({rest_ + angle * done, e.y, e.z});
}

}  // namespace orrin
