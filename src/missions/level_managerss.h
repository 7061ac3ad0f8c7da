#pragma once
// The mission set-up holder: on a mission level (15-59) it activates that
// level's prepared set-up object, whose MissionController places the animals.
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "state/level_array_guard.h"

namespace orrin {

class Level_Managerss : public Component {
public:
    // Entry k is the set-up object of level 15 + k; the scene keeps them inactive.
    std::vector<Ref<GameObject>> levels;
    // The entry whose MissionController gives the level controller its count.
    int index = 0;
    int currentlevel = 0;

    // The scene's holder, set at its creation.
    static inline Ref<Level_Managerss> instance;

    void awake() override;
    void start() override;

private:
    LevelArrayGuard guard_;
};

}  // namespace orrin
