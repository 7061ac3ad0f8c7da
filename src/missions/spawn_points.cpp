/*
 * Hands out spawn points and sets the player on a stand. Collecting has to come before taking,
 * which answers -1 while the lists are empty. Each take marks the point in isallocated and stamps
 * it with a rising clock, and the stamps decide which point is reused once none is free.
 */
#include "missions/spawn_points.h"

#include <algorithm>
#include <string>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace orrin {

std::vector<Ref<GameObject>> childrenOf(const Ref<GameObject>& root) {
    std::vector<Ref<GameObject>> out;
    if (!root) return out;
    for (GameObject* child : root->transform().children()) out.emplace_back(child);
    return out;
}

namespace {
// Needs at least one point. A stamp of 0 means never taken, and the first of equal stamps wins.
// Points 2, 0 and 1 taken in that order leave {2, 3, 1}, so point 2 is reused first.
int leastRecentlyTaken(const SpawnPointUse& use) {
    return static_cast<int>(std::min_element(use.lastTaken.begin(), use.lastTaken.end()) - use.lastTaken.begin());
}

// Needs a free point and a pickRange from 1 to the number of points. The upward scan may leave the
// range: with points 0 and 1 taken and a range of 2, point 2 is returned.
int pickFree(const std::vector<int>& isallocated, int pickRange, Random& random) {
    const int count = static_cast<int>(isallocated.size());
    for (;;) {
        // Terminates: some point is free, and any pick at or below it finds one.
        const int i = random.range(0, pickRange);
        if (isallocated[static_cast<std::size_t>(i)] == 0) return i;
        for (int j = i + 1; j < count; ++j)
            if (isallocated[static_cast<std::size_t>(j)] == 0) return j;
    }
}
}  // namespace

int takeSpawnPoint(std::vector<int>& isallocated, int pickRange, SpawnPointUse& use, Random& random, Log& log) {
    const int count = static_cast<int>(isallocated.size());
    if (count == 0) return -1;
    if (use.lastTaken.size() != isallocated.size()) use.lastTaken.resize(isallocated.size(), 0);
    int chosen;
    if (std::find(isallocated.begin(), isallocated.end(), 0) == isallocated.end()) {
        chosen = leastRecentlyTaken(use);
        log.write("no free spawn point; reusing spawn point " + std::to_string(chosen));
    } else {
        chosen = pickFree(isallocated, std::clamp(pickRange, 1, count), random);
    }
    isallocated[static_cast<std::size_t>(chosen)] = 1;
    // Stamped on reuse too, so with several points the next reuse moves on to another one.
    use.lastTaken[static_cast<std::size_t>(chosen)] = ++use.clock;
    return chosen;
}

void placeOnFirstStand(GameObject& player, const std::vector<Ref<GameObject>>& stands) {
    if (!stands.empty() && stands.front()) {
        const Transform& stand = stands.front()->transform();
        player.transform().setPositionAndRotation(stand.position(), stand.rotation());
    }
    player.setActive(true);
}

void SpawnSites::collectSpawnPoints() {
    RandomPostions = childrenOf(Targets_Root);
    isallocated.assign(RandomPostions.size(), 0);
    use_.reset(RandomPostions.size());
}

void SpawnSites::collectPlayerStands() { PlayerPostions = childrenOf(Player_Root); }

SpawnSites::Taken SpawnSites::takePoint(int pickRange, Runtime& rt) {
    Taken taken;
    taken.index = takeSpawnPoint(isallocated, pickRange, use_, rt.random(), rt.log());
    const auto i = static_cast<std::size_t>(taken.index);
    // The sign is tested first because -1 cast to size_t is a huge number. A point whose object is
    // gone still stays marked as taken.
    if (taken.index >= 0 && i < RandomPostions.size() && RandomPostions[i])
        taken.point = RandomPostions[i].get();
    return taken;
}

void SpawnSites::placeMainPlayer(GameObject* player) {
    if (!player) return;
    placeOnFirstStand(*player, PlayerPostions);
    MainPlayer = Ref<GameObject>(player);
}

}  // namespace orrin
