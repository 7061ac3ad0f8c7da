#pragma once
// One camera's picture: prepare() culls and sorts what the camera sees (CPU work, plus
// first uploads of meshes and terrain), draw() renders it: shadow map, clear, opaque
// meshes, terrain chunks, sky, blended meshes, particles and trails, outline mask.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/gl/camera_view.h"
#include "engine/gl/gl_lit_shader.h"
#include "engine/gl/gl_shadow_map.h"
#include "engine/gl/gl_terrain.h"
#include "engine/gl/particle_field.h"
#include "engine/gl/scene_snapshot.h"

namespace orrin {

class GlMeshCache;
class GlTextureCache;
class GlFlatShader;
class GlSky;
class GlBillboards;
struct GpuMesh;
struct RenderStats;

struct PassTools {
    GlMeshCache& meshes;
    GlTextureCache& textures;
    GlTerrainCache& terrains;
    GlLitShader& lit;
    GlFlatShader& flat;
    GlShadowMap& shadowMap;
    GlSky& sky;
    GlBillboards& billboards;
};

struct PassOptions {
    bool shadows = true;
    float shadowRange = 150;  // world units round the eye that get shadows
    std::uint64_t frame = 0;  // a shadow map is reused by later cameras of the frame at the same eye
    float leastMeshPixels = 0.75f;  // radius on screen below which a mesh is not drawn
    float terrainErrorPixels = 6;   // how far a coarser terrain level may stray on screen
    float weatherDensity = 1;       // share of a looping effect's particles drawn
};

class GlCameraPass {
public:
    explicit GlCameraPass(PassTools tools) : tools_(tools) {}

    void prepare(const SceneSnapshot& scene, const RenderSettings& settings, const CameraView& view, int width,
                 int height, const PassOptions& options, RenderStats& stats);
    // The first enabled highlight among the renderers drawn, or null.
    const Outline* outline() const { return outline_; }
    // maskFramebuffer: where outlined renderers are marked (0: nowhere).
    void draw(unsigned framebuffer, unsigned maskFramebuffer, int width, int height, RenderStats& stats);

private:
    struct MeshItem {
        const GpuMesh* mesh;
        int material;
        int variant;  // LitVariant bits
        const Mat4* model;
        float distance;  // of the bounds' centre
    };
    struct TerrainItem {
        const GpuTerrain* terrain;
        Vec3 origin;
        int material;
        float uvTiling;
        std::size_t first, count;  // in terrainDraws_
    };
    struct EffectItem {
        const ParticleSystem* system;
        std::size_t pool;  // index into particles_
        float distance;
    };

    int resolveMaterial(const Material* m);  // index into materials_
    void prepareFrame(const SceneSnapshot& scene, const RenderSettings& settings, const PassOptions& options,
                      int width, int height);
    void prepareMeshes(const SceneSnapshot& scene, RenderStats& stats);
    void prepareTerrain(const SceneSnapshot& scene, RenderStats& stats);
    void prepareEffects(const SceneSnapshot& scene);
    void drawShadowMap(RenderStats& stats);
    void drawMeshes(const std::vector<MeshItem>& items, RenderStats& stats);
    // Only the positions (shadow map, outline mask), with the flat shader in use.
    void drawShapes(const std::vector<MeshItem>& items, RenderStats& stats);
    void drawTerrain(RenderStats& stats);
    void drawEffects(RenderStats& stats);
    void drawOutlineMask(unsigned maskFramebuffer, int width, int height, RenderStats& stats);

    PassTools tools_;
    CameraView view_;
    const RenderSettings* settings_ = nullptr;
    LitFrame frame_;
    ShadowFit fit_;
    bool shadowOn_ = false;
    float shadowRange_ = 0;  // surfaces further away skip the shadow lookup
    PassOptions options_;
    Frustum shadowSlice_;    // the part of the view the shadow map covers
    // What the frame's shadow map and the cached map of still casters were drawn for.
    struct ShadowKey {
        std::uint64_t frame = ~0ull;
        Mat4 lightViewProj;
        bool operator==(const ShadowKey&) const = default;
    } shadowKey_, drawnShadow_;
    struct StillKey {
        Mat4 lightViewProj;
        std::uint64_t members = 0;  // order-free sum over the still casters
        std::size_t count = 0;
        unsigned mapGeneration = 0;
        bool operator==(const StillKey&) const = default;
    } stillKey_, cachedStill_;
    unsigned shadowTexture_ = 0;  // the map the surfaces read

    std::vector<LitMaterial> materials_;
    std::unordered_map<const Material*, int> materialIndex_;
    std::vector<MeshItem> opaque_, blended_, stillCasters_, movingCasters_, outlined_;
    const Outline* outline_ = nullptr;
    std::vector<TerrainItem> terrains_;
    std::vector<TerrainDraw> terrainDraws_;
    std::vector<EffectItem> effects_;
    std::vector<std::vector<Particle>> particles_;
    std::vector<std::vector<Vec3>> trails_;
    std::vector<const TrailRenderer*> trailOwners_;
};

}  // namespace orrin
