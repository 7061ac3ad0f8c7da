/*
 * Sorts the runtime's live components into per-kind lists in one pass, then orders the cameras and
 * attaches outlines to renderers. The entries hold plain pointers into the runtime, so a snapshot
 * is good only while those objects exist. Outlines wait until the pass is over, because an
 * ancestor's outline may be met after the renderer it covers.
 */
#include "engine/gl/scene_snapshot.h"

#include <algorithm>

#include "platform/runtime.h"

namespace orrin {

void SceneSnapshot::collect(const Runtime& rt) {
    cameras.clear();
    sun = nullptr;
    renderers.clear();
    terrains.clear();
    effects.clear();
    trails.clear();
    outlined_.clear();

    for (const GameObject* o : rt.allObjects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        // The layer number becomes a mask bit, so layer 3 gives 8; it must stay below 32.
        const unsigned bit = 1u << o->layer();
        for (const auto& c : o->components()) {
            if (c->isDestroyed() || !c->enabled()) continue;
            const Component* comp = c.get();
            if (auto* r = dynamic_cast<const Renderer*>(comp)) {
                if (r->mesh && r->material()) renderers.push_back({r, o->transform().localToWorld(), bit, nullptr});
            } else if (auto* cam = dynamic_cast<const Camera*>(comp)) {
                cameras.push_back(cam);
            } else if (auto* light = dynamic_cast<const Light*>(comp)) {
                if (!sun && light->type == Light::Type::Directional) sun = light;
            } else if (auto* ps = dynamic_cast<const ParticleSystem*>(comp)) {
                if (ps->isPlaying()) effects.push_back({ps, bit});
            } else if (auto* trail = dynamic_cast<const TrailRenderer*>(comp)) {
                trails.push_back({trail, bit});
            } else if (auto* terrain = dynamic_cast<const TerrainRenderer*>(comp)) {
                // The heights come from the collider, so a terrain without one on the same object
                // is left out.
                if (auto* grid = o->getComponent<HeightfieldCollider>())
                    terrains.push_back({terrain, grid, o->transform().position() + grid->center, bit});
            } else if (auto* outline = dynamic_cast<const Outline*>(comp)) {
                outlined_.push_back({o, outline});
            }
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (outlined_.empty()) return;
    // Climbs from the renderer's own object towards the root and stops at the first outline found,
    // so the nearest one wins over those further up.
    for (SnapshotRenderer& r : renderers)
        for (const GameObject* o = &r.renderer->gameObject(); o && !r.outline; o = o->transform().parent())
            for (const auto& [owner, outline] : outlined_)
                if (owner == o) r.outline = outline;
}

}  // namespace orrin
