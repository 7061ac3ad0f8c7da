#pragma once
// Generated height grids of the three hunting grounds, the layout of each (where the
// player stands, where the animals roam, the forest's lake) and the terrain object
// that carries a grid for collisions, height sampling and drawing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/models/layers.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/runtime.h"

namespace orrin::content::models {

enum class Ground { Forest, Snow, Desert };

struct Lake {
    Vec2 centre;  // world x, z
    float radius = 0;
    float level = 0;  // height of the water surface
};

// Where things are on a ground, in world x, z.
struct GroundLayout {
    Vec2 vantage;      // the player's stand, on a rise above the valley
    Vec2 valley;       // the middle of the hunting area, what the player looks at
    float huntRadius;  // animals roam within this of `valley`
    std::optional<Lake> lake;
};

// Which part of the ground a grid covers.
struct TerrainGrid {
    int samples = 256;  // per side
    float spacing = 2;
    Vec2 centre;
};

struct GroundTerrain {
    Ground ground = Ground::Forest;
    int samples = 0;
    float spacing = 1;
    Vec3 corner;                 // world position of sample (0, 0)
    std::vector<float> heights;  // row-major: heights[z * samples + x]
    GroundLayout layout;
};

GroundLayout groundLayout(Ground ground);
// Samples the ground over `grid`; a pure function of its arguments.
GroundTerrain makeTerrain(Ground ground, TerrainGrid grid = {});

// An object with a HeightfieldCollider of the grid and a TerrainRenderer drawing it.
HeightfieldCollider& addTerrain(Runtime& rt, std::string name, const GroundTerrain& terrain, MaterialRef material,
                                GameObject* parent = nullptr);
// `count` points on the ground of the hunting area that the player sees from the
// stand (eye 1.7 above it), on gentle slopes and out of the water, each facing a
// direction of its own; `seed` picks another set. Heights from `surface`.
struct Spot {
    Vec3 position;
    float yaw = 0;
};
std::vector<Spot> huntingSpots(const GroundTerrain& terrain, const HeightfieldCollider& surface, int count,
                               std::uint32_t seed);
// Where the player stands: the vantage on `surface`, facing the valley.
Spot standSpot(const GroundTerrain& terrain, const HeightfieldCollider& surface, Vec2 offset = {});

// A renderer of the lake's surface: a square of water over the basin.
MeshRenderer& addLakeWater(Runtime& rt, std::string name, const Lake& lake, MaterialRef material, GameObject* parent = nullptr);

// Rising rings of land round the grid out to `reach`, so the world has a horizon.
Mesh terrainSkirt(const GroundTerrain& terrain, float reach, float uvTiling);

}  // namespace orrin::content::models
