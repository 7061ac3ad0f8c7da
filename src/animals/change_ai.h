#pragma once
// On a calm animal: once the player comes within `max_followdistance`, the animal is
// replaced by its aggressive model, in the same place and pose. The player is looked
// up every frame; with none about (hidden during the briefing, dead) nothing happens.
#include "platform/component.h"
#include "platform/handle.h"

namespace orrin {

class NavMeshAgent;

class ChangeAi : public Component {
public:
    Ref<GameObject> AggrasiveModel;  // template
    Ref<GameObject> Target;
    float max_followdistance = 25;

    void start() override;
    void update() override;

private:
    Ref<NavMeshAgent> agent_;
    bool changed_ = false;
};

}  // namespace orrin
