#pragma once
// The navigation of a hunting ground: what its mesh is built from, and the work the
// gameplay scene's background load does off the main thread (the terrain and its mesh).
#include <any>

#include "content/models/terrain.h"
#include "platform/navigation.h"

namespace orrin::content {

// The ground's height grid, the scenery's trunks, rocks, cliffs and cabin, and the lake.
NavMeshInput groundNavigationInput(const models::GroundTerrain& terrain);

struct GamePlayPrepared {
    models::GroundTerrain terrain;
    NavMeshBuild navigation;  // no mesh without a builder
};

// The terrain of `ground` and, with a builder, its navigation mesh (built or loaded
// from the builder's cache). Safe on a worker thread: touches no scene object.
GamePlayPrepared prepareGround(models::Ground ground, NavMeshBuilder* builder);

}  // namespace orrin::content
