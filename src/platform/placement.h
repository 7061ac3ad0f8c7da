#pragma once
// Where things go on the ground: the active terrain, whose height sampling keeps
// objects and animals on its surface, and turning an object about a point.
#include "platform/math.h"

namespace orrin {

class HeightfieldCollider;
class Runtime;
class Transform;

// The active terrain of the loaded scenes (the first active heightfield), or null.
HeightfieldCollider* activeTerrain(Runtime& rt);

// Turns `t` about the vertical axis through `pivot` by `degrees` (position and heading).
void rotateAround(Transform& t, Vec3 pivot, float degrees);

}  // namespace orrin
