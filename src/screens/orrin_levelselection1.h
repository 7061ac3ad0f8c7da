#pragma once
// The snow level list (15 levels, "Unlocked1", "ScrollerValueSnow"). At start-up it
// also shows the level panel of the chosen ground (Mission1Levels forest,
// Mission2Levels snow, Mission3Levels desert). Its Start_Game does nothing: the
// forest list's start button starts every ground's level.
#include "screens/level_list.h"

namespace orrin {

class Orrin_LevelSelection1 : public LevelList {
public:
    Ref<GameObject> Mission1Levels;
    Ref<GameObject> Mission2Levels;
    Ref<GameObject> Mission3Levels;
    bool unlocklevel = false;
    int UnlockedLevelss = 0;

    Orrin_LevelSelection1();

    void Start_Game() {}
    void OnBackButton() { Backtomain(); }
    void AllLevelselectorsOff() { hideSelectors(); }
    void MissionsSliderOff();

protected:
    int& unlockedRead() override { return UnlockedLevelss; }
    void beforeStartUp() override;
};

}  // namespace orrin
