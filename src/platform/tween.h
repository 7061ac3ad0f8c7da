#pragma once
// Value tweening: an object's position or rotation moved to a target over a time,
// after a delay, along an easing curve, in game time (slowed by the time scale) or in
// real time, with a call when it is done.
//
//   tweenLocalPosition(panel, {0, 0, 0}, 0.4f, {.ease = Ease::OutBack, .realtime = true});
//
// A new tween of the same kind on an object replaces the one running. Tweens live on
// a TweenRunner component that the first tween adds to the object, so they stop with
// it. The start value is taken when the delay is over.
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace orrin {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack, InOutBack };

// Eased progress for t in [0, 1]; the back curves overshoot a little past the ends.
float ease(Ease curve, float t);

struct TweenOptions {
    float delay = 0;
    Ease ease = Ease::Linear;
    bool realtime = false;
    std::function<void()> onComplete = {};
};

enum class TweenKind { LocalPosition, LocalRotation, Position, Rotation };

class TweenRunner : public Component {
public:
    struct Tween {
        TweenKind kind = TweenKind::LocalPosition;
        Vec3 fromPosition, toPosition;
        Quat fromRotation, toRotation;
        float duration = 0, delay = 0, elapsed = 0;
        Ease curve = Ease::Linear;
        bool realtime = false, begun = false;
        std::function<void()> onComplete;
    };
    void add(Tween tween);
    void cancel();
    bool running() const { return !tweens_.empty(); }
    void update() override;

private:
    void begin(Tween& t);
    void apply(const Tween& t, float k);
    std::vector<Tween> tweens_;
};

void tweenLocalPosition(GameObject& object, Vec3 to, float duration, TweenOptions options = {});
void tweenLocalRotation(GameObject& object, Quat to, float duration, TweenOptions options = {});
void tweenPosition(GameObject& object, Vec3 to, float duration, TweenOptions options = {});
void tweenRotation(GameObject& object, Quat to, float duration, TweenOptions options = {});
// Stops every tween of the object where it stands (no completion calls).
void cancelTweens(GameObject& object);

}  // namespace orrin
