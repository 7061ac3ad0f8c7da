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
        case Tweenbuttons::inGameEndScroller: break;
        case Tweenbuttons::slideToLeftSide: axis = Vec3{-1, 0, 0}; break;
        case Tweenbuttons::slideToRightSide: axis = Vec3{1, 0, 0}; break;
        case Tweenbuttons::bringToTop: axis = Vec3{0, 1, 0}; break;
        case Tweenbuttons::bringToDown: axis = Vec3{0, -1, 0}; break;
        default: return;  // no offset and no slide
    }
    // The offset is along the object's own axes, expressed in its parent's space.
    const Vec3 from = startPos + t.localRotation * (axis * startpos_anim);
    Ref<tweensadss> self(this);
    startRoutine(tween::moveLocal(t, from, startPos, complete_animtime, delaytime, easetype,
                                  [self] {
                                      if (tweensadss* s = self.get()) s->tweenComplete();
                                  }),
                 "tween");
}

void tweensadss::childrenActive(bool active) {
    for (const auto& c : ChildObjs) setActive(c, active);
}

void tweensadss::tweenComplete() {
    if (onchild_obj) childrenActive(true);
    if (canDisableOnComplete) {
        transform().localPosition = startPos;
        gameObject().setActive(false);
    }
}

void tweensadss::onDisable() {
    transform().localPosition = startPos;
    if (onchild_obj) childrenActive(false);
}

void tweensadss::lateDisable() {
    transform().localPosition = startPos;
    gameObject().setActive(false);
}

}  // namespace orrin
