/*
 * Sets the kill count to zero and the shot flags to false by hand, because static members outlive
 * a scene load.
 */
#include "shooting/level_shot_state.h"

#include "shooting/bullet_ray_hit.h"
#include "shooting/damage_manager.h"
#include "shooting/follow.h"
#include "shooting/gun.h"

namespace orrin {

void resetLevelShotState() {
    DamageManager::KilledAnimal = 0;
    bulletRayHit::Bullet_hitted = false;
    bulletRayHit::lung_s = bulletRayHit::Heart_s = bulletRayHit::brain_s = false;
    bulletRayHit::Head_s = bulletRayHit::Body_s = false;
    follow::followChk = false;
    Gun::camDetachChk = false;
}

}  // namespace orrin
