#pragma once
// Keeps a box of ground stocked with animals: while a player is near, it creates a
// random template every `TimeSpawn` seconds at a random point of its box, dropped onto
// the ground, until `MaxObject` of its animals live. The spawner's scale is its area:
// x is both the activation radius and the box's width, z the box's depth.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"

namespace orrin {

class EnemySpawner : public Component {
public:
    std::vector<Ref<GameObject>> Objectman;  // templates
    float TimeSpawn = 3;
    int MaxObject = 10;
    std::string PlayerTag = "Player";
    bool PlayerEnter = true;
    bool OnActive = false;
    double timetemp = 0;
    int indexSpawn = 0;
    std::vector<Ref<GameObject>> spawnList;
    int ObjectsNumber = 0;

    void start() override;
    void update() override;

private:
    bool playerNear() const;
    void spawn();
};

}  // namespace orrin
