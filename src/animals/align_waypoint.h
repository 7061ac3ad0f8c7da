#pragma once
// Keeps its object on the terrain's surface: every frame the height becomes the
// terrain's under it, x and z kept. Does nothing while no terrain is active.
#include "platform/component.h"
#include "platform/handle.h"

namespace orrin {

class HeightfieldCollider;

class AlignWaypoint : public Component {
public:
    void update() override;

private:
    Ref<HeightfieldCollider> terrain_;
};

}  // namespace orrin
