/*
 * Looks for its target until one is found, then moves behind it every late update using damped yaw
 * and height.
 */
#include "shooting/smooth_follow.h"

#include "platform/runtime.h"

namespace orrin {

void SmoothFollow::lateUpdate() {
    if (!target) {
        runtime().log().write("targetfinding");
        target = runtime().find("Behind");
        if (!target) return;
    }
    const Transform& t = target->transform();
    const float dt = runtime().deltaTime();
    const float wantedYaw = t.eulerAngles().y;
    const float wantedHeight = t.position().y + height;
    Transform& self = transform();
    // With damping 3 and a 0.02 s frame, 0.06 of the remaining turn is made.
    const float yaw = mathf::lerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float y = mathf::lerp(self.position().y, wantedHeight, heightDamping * dt);
    // At yaw 0 and distance 10 this is 10 units back along z; the damped height then replaces y.
    Vec3 position = t.position() - Quat::euler({0, yaw, 0}) * Vec3::forward() * distance;
    position.y = y;
    self.setPosition(position);
    self.lookAt(t.position());
}

}  // namespace orrin
