/*
 * Restocks an area by polling: each update first checks for a near player, then the live count,
 * then the timer, and only then spawns. The next template's index is drawn ahead, in start and
 * after each spawn, so update can check that slot before spawn dereferences it.
 */
#include "animals/enemy_spawner.h"

#include <algorithm>

#include "platform/physics.h"
#include "platform/runtime.h"

namespace orrin {

namespace {
constexpr float kDropHeight = 1000;
}  // namespace

void EnemySpawner::start() {
    indexSpawn = runtime().random().range(0, static_cast<int>(Objectman.size()));
    timetemp = runtime().time().time;
}

bool EnemySpawner::playerNear() const {
    const Vec3 here = transform().position();
    const float radius = transform().lossyScale().x;
    for (GameObject* p : runtime().findAllWithTag(PlayerTag))
        if (Vec3::distance(p->transform().position(), here) < radius) return true;
    return false;
}

void EnemySpawner::spawn() {
    Runtime& rt = runtime();
    const Vec3 scale = transform().lossyScale();
    // Halves truncated towards zero: a scale below 2 spawns on the spawner's own line.
    const int halfX = mathf::truncToInt(scale.x * 0.5f), halfZ = mathf::truncToInt(scale.z * 0.5f);
    const Vec3 offset{static_cast<float>(rt.random().range(-halfX, halfX)), 0,
                      static_cast<float>(rt.random().range(-halfZ, halfZ))};
    // The ray starts at the spawner's own height, so ground above it is not found; with no hit
    // within kDropHeight the copy stays at that height.
    Vec3 at = transform().position() + offset;
    if (PhysicsWorld* world = rt.physics())
        if (auto hit = world->raycast(at, Vec3::down(), kDropHeight)) at = hit->point;
    GameObject& copy = rt.instantiate(*Objectman[static_cast<std::size_t>(indexSpawn)], at, Quat::identity());
    spawnList.emplace_back(&copy);
    indexSpawn = rt.random().range(0, static_cast<int>(Objectman.size()));
}

void EnemySpawner::update() {
    OnActive = false;
    if (PlayerEnter && !playerNear()) return;
    OnActive = true;
    // Destroyed copies stay in spawnList as null references, so its size would overstate the
    // stock.
    ObjectsNumber = static_cast<int>(std::count_if(spawnList.begin(), spawnList.end(), [](const Ref<GameObject>& o) { return o.get() != nullptr; }));
    if (indexSpawn < 0 || indexSpawn >= static_cast<int>(Objectman.size()) || !Objectman[static_cast<std::size_t>(indexSpawn)]) return;
    if (ObjectsNumber >= MaxObject) return;
    const double now = runtime().time().time;
    // The timer is not reset while the stock is full, so a lost animal can be replaced at once.
    if (now > timetemp + TimeSpawn) {
        timetemp = now;
        spawn();
    }
}

}  // namespace orrin
