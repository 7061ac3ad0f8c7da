/*
 * Moves an object's position or rotation through one TweenRunner component. The four free
 * functions go through start(), which finds or adds the runner and hands it a Tween. From then on
 * update() does the work each frame: it counts down the delay, has begin() read the start value,
 * passes the eased progress to apply(), and drops finished tweens before making their completion
 * calls.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime.h"

namespace orrin {

// Clamps t first, so input outside 0..1 gives the curve's end value; the result itself may still
// leave 0..1. InBack at t = 0.5 gives 2.70158 * 0.125 - 1.70158 * 0.25, about -0.088, a small step
// backwards.
float ease(Ease curve, float t) {
    t = mathf::clamp01(t);
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    switch (curve) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
    return t;
}

void TweenRunner::add(Tween tween) {
    // The replaced tween goes without its completion call. LocalPosition and Position are
    // different kinds, so both can run on one object, and the later in the list writes last.
    std::erase_if(tweens_, [&](const Tween& t) { return t.kind == tween.kind; });
    tweens_.push_back(std::move(tween));
}

void TweenRunner::cancel() { tweens_.clear(); }

void TweenRunner::begin(Tween& t) {
    t.begun = true;
    Transform& tr = transform();
    // Each value is read in the space apply() will write; the one the kind does not use is filled
    // in but ignored.
    t.fromPosition = t.kind == TweenKind::Position ? tr.position() : tr.localPosition;
    t.fromRotation = t.kind == TweenKind::Rotation ? tr.rotation() : tr.localRotation;
}

// The unclamped blends let a k below 0 or above 1 carry the object past its ends, which the back
// curves rely on.
void TweenRunner::apply(const Tween& t, float k) {
    Transform& tr = transform();
    switch (t.kind) {
        case TweenKind::LocalPosition: tr.localPosition = Vec3::lerpUnclamped(t.fromPosition, t.toPosition, k); break;
        case TweenKind::Position: tr.setPosition(Vec3::lerpUnclamped(t.fromPosition, t.toPosition, k)); break;
        case TweenKind::LocalRotation: tr.localRotation = Quat::slerpUnclamped(t.fromRotation, t.toRotation, k); break;
        case TweenKind::Rotation: tr.setRotation(Quat::slerpUnclamped(t.fromRotation, t.toRotation, k)); break;
    }
}

void TweenRunner::update() {
    const FrameTime& time = runtime().time();
    // Completion calls may start new tweens here: take the finished ones out first.
    std::vector<std::function<void()>> done;
    for (Tween& t : tweens_) {
        const float dt = t.realtime ? time.unscaledDeltaTime : time.deltaTime;
        if (t.delay > 0) {
            t.delay -= dt;
            // With a delay of 0.03 and frames of 0.02, the first frame leaves 0.01 and waits; the
            // second goes below zero and counts its full 0.02 as elapsed.
            if (t.delay > 0) continue;
        }
        if (!t.begun) begin(t);
        t.elapsed += dt;
        // A zero duration reaches the target in its first running frame, without a division by
        // zero.
        const float progress = t.duration > 0 ? t.elapsed / t.duration : 1;
        apply(t, progress >= 1 ? 1 : ease(t.curve, progress));
        if (progress >= 1) {
            if (t.onComplete) done.push_back(std::move(t.onComplete));
            // start() stores no negative duration, so -1 cannot be mistaken for a real one.
            t.duration = -1;  // marks it finished
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.duration < 0; });
    // The calls sit in a local list, so one that adds or cancels tweens does not disturb this
    // loop.
    for (auto& call : done) call();
}

namespace {
void start(GameObject& object, TweenKind kind, Vec3 position, Quat rotation, float duration, TweenOptions options) {
    TweenRunner* runner = object.getComponent<TweenRunner>();
    if (!runner) runner = &object.addComponent<TweenRunner>();
    TweenRunner::Tween t;
    t.kind = kind;
    t.toPosition = position;
    t.toRotation = rotation;
    t.duration = std::max(0.0f, duration);
    t.delay = options.delay;
    t.curve = options.ease;
    t.realtime = options.realtime;
    t.onComplete = std::move(options.onComplete);
    runner->add(std::move(t));
}
}  // namespace

void tweenLocalPosition(GameObject& o, Vec3 to, float duration, TweenOptions options) {
    start(o, TweenKind::LocalPosition, to, {}, duration, std::move(options));
}
void tweenLocalRotation(GameObject& o, Quat to, float duration, TweenOptions options) {
    start(o, TweenKind::LocalRotation, {}, to, duration, std::move(options));
}
void tweenPosition(GameObject& o, Vec3 to, float duration, TweenOptions options) {
    start(o, TweenKind::Position, to, {}, duration, std::move(options));
}
void tweenRotation(GameObject& o, Quat to, float duration, TweenOptions options) {
    start(o, TweenKind::Rotation, {}, to, duration, std::move(options));
}
void cancelTweens(GameObject& o) {
    if (TweenRunner* runner = o.getComponent<TweenRunner>()) runner->cancel();
}

}  // namespace orrin
