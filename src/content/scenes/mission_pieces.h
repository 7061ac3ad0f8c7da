#pragma once
// The scenery a mission set-up switches on: spawner areas and the set pieces on the
// player's way (coins, checkpoints, a falling bridge, a plank pair, a fire opener),
// each driven by a keyword trigger.
#include <functional>
#include <string>

#include "content/loaders/mission_data.h"
#include "platform/runtime.h"

namespace orrin::content {

struct PieceKit {
    // A place turned into a point on walkable ground, and its heading (towards the valley).
    std::function<Vec3(Place)> where;
    float viewYaw = 0;
    // The roaming template of a species.
    std::function<GameObject&(const std::string&)> animal;
};

// Everything under one inactive root, which the set-up switches on when it starts.
GameObject& buildMissionPieces(Runtime& rt, const MissionSetUp& setUp, const PieceKit& kit);

}  // namespace orrin::content
