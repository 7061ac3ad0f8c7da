#pragma once
// Slides an ad panel into place each time it is enabled, in real time.
#include <vector>

#include "ads/tween.h"
#include "platform/component.h"

namespace orrin {

enum class Tweenbuttons { inGameEndScroller = 0, slideToLeftSide = 1, slideToRightSide = 2, bringToTop = 3, bringToDown = 4 };

class tweensadss : public Component {
public:
    Tweenbuttons buttonTween = Tweenbuttons::inGameEndScroller;
    float startpos_anim = 1000;
    tween::Ease easetype = tween::Ease::easeInOutBack;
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
    void tweenComplete();
    void lateDisable();

private:
    void childrenActive(bool active);
};

}  // namespace orrin
