#pragma once
// Spawn points and player stands shared by the level controller and the mission
// set-ups: collecting them from a root object, taking a free point, and placing
// the player on the first stand.
#include <cstdint>
#include <vector>

#include "platform/object.h"

namespace orrin {

class Log;
class Random;

// The direct children of `root`, in order; empty without a root.
std::vector<Ref<GameObject>> childrenOf(const Ref<GameObject>& root);

// When each point was last taken, so a level with more animals than points can
// reuse the one left alone longest.
struct SpawnPointUse {
    std::vector<std::uint64_t> lastTaken;
    std::uint64_t clock = 0;
    void reset(std::size_t points) {
        lastTaken.assign(points, 0);
        clock = 0;
    }
};

// Takes a spawn point and marks it in `isallocated` (1 taken, 0 free): a uniform
// pick from the first `pickRange` points (all of them when it is larger), then an
// upward scan from the pick for a free one, picking again when none above is
// free. With every point taken it reuses the least recently taken one and logs
// it. Returns -1 when there are no points at all.
int takeSpawnPoint(std::vector<int>& isallocated, int pickRange, SpawnPointUse& use, Random& random, Log& log);

// Moves `player` to the first stand (position and rotation), then activates it.
// Without stands it is only activated.
void placeOnFirstStand(GameObject& player, const std::vector<Ref<GameObject>>& stands);

}  // namespace orrin
