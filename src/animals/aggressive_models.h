#pragma once
// The scene's aggressive animal models by species, for whatever places one directly
// (the script runner's "animal" step).
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"

namespace orrin {

class AggressiveModels : public Component {
public:
    struct Entry {
        std::string species;
        Ref<GameObject> model;  // template
    };
    std::vector<Entry> models;

    GameObject* find(const std::string& species) const;
    // A copy of the species' model `distance` units in front of `target`, on the
    // terrain, facing it; null without such a model.
    GameObject* placeBefore(const std::string& species, const GameObject& target, float distance);
};

}  // namespace orrin
