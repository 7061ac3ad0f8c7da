#pragma once
// The 3D scene renderer: draws the runtime's cameras, renderers, terrain, sky, lights,
// fog, particles, trails and camera image effects with OpenGL 3.3 core.
#include <memory>

namespace orrin {

class Runtime;

// One frame's counts. Draw calls and triangles cover every pass (shadow map included);
// renderersCulled counts meshes outside a camera's view or too small to see.
struct RenderStats {
    int cameras = 0, drawCalls = 0, triangles = 0, terrainChunksDrawn = 0, terrainChunksCulled = 0,
        renderersCulled = 0;
    double cpuMicros = 0;      // the whole render() call on the CPU (GL submission included)
    double prepareMicros = 0;  // of which gathering, culling and sorting (and first uploads)
};

class GlRenderer {
public:
    GlRenderer();  // needs a current GL 3.3 core context
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws every enabled camera on an active object, in rising Camera::depth, into
    // `framebuffer` (width x height pixels, with a depth buffer). Leaves GL state at
    // defaults for the interface to draw on top, with `framebuffer` bound. The picture's
    // alpha holds the heat of what was drawn (0 where nothing warm is).
    void render(const Runtime& rt, unsigned framebuffer, int width, int height);
    const RenderStats& stats() const;
    // The player's field-of-view setting / 60: multiplies every camera's fieldOfView.
    void setFieldOfViewScale(float scale);
    // Shadows from the directional light (on by default).
    void setShadowsEnabled(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orrin
