#pragma once
// Puts the process-wide run state back to its start-up values, on construction and
// again on destruction, so each test starts as a fresh app process would: every
// field of the run-state table, and every remembered scene singleton and
// self-registered instance. Hold one as the first
// member of a fixture, so that it outlives the fixture's runtime.
#include "app/run_state.h"
#include "missions/level_managerss.h"
#include "missions/mission_controller.h"
#include "missions/orrin_mission_handler.h"
#include "missions/timer.h"
#include "state/scene_singleton.h"

namespace orrin::testing {

class RunStateReset {
public:
    RunStateReset() { reset(); }
    ~RunStateReset() { reset(); }
    RunStateReset(const RunStateReset&) = delete;
    RunStateReset& operator=(const RunStateReset&) = delete;

    static void reset() {
        app::RunState().reset();
        SceneSingletons::forgetAll();
        Timer::timemanager.reset();
        Orrin_MissionHandler::instance.reset();
        Level_Managerss::instance.reset();
        MissionController::instance.reset();
    }
};

}  // namespace orrin::testing
