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
    std::string behaviour;  // "roaming", "standing", "chasing", "attacking" or "dead"
    std::optional<float> health;
};

// Every active animal (an object with an animal's health or behaviour: roaming, standing
// still, chasing), in creation order; the briefing's showcase animal is left out.
std::vector<AnimalStatus> livingAnimals(Runtime& rt);

}  // namespace orrin
