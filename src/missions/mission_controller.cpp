/*
 * Spawns each animal template as often as its matching count says, once the points are collected,
 * then applies the scenery switches.
 */
#include "missions/mission_controller.h"

#include "platform/runtime.h"

namespace orrin {

MissionController::MissionController() { op("ActiveMainPlayer", &MissionController::ActiveMainPlayer); }

void MissionController::awake() { instance = Ref<MissionController>(this); }

void MissionController::start() {
    collectSpawnPoints();
    collectPlayerStands();

    if (Total_TargetCount > 0) {
        for (std::size_t t = 0; t < TargetsObject.size(); ++t) {
            const int* copies = guard_.at(TargetCount, static_cast<int>(t), *this, "TargetCount");
            // A template without a count, or an empty one, is skipped without stopping the rest.
            if (!copies || !TargetsObject[t]) continue;
            for (int k = 0; k < *copies; ++k) spawn(*TargetsObject[t]);
        }
    }
    for (const Ref<GameObject>& o : EnableObjects) setActive(o, true);
    // Runs second, so an object in both lists ends up off.
    for (const Ref<GameObject>& o : DisableObjects) setActive(o, false);
}

void MissionController::spawn(GameObject& original) {
    Runtime& rt = runtime();
    const Taken taken = takePoint(static_cast<int>(isallocated.size()), rt);
    // Without a point this copy is dropped, so fewer animals than requested can appear.
    if (!taken.point) return;
    const Transform& at = taken.point->transform();
    rt.instantiate(original, at.position(), at.rotation());
}

void MissionController::ActiveMainPlayer(GameObject* player) { placeMainPlayer(player); }

}  // namespace orrin
