#pragma once
// Circles its object round `vehicleRoot` about the world's up axis, 5 degrees per
// second of game time.
#include "platform/component.h"
#include "platform/handle.h"

namespace orrin {

class CameraRotate : public Component {
public:
    Ref<GameObject> vehicleRoot;
    static constexpr float kDegreesPerSecond = 5;
    void update() override;
};

}  // namespace orrin
