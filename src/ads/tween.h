#pragma once
// The small tween kit of the ad panels: local-position slides with a delay and an
// easing curve, in real time. Kept in one place so a shared tween kit can replace it.
#include <functional>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace orrin::tween {

enum class Ease { linear, easeInOutBack, easeOutBack, easeInOutSine };

float evaluate(Ease ease, float t);

// Slides `transform` from `from` to `to`; `done` runs at the end. Start it on a
// component of the same object, so it stops with it.
Routine moveLocal(Transform& transform, Vec3 from, Vec3 to, double seconds, double delay, Ease ease,
                  std::function<void()> done);

}  // namespace orrin::tween
