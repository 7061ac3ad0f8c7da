#pragma once
// The 3D scene renderer: draws the runtime's cameras, renderers, terrain, sky, lights,
// fog, particles, trails and camera image effects with OpenGL 3.3 core.
#include <memory>
#include <string>

namespace orrin {

class Runtime;

// One frame's counts. Draw calls and triangles cover every pass (shadow map included);
// renderersCulled counts meshes outside a camera's view or too small to see.
struct RenderStats {
    int cameras = 0, drawCalls = 0, triangles = 0, terrainChunksDrawn = 0, terrainChunksCulled = 0,
        renderersCulled = 0;
    int sceneWidth = 0, sceneHeight = 0;  // the picture the cameras drew (below the target's at a render scale < 1)
    double cpuMicros = 0;      // the whole render() call on the CPU (GL submission included)
    double prepareMicros = 0;  // of which gathering, culling and sorting (and first uploads)
};

// How much the renderer draws: set from the player's graphics settings.
struct RenderQuality {
    float renderScale = 1;  // 0.5..1: the 3D scene's share of the target's width and height
    bool shadows = true;
    int shadowMapSize = 1024;
    float shadowRange = 150;         // world units round the eye that get shadows
    float terrainErrorPixels = 6;    // how far a coarser terrain level may stray on screen
    float leastMeshPixels = 0.75f;   // a mesh under this radius on screen is left out
    float sceneryDensity = 1;        // share of the renderers marked sceneryDetail drawn
    float weatherDensity = 1;        // share of a looping effect's particles drawn
    int blurScale = 4;               // the focus blur runs at 1/blurScale of the picture
    // Scale the scene up with the sharp filter; off, a nearest copy (as sharp, less
    // even at scales such as 75 %, and a fraction of the cost in software).
    bool filteredUpscale = true;

    bool operator==(const RenderQuality&) const = default;
};

// The size the 3D scene is drawn at for a target of width x height: both sides times
// the scale, rounded, at least 1.
struct SceneSize {
    int width, height;
    bool operator==(const SceneSize&) const = default;
};
SceneSize sceneSize(int width, int height, float renderScale);

// The current GL context's renderer name (GL_RENDERER), e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
std::string glRendererName();

class GlRenderer {
public:
    GlRenderer();  // needs a current GL 3.3 core context
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws every enabled camera on an active object, in rising Camera::depth, into
    // `framebuffer` (width x height pixels, with a depth buffer). Below a render scale
    // of 1 the cameras draw into a smaller picture that is scaled up to fill it. Leaves GL state at
    // defaults for the interface to draw on top, with `framebuffer` bound. The picture's
    // alpha holds the heat of what was drawn (0 where nothing warm is).
    void render(const Runtime& rt, unsigned framebuffer, int width, int height);
    const RenderStats& stats() const;
    // The player's field-of-view setting / 60: multiplies every camera's fieldOfView.
    void setFieldOfViewScale(float scale);
    // Shadows from the directional light (on by default).
    void setShadowsEnabled(bool on);
    void setQuality(const RenderQuality& quality);
    const RenderQuality& quality() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orrin
