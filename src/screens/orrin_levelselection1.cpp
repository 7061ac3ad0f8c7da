#include "screens/orrin_levelselection1.h"

#include "missions/orrin_game_controller.h"
#include "state/stored_keys.h"

namespace orrin {

Orrin_LevelSelection1::Orrin_LevelSelection1()
    : LevelList({keys::kUnlocked1, keys::kScrollerValueSnow, false, true}) {
    op("Start_Game", &Orrin_LevelSelection1::Start_Game);
    op("OnBackButton", &Orrin_LevelSelection1::OnBackButton);
    op("AllLevelselectorsOff", &Orrin_LevelSelection1::AllLevelselectorsOff);
    op("MissionsSliderOff", &Orrin_LevelSelection1::MissionsSliderOff);
}

void Orrin_LevelSelection1::MissionsSliderOff() {
    setActive(Mission1Levels, false);
    setActive(Mission2Levels, false);
    setActive(Mission3Levels, false);
}

void Orrin_LevelSelection1::beforeStartUp() {
    MissionsSliderOff();
    if (Orrin_Game_Controller::Forest) setActive(Mission1Levels, true);
    if (Orrin_Game_Controller::Snow) setActive(Mission2Levels, true);
    if (Orrin_Game_Controller::Desert) setActive(Mission3Levels, true);
    // Reached with no ground chosen (the main menu's direct start): the forest, as the
    // gameplay scene assumes too, rather than an empty screen.
    if (!Orrin_Game_Controller::Forest && !Orrin_Game_Controller::Snow && !Orrin_Game_Controller::Desert)
        setActive(Mission1Levels, true);
}

}  // namespace orrin
