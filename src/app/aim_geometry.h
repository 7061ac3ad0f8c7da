#pragma once
// What an aiming player works out from what is on screen: where an animal's hit zone
// shows, how far the bullet falls over a range, whether an animal stands still. The
// script's aim step and the built-in hunter share it; both read the scene and turn
// the view only through the first-person controller.
#include <optional>

#include "platform/math.h"
#include "platform/runtime.h"

namespace orrin {
class Enemy;
class GameObject;
class PhysicsWorld;
}  // namespace orrin

namespace orrin::app {

// The world centre of the object's first collider (or its position).
Vec3 centreOf(GameObject& o);
// How far the rifle's bullet falls below the aimed line over `range`.
float dropAt(Runtime& rt, float range);
// A point of the zone's collider that a ray from the eye strikes first, trying the
// centre and then points round it (an organ zone may stand in front of the centre);
// `spread` scales how far from the centre the tries go (1: the collider's radius).
std::optional<Vec3> visiblePoint(PhysicsWorld& world, Vec3 eye, GameObject& zone, float spread = 1);
// The object a ray from the eye towards `point` strikes first (the aim probe's layers).
GameObject* firstStruck(PhysicsWorld& world, Vec3 eye, Vec3 point);
// Not running, and facing where it is going (not turning on the spot).
bool settled(const Enemy& animal);

}  // namespace orrin::app
