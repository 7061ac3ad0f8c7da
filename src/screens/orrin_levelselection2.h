#pragma once
// The desert level list (15 levels, "Unlocked2", "ScrollerValueDesert"). Its
// Start_Game does nothing: the forest list's start button starts every level.
#include "screens/level_list.h"

namespace orrin {

class Orrin_LevelSelection2 : public LevelList {
public:
    int UnlockedLevels = 0;

    Orrin_LevelSelection2();

    void Start_Game() {}
    void AllLevelSelectorsOff() { hideSelectors(); }

protected:
    int& unlockedRead() override { return UnlockedLevels; }
};

}  // namespace orrin
