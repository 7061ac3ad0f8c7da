/*
 * Draws one camera's view of a scene snapshot in two stages. prepare filters renderers, terrain
 * and effects by layer, size and visibility and sorts them into lists, along with the frame's
 * light, fog and shadow values. draw then submits those lists: the shadow map, opaque meshes,
 * terrain, sky, blended meshes, effects and last the outline mask. The lists hold pointers into
 * the snapshot and the settings, so both must stay alive and in place until draw returns. Shadow
 * keys outlast a single prepare, which lets later passes reuse a map that is already drawn.
 */
#include "engine/gl/gl_camera_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/gl/gl_billboards.h"
#include "engine/gl/gl_flat_shader.h"
#include "engine/gl/gl_mesh_cache.h"
#include "engine/gl/gl_renderer.h"
#include "engine/gl/gl_sky.h"
#include "engine/gl/gl_texture_cache.h"

namespace orrin {

namespace {

// Radius on screen, in pixels, below which a moving mesh does not cast.
constexpr float kLeastCasterPixels = 3.0f;

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

// Back faces of closed meshes are skipped; open ones show both sides.
void setCulling(const GpuMesh& m) {
    if (!m.closed) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    // Winding is a property of each mesh, so this has to be set again whenever another mesh is
    // bound.
    glFrontFace(m.frontIsClockwise ? GL_CW : GL_CCW);
}

// A caster's box stretched along the light as far as its shadow can fall.
Aabb shadowVolume(const Aabb& box, Vec3 toLight) {
    // The 2 extra units let the shadow reach ground somewhat below the box. A box 2 high with
    // toLight.y at 0.5 gives a height of 4 and a reach of 8. The floor of 0.2 and the cap of 60
    // keep a low sun from stretching the volume without limit.
    const float height = box.max.y - box.min.y + 2.0f;
    const float reach = std::min(height / std::max(toLight.y, 0.2f), 60.0f);
    Aabb out = box;
    // Shifting both corners by the same vector gives the box moved along the light, so adding them
    // covers the original, the moved box and everything between.
    out.add(box.min - toLight * reach);
    out.add(box.max - toLight * reach);
    return out;
}

Mat4 translation(Vec3 p) {
    Mat4 m;
    m(0, 3) = p.x;
    m(1, 3) = p.y;
    m(2, 3) = p.z;
    return m;
}

}  // namespace

// Copies a material's values once per prepare and returns its index in materials_. The index is
// also what the opaque sort and drawMeshes compare, so one material must map to one number. Null
// is a key like any other and gets plain grey.
int GlCameraPass::resolveMaterial(const Material* m) {
    // The size is read before the push_back below, so it is the slot the new entry will take.
    // Every path that adds a key has to push exactly one material.
    auto [it, added] = materialIndex_.try_emplace(m, static_cast<int>(materials_.size()));
    if (!added) return it->second;
    LitMaterial lm;
    if (m) {
        lm.color = m->color;
        auto emission = m->colors.find("_EmissionColor");
        if (emission != m->colors.end()) lm.emission = rgb(emission->second);
        lm.heat = mathf::clamp01(m->getFloat("_Heat"));
        lm.cutoff = m->getFloat("_Cutoff");
        lm.texture = tools_.textures.get(m->texture("_MainTex"));
        lm.blended = m->color.a < 1.0f;
    } else {
        lm.color = {0.5f, 0.5f, 0.5f, 1};  // a terrain without a material
    }
    materials_.push_back(lm);
    return it->second;
}

// prepareFrame has to come before prepareMeshes, which reads the shadow switch, range and fit it
// sets and completes the stillKey_ it starts. The material table is emptied first because the
// later steps fill it.
void GlCameraPass::prepare(const SceneSnapshot& scene, const RenderSettings& settings, const CameraView& view,
                           int width, int height, const PassOptions& options, RenderStats& stats) {
    view_ = view;
    settings_ = &settings;
    options_ = options;
    materials_.clear();
    materialIndex_.clear();
    prepareFrame(scene, settings, options, width, height);
    prepareMeshes(scene, stats);
    prepareTerrain(scene, stats);
    prepareEffects(scene);
}

void GlCameraPass::prepareFrame(const SceneSnapshot& scene, const RenderSettings& settings,
                                const PassOptions& options, int width, int height) {
    frame_ = LitFrame{};
    frame_.viewProj = view_.viewProj;
    frame_.cameraPos = view_.eye;
    frame_.ambient = rgb(settings.ambient);
    // Zero stands for no fog, so switching fog off and a negative density end up the same.
    frame_.fogDensity = settings.fog ? std::max(settings.fogDensity, 0.0f) : 0.0f;
    frame_.fogColor = rgb(settings.fogColor);
    if (scene.sun) {
        frame_.toLight = -(scene.sun->transform().forward());
        frame_.lightColor = rgb(scene.sun->color) * std::max(scene.sun->intensity, 0.0f);
    }
    // A missing sun or one with practically no light turns shadows off, which saves the whole
    // shadow pass.
    shadowOn_ = options.shadows && scene.sun && frame_.lightColor.sqrLength() > 1e-6f;
    shadowRange_ = options.shadowRange;
    // From here on fit_ and the keys are set only with shadows on; otherwise they keep values from
    // an earlier pass, so readers must test shadowOn_ first.
    if (!shadowOn_) return;
    shadowSlice_ = Frustum::fromViewProjection(nearSlice(view_, options.shadowRange, width, height));
    fit_ = fitShadow(frame_.toLight, view_.eye, options.shadowRange, tools_.shadowMap.size());
    // Two different keys: this one holds for a single frame and light matrix, while stillKey_ has
    // no frame number and so can stay equal over many frames. Its two zeros, members and count,
    // are filled in by prepareMeshes.
    shadowKey_ = {options.frame, fit_.lightViewProj};
    stillKey_ = {fit_.lightViewProj, 0, 0, tools_.shadowMap.generation()};
    frame_.shadows = true;
    frame_.shadowMatrix = fit_.textureMatrix;
    // Scales with the size of a shadow texel in the world: 0.04 units gives an offset of 0.06.
    frame_.shadowNormalOffset = fit_.texelWorld * 1.5f;
}

// Sorts each renderer into up to four lists. Casting is decided before the view test, since a mesh
// outside the picture can still throw its shadow into it; such a mesh is a caster and counts as
// culled too.
void GlCameraPass::prepareMeshes(const SceneSnapshot& scene, RenderStats& stats) {
    opaque_.clear();
    blended_.clear();
    stillCasters_.clear();
    movingCasters_.clear();
    outlined_.clear();
    outline_ = nullptr;
    const unsigned mask = view_.camera->cullingMask;
    for (const SnapshotRenderer& r : scene.renderers) {
        // The layer test comes first, so a renderer this camera does not show casts no shadow in
        // its pass either.
        if (!(r.layerBit & mask)) continue;
        const GpuMesh* gpu = tools_.meshes.get(r.renderer->mesh);
        if (!gpu) continue;
        const Aabb world = transformAabb(gpu->bounds, r.model);
        const int material = resolveMaterial(r.renderer->material().get());
        // This refers into materials_, which the next resolveMaterial call may reallocate, so it
        // must not be kept beyond this iteration.
        const LitMaterial& lm = materials_[material];
        // The bits choose the shader variant, so meshes pay only for the features they use. Open
        // meshes need face normals because both of their sides are shown.
        const int variant = (lm.cutoff > 0 ? kLitAlphaTest : 0) | (lm.texture ? kLitTexture : 0) |
                            (gpu->faceted || !gpu->closed ? kLitFaceNormals : 0) |
                            (world.distanceTo(view_.eye) < shadowRange_ ? kLitShadows : 0);
        const MeshItem item{gpu, material, variant, &r.model, Vec3::distance(world.center(), view_.eye)};
        // Cost is per triangle, however small: a mesh under a pixel across is left out,
        // and so is the shadow of one under a few pixels.
        const float radius = world.halfSize().length();
        // A radius of 0.5 at distance 100 with 1000 pixels per unit gives 5 pixels. The floor on
        // the distance avoids dividing by zero when the eye is at the centre of the box.
        const float pixels = radius * view_.pixelsPerUnit / std::max(item.distance, 1e-3f);
        if (shadowOn_ && r.renderer->castShadows && !lm.blended && fit_.casters.intersects(world)) {
            if (r.still) {
                // Cached regardless of the view, so chosen without it: all but the smallest.
                if (radius >= 2 * fit_.texelWorld) {
                    stillCasters_.push_back(item);
                    // A sum does not depend on order, so the same still renderers give the same
                    // key however the scene lists them. One that joins or leaves changes it and
                    // has the cached map redrawn.
                    stillKey_.members += std::hash<const void*>{}(r.renderer) * 0x9E3779B97F4A7C15ull;
                }
            } else if (pixels >= kLeastCasterPixels && shadowSlice_.intersects(shadowVolume(world, frame_.toLight))) {
                // A moving caster counts when its shadow can reach the part of the view in range.
                movingCasters_.push_back(item);
            }
        }
        if (pixels < options_.leastMeshPixels || !view_.frustum.intersects(world)) {
            ++stats.renderersCulled;
            continue;
        }
        (lm.blended ? blended_ : opaque_).push_back(item);
        if (r.outline) {
            outlined_.push_back(item);
            // The first outlined renderer that survives culling supplies the outline for the whole
            // pass.
            if (!outline_) outline_ = r.outline;
        }
    }
    // Fewest state changes for the opaque ones; the blended ones from the back.
    std::sort(opaque_.begin(), opaque_.end(), [](const MeshItem& a, const MeshItem& b) {
        // Variant comes first because drawMeshes must set the material again after each change of
        // variant.
        if (a.variant != b.variant) return a.variant < b.variant;
        return a.material != b.material ? a.material < b.material : a.mesh < b.mesh;
    });
    std::sort(blended_.begin(), blended_.end(),
              [](const MeshItem& a, const MeshItem& b) { return a.distance > b.distance; });
    // Taken before the lists are drawn, since drawShadowMap compares the finished key.
    stillKey_.count = stillCasters_.size();
    // Casters are drawn without materials, so grouping by mesh alone saves the most vertex array
    // binds.
    auto byMesh = [](const MeshItem& a, const MeshItem& b) { return a.mesh < b.mesh; };
    std::sort(stillCasters_.begin(), stillCasters_.end(), byMesh);
    std::sort(movingCasters_.begin(), movingCasters_.end(), byMesh);
}

void GlCameraPass::prepareTerrain(const SceneSnapshot& scene, RenderStats& stats) {
    terrains_.clear();
    terrainDraws_.clear();
    for (const SnapshotTerrain& t : scene.terrains) {
        if (!(t.layerBit & view_.camera->cullingMask)) continue;
        const GpuTerrain* gpu = tools_.terrains.get(*t.grid, t.renderer->chunkCells);
        if (!gpu) continue;
        // All terrains share terrainDraws_, and each keeps a start and a count instead of a
        // pointer, because the vector may move as it grows. If the first terrain selects 12
        // chunks, the second starts at 12.
        const std::size_t first = terrainDraws_.size();
        selectTerrainChunks(*gpu, t.origin, view_.frustum, view_.eye, view_.pixelsPerUnit,
                            options_.terrainErrorPixels, terrainDraws_, stats.terrainChunksDrawn,
                            stats.terrainChunksCulled);
        const int material = resolveMaterial(t.renderer->material.get());
        terrains_.push_back({gpu, t.origin, material, t.renderer->uvTiling, first, terrainDraws_.size() - first});
    }
}

void GlCameraPass::prepareEffects(const SceneSnapshot& scene) {
    effects_.clear();
    trails_.clear();
    trailOwners_.clear();
    const unsigned mask = view_.camera->cullingMask;
    for (const SnapshotEffect& e : scene.effects) {
        if (!(e.layerBit & mask)) continue;
        const Transform& tr = e.system->transform();
        const std::size_t pool = effects_.size();
        // The particle vectors stay between passes so that their memory is reused. An effect that
        // yields no particles adds no item, so the next one takes the same slot.
        if (particles_.size() <= pool) particles_.resize(pool + 1);
        const Vec3 origin = tr.position();
        // Only weather (looping, steady emission) is thinned; bursts such as the muzzle flash stay whole.
        const float density = e.system->loop && !e.system->burst ? options_.weatherDensity : 1.0f;
        sampleParticles(*e.system, origin, tr.rotation(),
                        static_cast<std::uint32_t>(e.system->gameObject().serial()), particles_[pool], density);
        if (!particles_[pool].empty()) effects_.push_back({e.system, pool, Vec3::distance(origin, view_.eye)});
    }
    std::sort(effects_.begin(), effects_.end(),
              [](const EffectItem& a, const EffectItem& b) { return a.distance > b.distance; });

    for (const SnapshotTrail& t : scene.trails) {
        if (!(t.layerBit & mask)) continue;
        std::vector<Vec3> points;
        for (const TrailRenderer::Point& p : t.trail->points()) points.push_back(p.position);
        const Vec3 head = t.trail->transform().position();
        // The ribbon is carried on to where the object is now. A head equal to the last point is
        // left out, as it would make a segment with no direction.
        if (points.empty() || !(points.back() == head)) points.push_back(head);
        if (points.size() < 2) continue;
        trails_.push_back(std::move(points));
        // Runs parallel to trails_, so the two must be pushed together; drawEffects pairs them by
        // index.
        trailOwners_.push_back(t.trail);
    }
}

// Draws still casters into a map that is kept and moving ones into the frame's map. On the early
// return shadowTexture_ still names the texture chosen by the earlier call, which draw then uses.
void GlCameraPass::drawShadowMap(RenderStats& stats) {
    if (drawnShadow_ == shadowKey_) return;  // an earlier camera at this eye drew this frame's map
    drawnShadow_ = shadowKey_;
    GlShadowMap& map = tools_.shadowMap;
    // Redrawn only when the light matrix, the set of still casters or the map's generation has
    // changed.
    if (!(cachedStill_ == stillKey_)) {
        cachedStill_ = stillKey_;
        map.beginStill();
        tools_.flat.begin(fit_.lightViewProj);
        drawShapes(stillCasters_, stats);
        map.end();
    }
    shadowTexture_ = map.stillTexture();
    // With nothing moving, the still map serves as it is and the second pass is saved.
    if (movingCasters_.empty()) return;
    map.beginFrame();
    tools_.flat.begin(fit_.lightViewProj);
    drawShapes(movingCasters_, stats);
    map.end();
    shadowTexture_ = map.texture();
}

// Draws bare geometry for both the shadow maps and the outline mask. The caller must have begun
// the flat shader with the right matrix and bound the target. Vertex array and culling change only
// when the mesh does, which is why sorted casters are cheaper.
void GlCameraPass::drawShapes(const std::vector<MeshItem>& items, RenderStats& stats) {
    const GpuMesh* bound = nullptr;
    for (const MeshItem& it : items) {
        if (it.mesh != bound) {
            glBindVertexArray((bound = it.mesh)->vao);
            setCulling(*bound);
        }
        tools_.flat.setModel(*it.model);
        glDrawElements(GL_TRIANGLES, it.mesh->indexCount, it.mesh->indexType, nullptr);
        ++stats.drawCalls;
        stats.triangles += it.mesh->indexCount / 3;
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

void GlCameraPass::drawMeshes(const std::vector<MeshItem>& items, RenderStats& stats) {
    // No index is -1, so the first item sets program, material and mesh. After that each is set
    // only when it differs from the item before.
    int variant = -1, material = -1;
    const GpuMesh* bound = nullptr;
    for (const MeshItem& it : items) {
        if (it.variant != variant) {
            tools_.lit.use(variant = it.variant);
            material = -1;  // each variant keeps its own material values
        }
        if (it.material != material) tools_.lit.setMaterial(materials_[material = it.material]);
        if (it.mesh != bound) {
            glBindVertexArray((bound = it.mesh)->vao);
            setCulling(*bound);
        }
        tools_.lit.setModel(*it.model, it.mesh->faceted);
        glDrawElements(GL_TRIANGLES, it.mesh->indexCount, it.mesh->indexType, nullptr);
        ++stats.drawCalls;
        stats.triangles += it.mesh->indexCount / 3;
    }
    // With no vertex array bound, a later index buffer bind cannot alter the last mesh's array by
    // accident.
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

void GlCameraPass::drawTerrain(RenderStats& stats) {
    glVertexAttrib4f(3, 1, 1, 1, 1);  // terrain has no colour array
    for (const TerrainItem& t : terrains_) {
        if (!t.count) continue;
        const LitMaterial& m = materials_[t.material];
        const int base = (m.cutoff > 0 ? kLitAlphaTest : 0) | (m.texture ? kLitTexture : 0);
        glBindVertexArray(t.terrain->vao);
        // Nearest first: the chunks within shadow range, then the rest without the lookup.
        int variant = -1;
        for (std::size_t i = t.first; i < t.first + t.count; ++i) {
            const int want = base | (terrainDraws_[i].distance < shadowRange_ ? kLitShadows : 0);
            // With chunks at 20, 60 and 90 and a range of 80, the program is set at the first
            // chunk and again at the third. Material and model follow each switch, since the new
            // variant does not share the values of the old one.
            if (want != variant) {
                tools_.lit.use(variant = want);
                tools_.lit.setMaterial(m, std::max(t.uvTiling, 1e-6f));
                tools_.lit.setModel(translation(t.origin), false);
            }
            const TerrainChunk::Lod& lod = *terrainDraws_[i].lod;
            // The surface shows its upper side only (slopes facing away are skipped);
            // skirts are seen from either side through the gaps they cover.
            auto drawRange = [&](std::uint32_t first, std::uint32_t count) {
                // The offset is in bytes, hence times 2 for 16-bit indices. GL adds baseVertex to
                // each index, so a chunk can lie beyond the first 65536 vertices of the shared
                // buffer.
                glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                                         reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * 2),
                                         lod.baseVertex);
                ++stats.drawCalls;
                stats.triangles += static_cast<int>(count / 3);
            };
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CCW);  // seen from above, the cells run anticlockwise
            drawRange(lod.firstIndex, lod.surfaceCount);
            glDisable(GL_CULL_FACE);
            // The skirt's indices follow the surface's directly: with 600 surface indices out of
            // 720, this draws the last 120.
            drawRange(lod.firstIndex + lod.surfaceCount, lod.indexCount - lod.surfaceCount);
        }
    }
    glBindVertexArray(0);
}

// Has to follow everything that writes depth, because effects are hidden by it but do not write it
// themselves. Trails come after all particles, whatever their distance.
void GlCameraPass::drawEffects(RenderStats& stats) {
    if (effects_.empty() && trails_.empty()) return;
    BillboardView bv{view_.viewProj, view_.eye, view_.right, view_.up, frame_.fogDensity, frame_.fogColor};
    tools_.billboards.begin(bv);
    for (const EffectItem& e : effects_) {
        stats.triangles += tools_.billboards.drawParticles(*e.system, particles_[e.pool]);
        ++stats.drawCalls;
    }
    for (std::size_t i = 0; i < trails_.size(); ++i) {
        stats.triangles += tools_.billboards.drawTrail(trails_[i], trailOwners_[i]->width, trailOwners_[i]->color);
        ++stats.drawCalls;
    }
    tools_.billboards.end();
}

// Clears only colour and keeps depth writes off, so the depth attached to maskFramebuffer is left
// as it was. The depth test stays as draw set it up.
void GlCameraPass::drawOutlineMask(unsigned maskFramebuffer, int width, int height, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, maskFramebuffer);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    tools_.flat.begin(view_.viewProj);
    drawShapes(outlined_, stats);
    glDepthMask(GL_TRUE);
}

void GlCameraPass::draw(unsigned framebuffer, unsigned maskFramebuffer, int width, int height, RenderStats& stats) {
    const Camera& cam = *view_.camera;
    // Comes before the target is bound, because drawing the shadow maps uses other framebuffers;
    // binding and viewport are set afresh below.
    if (shadowOn_) {
        drawShadowMap(stats);
        frame_.shadowTexture = shadowTexture_;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    // Lets a fragment at exactly the stored depth pass, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    // glClear skips the depth buffer while depth writes are off, so this must come before the
    // clear.
    glDepthMask(GL_TRUE);
    const bool sky = cam.clearFlags == Camera::Clear::Skybox && settings_->skybox;
    GLbitfield clear = 0;
    if (cam.clearFlags != Camera::Clear::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
    // The sky pass covers every pixel left uncovered, so it needs no colour clear.
    if (cam.clearFlags == Camera::Clear::SolidColor || (cam.clearFlags == Camera::Clear::Skybox && !sky)) {
        glClearColor(cam.background.r, cam.background.g, cam.background.b, 0);  // alpha: no heat
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (clear) glClear(clear);

    tools_.lit.begin(frame_);
    // Flushes hand finished work to a software rasteriser's threads while the next part
    // is submitted; a hardware driver takes them as cheap hints.
    drawMeshes(opaque_, stats);
    glFlush();
    drawTerrain(stats);
    glFlush();
    if (sky) {
        // Half the picture's extent at distance 1: a field of view of 90 degrees gives tanY = 1,
        // and a 1600 by 800 target makes tanX 2.
        const float tanY = std::tan(view_.fieldOfView * 0.5f * mathf::kDeg2Rad);
        const float tanX = tanY * static_cast<float>(width) / static_cast<float>(std::max(height, 1));
        const SkyFrame sf{view_.forward,       view_.right * tanX,  view_.up * tanY,   frame_.toLight,
                          frame_.lightColor, frame_.fogDensity, frame_.fogColor};
        stats.drawCalls += tools_.sky.draw(*settings_->skybox, sf, tools_.textures);
    }
    if (!blended_.empty()) {
        // Begun again because the sky may have been drawn since the opaque meshes and terrain.
        tools_.lit.begin(frame_);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // Blended surfaces are ordered only by the distance of their centres, so writing depth
        // could hide parts of one that is drawn later.
        glDepthMask(GL_FALSE);
        drawMeshes(blended_, stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
    }
    drawEffects(stats);
    // With nothing outlined the mask is not cleared either and keeps its earlier contents.
    if (maskFramebuffer && !outlined_.empty()) drawOutlineMask(maskFramebuffer, width, height, stats);
}

}  // namespace orrin
