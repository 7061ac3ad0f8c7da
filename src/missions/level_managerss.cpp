/*
 * Publishes the scene's holder, then on a mission level activates that level's set-up object.
 */
#include "missions/level_managerss.h"

#include "state/global_scripts.h"
#include "state/level_numbering.h"

namespace orrin {

void Level_Managerss::awake() { instance = Ref<Level_Managerss>(this); }

void Level_Managerss::start() {
    currentlevel = GlobalScripts::CurrLevelIndex;
    if (!levels::isMission(currentlevel)) return;
    // Level 15 reads entry 0; a missing or empty entry activates nothing.
    const Ref<GameObject>* setUp = guard_.at(levels, currentlevel - levels::kFirstMissionLevel, *this, "levels");
    if (setUp && *setUp) (*setUp)->setActive(true);
}

}  // namespace orrin
