#pragma once
// Slides an ad panel into place each time it is enabled, in real time. The slide moves
// the object's local position and, with it, the screen rectangles of the interface
// elements on the object and under it, which is what the screen draws.
#include <vector>

#include "platform/component.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace orrin {

enum class Tweenbuttons { inGameEndScroller = 0, slideToLeftSide = 1, slideToRightSide = 2, bringToTop = 3, bringToDown = 4 };

class tweensadss : public Component {
public:
    Tweenbuttons buttonTween = Tweenbuttons::inGameEndScroller;
    float startpos_anim = 1000;
    Ease easetype = Ease::InOutBack;
    float delaytime = 0;
    bool ignoretimescale = true;  // the slide runs in real time in any case
    float complete_animtime = 1;
    bool canDisableOnComplete = false;
    bool onchild_obj = false;
    std::vector<Ref<GameObject>> ChildObjs;
    Vec3 startPos;

    tweensadss();
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void tweenComplete();
    void lateDisable();

private:
    void childrenActive(bool active);
    // The elements' rectangles follow the slide's offset from `startPos`.
    void followRects();
    void settleRects();
    struct Placed {
        Ref<Component> element;
        UiRect rect;  // where it stands once the slide is over
    };
    std::vector<Placed> placed_;
};

}  // namespace orrin
