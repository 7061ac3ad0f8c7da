#pragma once
// The living animals of the loaded scenes, as the state dump reports them.
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace orrin {

class Runtime;

struct AnimalStatus {
    std::string name;       // the object's name
    std::string species;
    Vec3 position;
    std::string behaviour;  // "roaming", "chasing", "attacking" or "dead"
    std::optional<float> health;
};

// Every active object that runs an animal behaviour, in creation order.
std::vector<AnimalStatus> livingAnimals(Runtime& rt);

}  // namespace orrin
