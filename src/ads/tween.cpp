/*
 * Slides a transform between two local positions with a coroutine that takes one step per frame on
 * the real-time clock. The elapsed share of the duration goes through the easing curve, and the
 * result scales the way from start to end.
 */
#include "ads/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime.h"

namespace orrin::tween {

float evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f;
    switch (ease) {
        case Ease::linear: return t;
        // The back curves leave the range 0 to 1 on purpose: at t = 0.5 this one gives about
        // 1.088, so the slide overshoots its target and returns.
        case Ease::easeOutBack: return 1 + (c1 + 1) * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::easeInOutSine: return -(std::cos(3.14159265f * t) - 1) / 2;
        case Ease::easeInOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
    return t;
}

Routine moveLocal(Transform& transform, Vec3 from, Vec3 to, double seconds, double delay, Ease ease,
                  std::function<void()> done) {
    // Set before the delay, so the object waits at its starting place.
    transform.localPosition = from;
    Runtime& rt = transform.gameObject().runtime();
    if (delay > 0) co_await WaitRealSeconds{delay};
    const double start = rt.time().realtime;
    for (;;) {
        // A duration of zero or less counts as finished at once, which also avoids the division.
        const double t = seconds > 0 ? (rt.time().realtime - start) / seconds : 1.0;
        const float k = evaluate(ease, static_cast<float>(t));
        transform.localPosition = from + (to - from) * k;
        if (t >= 1) break;
        co_await NextFrame{};
    }
    // Removes any rounding left by the curve before `done` sees the position.
    transform.localPosition = to;
    if (done) done();
}

}  // namespace orrin::tween
