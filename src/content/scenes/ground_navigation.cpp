/*
 * Turns a ground's terrain into the input for its navigation mesh: the height grid, the scenery's
 * obstacles and the lake. The terrain is made first, since both the mesh input and the caller's
 * result come from it.
 */
#include "content/scenes/ground_navigation.h"

#include "content/models/scenery.h"
#include "platform/physics.h"

namespace orrin::content {

NavMeshInput groundNavigationInput(const models::GroundTerrain& terrain) {
    // A grid of the ground for sampling, attached to nothing: its corner is its centre offset.
    HeightfieldCollider surface;
    surface.width = surface.depth = terrain.samples;
    surface.spacing = terrain.spacing;
    surface.heights = terrain.heights;
    surface.center = terrain.corner;

    NavMeshInput in;
    in.width = in.depth = terrain.samples;
    in.spacing = terrain.spacing;
    in.corner = terrain.corner;
    in.heights = terrain.heights;
    in.obstacles = models::sceneryObstacles(terrain, surface);
    // The water circle is 5% wider than the lake, so a radius of 20 goes in as 21. A ground with
    // no lake adds no water.
    if (const auto& lake = terrain.layout.lake) in.water.push_back({lake->centre, lake->radius * 1.05f, lake->level});
    return in;
}

GamePlayPrepared prepareGround(models::Ground ground, NavMeshBuilder* builder) {
    GamePlayPrepared out{models::makeTerrain(ground), {}};
    if (builder) out.navigation = builder->build(groundNavigationInput(out.terrain));
    return out;
}

}  // namespace orrin::content
