#include "missions/mission_controller.h"

#include "platform/runtime.h"

namespace orrin {

MissionController::MissionController() { op("ActiveMainPlayer", &MissionController::ActiveMainPlayer); }

void MissionController::awake() { instance = Ref<MissionController>(this); }

void MissionController::start() {
    RandomPostions = childrenOf(Targets_Root);
    isallocated.assign(RandomPostions.size(), 0);
    spawnUse_.reset(RandomPostions.size());
    PlayerPostions = childrenOf(Player_Root);

    if (Total_TargetCount > 0) {
        for (std::size_t t = 0; t < TargetsObject.size(); ++t) {
            const int* copies = guard_.at(TargetCount, static_cast<int>(t), *this, "TargetCount");
            if (!copies || !TargetsObject[t]) continue;
            for (int k = 0; k < *copies; ++k) spawn(*TargetsObject[t]);
        }
    }
    for (const Ref<GameObject>& o : EnableObjects) setActive(o, true);
    for (const Ref<GameObject>& o : DisableObjects) setActive(o, false);
}

void MissionController::spawn(GameObject& original) {
    Runtime& rt = runtime();
    const int i = takeSpawnPoint(isallocated, static_cast<int>(isallocated.size()), spawnUse_, rt.random(), rt.log());
    const Ref<GameObject>* point = guard_.at(RandomPostions, i, *this, "RandomPostions");
    if (!point || !*point) return;
    const Transform& at = (*point)->transform();
    rt.instantiate(original, at.position(), at.rotation());
}

void MissionController::ActiveMainPlayer(GameObject* player) {
    if (!player) return;
    placeOnFirstStand(*player, PlayerPostions);
    MainPlayer = Ref<GameObject>(player);
}

}  // namespace orrin
