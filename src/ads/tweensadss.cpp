/*
 * Displaces the panel from its resting place when it is enabled and tweens it back, while the
 * stored rectangles of its interface elements are shifted by the same offset. Completion and
 * disabling both settle everything at rest, so the next enable reads a true resting position and
 * not one from the middle of a slide.
 */
#include "ads/tweensadss.h"

namespace orrin {

tweensadss::tweensadss() {
    op("tweenComplete", &tweensadss::tweenComplete);
    op("lateDisable", &tweensadss::lateDisable);
}

void tweensadss::onEnable() {
    Transform& t = transform();
    startPos = t.localPosition;
    Vec3 axis;
    switch (buttonTween) {
        // No axis is chosen here, yet the tween still runs, so tweenComplete is reached after the
        // delay and duration.
        case Tweenbuttons::inGameEndScroller: break;
        case Tweenbuttons::slideToLeftSide: axis = Vec3{-1, 0, 0}; break;
        case Tweenbuttons::slideToRightSide: axis = Vec3{1, 0, 0}; break;
        case Tweenbuttons::bringToTop: axis = Vec3{0, 1, 0}; break;
        case Tweenbuttons::bringToDown: axis = Vec3{0, -1, 0}; break;
        default: return;  // no offset and no slide
    }
    // The rectangles are recorded before the panel is displaced, because they serve as the final
    // positions.
    placed_.clear();
    for (Component* c : gameObject().getComponentsInChildren<Component>(true))
        if (UiRect* r = uiRectOf(*c)) placed_.push_back({Ref<Component>(c), *r});
    // The offset is along the object's own axes, expressed in its parent's space.
    t.localPosition = startPos + t.localRotation * (axis * startpos_anim);
    // Moves the rectangles now, without waiting for the first lateUpdate.
    followRects();
    Ref<tweensadss> self(this);
    tweenLocalPosition(gameObject(), startPos, complete_animtime,
                       {.delay = delaytime, .ease = easetype, .realtime = true, .onComplete = [self] {
                            if (tweensadss* s = self.get()) s->tweenComplete();
                        }});
}

void tweensadss::lateUpdate() { followRects(); }

// Positions are computed from the recorded rectangles and not from the current ones, so repeated
// calls do not accumulate. With an offset of (-1000, 0), an element recorded at x = 300 stands at
// -700. Elements destroyed meanwhile are skipped.
void tweensadss::followRects() {
    const Vec3 offset = transform().localPosition - startPos;
    for (const Placed& p : placed_)
        if (Component* c = p.element.get())
            if (UiRect* r = uiRectOf(*c)) r->position = {p.rect.position.x + offset.x, p.rect.position.y + offset.y};
}

void tweensadss::settleRects() {
    // Back at startPos the offset is zero, so followRects restores the recorded positions; only
    // then may the records be dropped.
    transform().localPosition = startPos;
    followRects();
    placed_.clear();
}

void tweensadss::childrenActive(bool active) {
    for (const auto& c : ChildObjs) setActive(c, active);
}

void tweensadss::tweenComplete() {
    settleRects();
    if (onchild_obj) childrenActive(true);
    if (canDisableOnComplete) gameObject().setActive(false);
}

void tweensadss::onDisable() {
    // Cancelled first, since a tween still running could move the panel again after it has been
    // settled.
    cancelTweens(gameObject());
    settleRects();
    if (onchild_obj) childrenActive(false);
}

void tweensadss::lateDisable() {
    settleRects();
    gameObject().setActive(false);
}

}  // namespace orrin
