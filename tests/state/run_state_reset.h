#pragma once
// Puts the process-wide run state back to its start-up values, on construction and
// again on destruction, so each test starts as a fresh app process would: the
// run flags and level, the chosen ground and mode, the kill counter, and every
// remembered scene singleton and self-registered instance. Hold one as the first
// member of a fixture, so that it outlives the fixture's runtime.
#include "missions/level_managerss.h"
#include "missions/mission_controller.h"
#include "missions/orrin_game_controller.h"
#include "missions/orrin_mission_handler.h"
#include "missions/timer.h"
#include "screens/orrin_guns_selection.h"
#include "shooting/damage_manager.h"
#include "state/global_scripts.h"
#include "state/scene_singleton.h"

namespace orrin::testing {

class RunStateReset {
public:
    RunStateReset() { reset(); }
    ~RunStateReset() { reset(); }
    RunStateReset(const RunStateReset&) = delete;
    RunStateReset& operator=(const RunStateReset&) = delete;

    static void reset() {
        GlobalScripts::CurrLevelIndex = 0;
        GlobalScripts::GameStarted = false;
        GlobalScripts::timeOver = false;
        Orrin_Game_Controller::Forest = false;
        Orrin_Game_Controller::Snow = false;
        Orrin_Game_Controller::Desert = false;
        Orrin_Game_Controller::challenge = false;
        Orrin_Game_Controller::easy = false;
        DamageManager::KilledAnimal = 0;
        Orrin_Guns_Selection::g_no = 0;
        SceneSingletons::forgetAll();
        Timer::timemanager.reset();
        Orrin_MissionHandler::instance.reset();
        Level_Managerss::instance.reset();
        MissionController::instance.reset();
    }
};

}  // namespace orrin::testing
