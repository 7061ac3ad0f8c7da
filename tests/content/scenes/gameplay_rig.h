#pragma once
// The real gameplay scene with physics and navigation (no cache folder), for tests that
// play its levels. The run-state reset comes first, so it outlives the runtime.
#include "content/scenes/gameplay_scene.h"
#include "engine/navigation/recast_builder.h"
#include "engine/physics/bullet_world.h"
#include "platform/memory_prefs.h"
#include "platform/navigation.h"
#include "platform/runtime.h"
#include "state/run_state_reset.h"

namespace orrin::testing {

struct GamePlayRig {
    RunStateReset runState;
    MemoryPrefs prefs;
    BulletWorld world;
    nav::RecastNavMeshBuilder navigation;
    Runtime rt;

    GamePlayRig() {
        rt.setPrefs(&prefs);
        rt.setPhysics(&world);
        rt.setService<NavMeshBuilder>(&navigation);
        rt.registerScene(SceneDef{"Orrin_Game_Play", content::buildGamePlay, {}});
    }
};

}  // namespace orrin::testing
