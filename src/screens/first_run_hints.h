#pragma once
// First-run guidance: the tutorial's five steps (shown until "Tutorial" is 1) and
// the pointing hands (shown until an in-game hint has set "FirstTime" to 1).
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace orrin {

class TutorialHandler : public Component {
public:
    static inline Ref<TutorialHandler> instsnce;
    std::vector<Ref<GameObject>> TutorialObjects;

    static constexpr double kStepSeconds = 5;

    TutorialHandler();
    void awake() override { instsnce = Ref<TutorialHandler>(this); }
    void start() override;
    // The steps, each shown for 5 s of real time; started by name by the scene.
    Routine Tutorialss();
    // What the scene binds to start the steps: only while "Tutorial" is 0, and once
    // per scene (a second press would walk the tips twice over).
    void StartTutorial();

private:
    void show(int index, bool on);
    bool walking_ = false;
};

class First_Time_Hand : public Component {
public:
    bool Off_FT_InGamePlay = false;
    std::vector<Ref<GameObject>> Hand;
    void onEnable() override;
};

}  // namespace orrin
