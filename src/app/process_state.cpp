/*
 * Clears the state that outlives a scene, so one run can't see what the run before it left behind.
 * Besides the shared tables and the ad layer, it resets the static instance of each listed class
 * by name, so a new class of that kind needs its own line here or its old instance carries over.
 */
#include "app/process_state.h"

#include "ads/ad_run_state.h"
#include "animals/tutorial_animal.h"
#include "app/run_state.h"
#include "missions/level_managerss.h"
#include "missions/mission_controller.h"
#include "missions/orrin_mission_handler.h"
#include "missions/timer.h"
#include "screens/first_run_hints.h"
#include "screens/orrin_modeselection.h"
#include "screens/orrin_modeselection1.h"
#include "shooting/bullet_detector.h"
#include "shooting/damage_manager.h"
#include "shooting/enimation_on_off.h"
#include "state/scene_singleton.h"

namespace orrin::app {

void resetProcessState() {
    RunState().reset();
    SceneSingletons::forgetAll();
    Timer::timemanager.reset();
    Orrin_MissionHandler::instance.reset();
    Level_Managerss::instance.reset();
    MissionController::instance.reset();
    DamageManager::inst.reset();
    bulletDetector::instance.reset();
    enimationOnOff::enem.reset();
    TutorialAnimal::instance.reset();
    TutorialHandler::instsnce.reset();
    Orrin_ModeSelection::inst.reset();
    Orrin_ModeSelection1::inst.reset();
    ads::resetRunState();
}

}  // namespace orrin::app
