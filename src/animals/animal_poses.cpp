/*
 * Each late update turns the animator's trigger and float into at most one cross-fade.
 */
#include "animals/animal_poses.h"

#include "platform/animation.h"

namespace orrin {

bool AnimalPoses::attacking() const {
    const Animation* a = getComponent<Animation>();
    return a && a->isPlaying("Attack");
}

void AnimalPoses::lateUpdate() {
    Animator* controller = getComponent<Animator>();
    Animation* clips = getComponent<Animation>();
    if (!controller || !clips) return;
    // Tested before the playing attack, so a new trigger is consumed and honoured even during one.
    if (controller->consumeTrigger("Attack")) {
        clips->crossFade("Attack", fade);
        return;
    }
    // An attack clip plays out before Run or Idle may return.
    if (attacking()) return;
    const char* pose = controller->getFloat("speed") > runAbove ? "Run" : "Idle";
    if (clips->current() != pose) clips->crossFade(pose, fade);
}

}  // namespace orrin
