/*
 * Holds its object on the terrain surface by resetting the height every frame, leaving x and z to
 * whatever moves it.
 */
#include "animals/align_waypoint.h"

#include "platform/placement.h"
#include "platform/physics.h"
#include "platform/runtime.h"

namespace orrin {

void AlignWaypoint::update() {
    HeightfieldCollider* terrain = terrain_.get();
    // The terrain is kept between frames and looked up again only when it is gone or disabled.
    if (!terrain || !terrain->isActiveAndEnabled()) terrain_ = terrain = activeTerrain(runtime());
    if (!terrain) return;
    Vec3 p = transform().position();
    p.y = terrain->sampleHeight(p);
    transform().setPosition(p);
}

}  // namespace orrin
