#pragma once
// The forest level list (60 levels, "Unlocked", "ScrollerValueForest"). Its start
// button is the one that starts a level of any ground: it loads "Orrin_Game_Play" in
// the background behind the loading bar, which needs 250 frames to fill, and lets
// the scene in once the bar is full and the load has reached 90 %.
#include <memory>

#include "platform/scene.h"
#include "screens/level_list.h"

namespace orrin {

class Orrin_LevelSelection : public LevelList {
public:
    Ref<Text> loadingText;
    bool yesLoadLevel = false;
    // Carries the loading slider (0 to 1).
    Ref<GameObject> loadingBar;
    Ref<GameObject> loading;
    int UnlockedLevels = 0;

    static constexpr float kBarStep = 0.004f;

    Orrin_LevelSelection();

    void Start_Game();
    void OnOK();

protected:
    int& unlockedRead() override { return UnlockedLevels; }

private:
    Routine LoadScene();
    // The picked level is open on the chosen ground.
    bool pickedLevelOpen() const;
    std::shared_ptr<AsyncLoad> load_;
};

}  // namespace orrin
