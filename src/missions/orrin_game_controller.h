#pragma once
// Hunting ground set-up of the gameplay scene: at creation it dresses the scene
// for the chosen ground (weather, ambient sound, fog, sky, the scope's reflection
// and the materials of eight scenery groups); in the challenge mode it shows the
// thermal button. Its static members hold the chosen ground and mode for the
// whole process; the menus write them, gameplay reads them.
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/render.h"

namespace orrin {

class Orrin_Game_Controller : public Component {
public:
    static inline bool Forest = false;
    static inline bool Snow = false;
    static inline bool Desert = false;
    // The challenge mode is chosen; false means the easy mode.
    static inline bool challenge = false;
    // Always the opposite of `challenge`; no decision reads it.
    static inline bool easy = false;

    // Weather and water.
    Ref<GameObject> Snowfalling;
    Ref<GameObject> Storm;
    Ref<GameObject> Raining;
    Ref<GameObject> water;
    // Ambient sound of each ground.
    Ref<GameObject> SnowSound;
    Ref<GameObject> ForestSound;
    Ref<GameObject> DesertSound;
    // Entry 0 snow, 1 forest, 2 desert (also for ScopeCupemap).
    std::vector<MaterialRef> skyboxes;
    MaterialRef ScopeMaterial;
    std::vector<TextureRef> ScopeCupemap;
    Ref<GameObject> InfraredBtn;

    // Scenery groups and each ground's material for them.
    std::vector<Ref<Renderer>> CliffMesh;
    std::vector<Ref<Renderer>> DirtEdgeMesh;
    std::vector<Ref<Renderer>> GroundBrushMesh;
    std::vector<Ref<Renderer>> TreeMesh;
    std::vector<Ref<Renderer>> WallMesh;
    std::vector<Ref<Renderer>> PipeMesh;
    std::vector<Ref<Renderer>> TerrainMesh;
    std::vector<Ref<Renderer>> TexFasedMesh;
    MaterialRef SnowCliff, ForestCliff, DesertCliff;
    MaterialRef SnowDirtEdge, ForestDirtEdge, DesertDirtEdge;
    MaterialRef SnowGroudBrush, ForestGroudBrush, DesertGroudBrush;
    MaterialRef SnowTrees, ForestTrees, DesertTrees;
    MaterialRef SnowWallRoof, ForestWallRoof, DesertWallRoof;
    MaterialRef SnowPiper, ForestPiper, DesertPiper;
    MaterialRef SnowTerrain, ForestTerrain, DesertTerrain;
    MaterialRef SnowTexFased, ForestTexFased, DesertTexFased;

    static Orrin_Game_Controller& instance(Runtime& rt);

    void awake() override;
    void start() override;

private:
    // Index into skyboxes and ScopeCupemap.
    enum Ground { kSnow = 0, kForest = 1, kDesert = 2 };
    void dressFor(Ground ground);
};

}  // namespace orrin
