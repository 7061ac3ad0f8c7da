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
class Runtime;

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

// The spawn fields the level controller and the mission set-ups share: the two roots
// the scene sets, what is collected from them, and the player placed on the first
// stand. Both components derive from it, so the fields keep their own names.
struct SpawnSites {
    // ---- set in the scene ----
    // Direct children: the spawn points, in order.
    Ref<GameObject> Targets_Root;
    // Direct children: the player stands, in order.
    Ref<GameObject> Player_Root;

    // ---- set while running ----
    std::vector<Ref<GameObject>> RandomPostions;
    std::vector<int> isallocated;  // 1 taken, 0 free, one entry per spawn point
    std::vector<Ref<GameObject>> PlayerPostions;
    Ref<GameObject> MainPlayer;

    // RandomPostions from Targets_Root, all of them free again.
    void collectSpawnPoints();
    // PlayerPostions from Player_Root.
    void collectPlayerStands();

    struct Taken {
        int index = -1;              // -1: no spawn points at all
        GameObject* point = nullptr;  // null also when the point object is gone
    };
    // Takes a spawn point as takeSpawnPoint does and returns it.
    Taken takePoint(int pickRange, Runtime& rt);

    // ActiveMainPlayer: the player onto the first stand, remembered as MainPlayer.
    void placeMainPlayer(GameObject* player);

private:
    SpawnPointUse use_;
};

}  // namespace orrin
