#pragma once
// The follow camera's behaviour: it trails its target at a distance and a height,
// turning and rising with damping, and looks at it.
#include "platform/component.h"

namespace orrin {

class SmoothFollow : public Component {
public:
    Ref<GameObject> target;
    float distance = 10;
    float height = 5;
    float heightDamping = 2;
    float rotationDamping = 3;

    void lateUpdate() override;
};

}  // namespace orrin
