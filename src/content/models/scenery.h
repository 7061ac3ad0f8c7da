#pragma once
// Scenery of a hunting ground: tree, bush, rock, cliff, cactus, shrub, log and cabin
// meshes, placed over the terrain by height and slope (the same on every build), in
// the eight groups whose materials the ground set-up swaps.
#include <array>
#include <string>
#include <vector>

#include "content/models/terrain.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/runtime.h"

namespace orrin::content::models {

// In the order of the ground set-up's renderer arrays.
enum class SceneryGroup { Cliff, DirtEdge, GroundBrush, Tree, Wall, Pipe, Terrain, TexFased };
inline constexpr int kSceneryGroupCount = 8;
using SceneryMaterials = std::array<MaterialRef, kSceneryGroupCount>;
using SceneryGroups = std::array<std::vector<Ref<Renderer>>, kSceneryGroupCount>;

// A ground's eight group materials (named "ForestCliff", "SnowTrees", ...), sharing
// one atlas; the terrain group's material tiles the ground texture.
SceneryMaterials sceneryMaterials(Ground ground);

// The kinds of scenery mesh.
enum class Prop { Pine, SnowPine, Broadleaf, Bush, Rock, Cliff, Cactus, DryShrub, Log, CabinWalls, CabinRoof, CabinFront };
// One variant of a prop; a pure function of its arguments.
Mesh propMesh(Prop prop, int variant);

struct SceneryCounts {
    int renderers = 0, vertices = 0, triangles = 0;
};

// Scatters the ground's scenery over `terrain` under `parent`, each renderer in its
// group with that group's material from `look`; groups that get nothing stay empty.
// Keeps clear of the player's stand, the view from it and the lake.
SceneryGroups buildScenery(Runtime& rt, GameObject& parent, const GroundTerrain& terrain,
                           const HeightfieldCollider& surface, const SceneryMaterials& look, SceneryCounts* counts = nullptr);

// What animals cannot walk through: trunks, rocks, cliffs, logs and the cabin, as
// upright cylinders at the places buildScenery puts them.
std::vector<NavObstacle> sceneryObstacles(const GroundTerrain& terrain, const HeightfieldCollider& surface);

// A handful of trees and bushes round a point (the menus' backdrop).
void scatterTrees(Runtime& rt, GameObject& parent, const HeightfieldCollider& surface, Ground ground, Vec2 centre,
                  float innerRadius, float outerRadius, int count, const SceneryMaterials& look);

}  // namespace orrin::content::models
