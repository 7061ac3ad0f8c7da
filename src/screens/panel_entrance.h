#pragma once
// How panels come on screen: the pause panel restarts its entrance animation and
// shows the ad-loading bar each time it opens, the result panels start theirs when
// first shown, a notice hides itself after 5 s, and a panel with live objects shows
// them instead of a camera while it is open.
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace orrin {

class OnEnablePause : public Component {
public:
    Ref<GameObject> Loadingpanel;
    Ref<GameObject> Animator;  // carries the entrance animation controller
    void onEnable() override;

private:
    Routine restartEntrance();
};

class onEnableFail : public Component {
public:
    Ref<GameObject> PanelAnimator;
    Ref<GameObject> Guns;
    void start() override;
};

class onEnableSuccess : public Component {
public:
    Ref<GameObject> PanelAnimator;
    void start() override;
};

class OnenableSlider : public Component {
public:
    static constexpr double kShownSeconds = 5;
    void onEnable() override;

private:
    Routine showForAWhile();
};

class LiveScene : public Component {
public:
    std::vector<Ref<GameObject>> live;
    Ref<GameObject> Camera1;
    void onEnable() override;
    void onDisable() override;
};

// Marks interface objects for the scene's own tools; it has no behaviour.
class uGUITools : public Component {};

}  // namespace orrin
