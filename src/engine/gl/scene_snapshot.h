#pragma once
// What a frame draws, gathered from the runtime in one pass over its objects: cameras
// in drawing order, the sun, and the renderers, terrains and effects that are enabled
// on active objects, with the world matrices every camera shares.
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace orrin {

class Runtime;

struct SnapshotRenderer {
    const Renderer* renderer;
    Mat4 model;
    unsigned layerBit;
    const Outline* outline;  // the enabled highlight on it or an ancestor, or null
    bool still = false;      // has kept its pose for a while (its shadow can be cached)
};

struct SnapshotTerrain {
    const TerrainRenderer* renderer;
    const HeightfieldCollider* grid;
    Vec3 origin;  // world position of sample (0, 0)
    unsigned layerBit;
};

struct SnapshotEffect {
    const ParticleSystem* system;
    unsigned layerBit;
};

struct SnapshotTrail {
    const TrailRenderer* trail;
    unsigned layerBit;
};

struct SceneSnapshot {
    std::vector<const Camera*> cameras;  // rising depth, creation order among equals
    const Light* sun = nullptr;          // the first enabled directional light
    std::vector<SnapshotRenderer> renderers;
    std::vector<SnapshotTerrain> terrains;
    std::vector<SnapshotEffect> effects;  // playing ones
    std::vector<SnapshotTrail> trails;

    // Refills every list (keeping their storage).
    void collect(const Runtime& rt);

private:
    std::vector<std::pair<const GameObject*, const Outline*>> outlined_;  // enabled ones
};

}  // namespace orrin
