#pragma once
// One prepared mission set-up (levels 15-59): when its holder activates it, it
// places its own mixture of animals at free spawn points and switches its scenery.
#include <vector>

#include "missions/spawn_points.h"
#include "platform/component.h"
#include "platform/object.h"
#include "state/level_array_guard.h"

namespace orrin {

// Spawn points and player stands (Targets_Root, Player_Root and what is collected
// from them) come with SpawnSites.
class MissionController : public Component, public SpawnSites {
public:
    // ---- set in the scene ----
    // The set-up spawns only when this is above 0; the level controller reads it.
    int Total_TargetCount = 0;
    // Animal templates, and how many copies of each to spawn (same length).
    std::vector<Ref<GameObject>> TargetsObject;
    std::vector<int> TargetCount;
    // Switched on, then off, when the set-up starts.
    std::vector<Ref<GameObject>> EnableObjects;
    std::vector<Ref<GameObject>> DisableObjects;

    // The last set-up created.
    static inline Ref<MissionController> instance;

    MissionController();

    void awake() override;
    void start() override;

    void ActiveMainPlayer(GameObject* player);

private:
    void spawn(GameObject& original);

    LevelArrayGuard guard_;
};

}  // namespace orrin
