/*
 * Ties the desert list's stored keys to the shared LevelList and registers its two button handlers
 * by name.
 */
#include "screens/orrin_levelselection2.h"

#include "state/stored_keys.h"

namespace orrin {

Orrin_LevelSelection2::Orrin_LevelSelection2()
    : LevelList({keys::kUnlocked2, keys::kScrollerValueDesert, false, true}) {
    op("Start_Game", &Orrin_LevelSelection2::Start_Game);
    op("AllLevelSelectorsOff", &Orrin_LevelSelection2::AllLevelSelectorsOff);
}

}  // namespace orrin
