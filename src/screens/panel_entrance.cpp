/*
 * Handles what happens as panels open and close, driven by the enable, disable and start calls of
 * their components. Steps that must come later run as routines, which wait and then finish the
 * change.
 */
#include "screens/panel_entrance.h"

#include "platform/animation.h"
#include "platform/runtime.h"

namespace orrin {

namespace {
orrin::Animator* controllerOn(const Ref<GameObject>& object) {
    return object ? object->getComponent<orrin::Animator>() : nullptr;
}
}  // namespace

void OnEnablePause::onEnable() {
    setActive(Loadingpanel, true);
    // The member Animator hides the class of that name here, hence the qualified type.
    if (orrin::Animator* a = controllerOn(Animator)) {
        a->setEnabled(false);
        startRoutine(restartEntrance(), "restartEntrance");
    }
}

Routine OnEnablePause::restartEntrance() {
    // Waits in real time, so the restart does not depend on the game's time scale; the controller
    // is looked up again afterwards.
    co_await WaitRealSeconds{0};
    if (orrin::Animator* a = controllerOn(Animator)) a->setEnabled(true);
}

void onEnableFail::start() {
    if (Animator* a = controllerOn(PanelAnimator)) a->setEnabled(true);
    setActive(Guns, true);
}

void onEnableSuccess::start() {
    if (Animator* a = controllerOn(PanelAnimator)) a->setEnabled(true);
}

void OnenableSlider::onEnable() { startRoutine(showForAWhile(), "showForAWhile"); }

Routine OnenableSlider::showForAWhile() {
    gameObject().setActive(true);
    co_await WaitSeconds{kShownSeconds};
    // Switches off the object that carries this component, so something else has to activate it
    // for the next showing.
    gameObject().setActive(false);
}

void LiveScene::onEnable() {
    for (const Ref<GameObject>& o : live) setActive(o, true);
    setActive(Camera1, false);
}

void LiveScene::onDisable() {
    for (const Ref<GameObject>& o : live) setActive(o, false);
    setActive(Camera1, true);
}

}  // namespace orrin
