/*
 * Looks up the terrain and swings transforms around a vertical axis.
 */
#include "platform/placement.h"

#include "platform/physics.h"
#include "platform/runtime.h"

namespace orrin {

HeightfieldCollider* activeTerrain(Runtime& rt) { return rt.findObjectOfType<HeightfieldCollider>(); }

void rotateAround(Transform& t, Vec3 pivot, float degrees) {
    const Quat turn = Quat::angleAxis(degrees, Vec3::up());
    // One world-space turn moves both offset and orientation, so height above the pivot stays.
    t.setPositionAndRotation(pivot + turn * (t.position() - pivot), turn * t.rotation());
}

}  // namespace orrin
