/*
 * Scales the turn by frame time, so 0.02 s gives 0.1 degree; without a centre nothing moves.
 */
#include "animals/camera_rotate.h"

#include "platform/placement.h"
#include "platform/runtime.h"

namespace orrin {

void CameraRotate::update() {
    if (const GameObject* centre = vehicleRoot.get())
        rotateAround(transform(), centre->transform().position(), runtime().deltaTime() * kDegreesPerSecond);
}

}  // namespace orrin
