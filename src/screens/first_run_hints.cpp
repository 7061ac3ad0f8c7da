/*
 * Walks the player through the tutorial tips and shows or hides the pointing hands, with progress
 * kept in the stored preferences. TutorialHandler shows tip 0 at start; StartTutorial then
 * launches the routine that swaps the tips and finally stores that they were seen.
 */
#include "screens/first_run_hints.h"

#include "platform/prefs.h"
#include "platform/runtime.h"
#include "state/stored_keys.h"

namespace orrin {

TutorialHandler::TutorialHandler() {
    routine("Tutorialss", &TutorialHandler::Tutorialss);
    op("StartTutorial", &TutorialHandler::StartTutorial);
}

void TutorialHandler::StartTutorial() {
    // walking_ blocks a second start while the stored flag is still 0, since the routine writes
    // that flag only at its end.
    if (walking_ || runtime().prefs().getInt(keys::kTutorial) != 0) return;
    walking_ = true;
    startRoutine("Tutorialss");
}

void TutorialHandler::show(int index, bool on) {
    if (index < static_cast<int>(TutorialObjects.size())) setActive(TutorialObjects[static_cast<std::size_t>(index)], on);
}

void TutorialHandler::start() {
    if (runtime().prefs().getInt(keys::kTutorial) == 0) show(0, true);
}

Routine TutorialHandler::Tutorialss() {
    // Tip 0 is already on from start(), so the routine begins by waiting.
    co_await WaitRealSeconds{kStepSeconds};
    show(0, false);
    show(1, true);
    // Tips 1 and 2 share one step, so five tips take four waits, 20 seconds in all.
    show(2, true);
    co_await WaitRealSeconds{kStepSeconds};
    show(1, false);
    show(2, false);
    show(3, true);
    co_await WaitRealSeconds{kStepSeconds};
    show(3, false);
    show(4, true);
    co_await WaitRealSeconds{kStepSeconds};
    show(4, false);
    // Written last, so a walk cut short leaves the flag at 0 and the tips can be started again.
    runtime().prefs().setInt(keys::kTutorial, 1);
}

void First_Time_Hand::onEnable() {
    Prefs& prefs = runtime().prefs();
    if (Off_FT_InGamePlay) {
        prefs.setInt(keys::kFirstTime, 1);
        return;
    }
    const int firstTime = prefs.getInt(keys::kFirstTime);
    if (firstTime == 0) {
        for (const Ref<GameObject>& hand : Hand) setActive(hand, true);
        runtime().setTimeScale(1);
    } else if (firstTime == 1) {
        // A stored value other than 0 or 1 leaves the hands as they are.
        for (const Ref<GameObject>& hand : Hand) setActive(hand, false);
    }
}

}  // namespace orrin
