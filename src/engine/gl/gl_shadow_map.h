#pragma once
// One shadow map for the directional light, fitted round the eye (so turning or zooming
// leaves it where it is) and moved in steps of whole texels, so it does not shimmer.
// Casters that stand still are kept in a cached map that is redrawn only when the fit
// or the still casters change; each frame starts from a copy of it and adds the moving
// casters.
#include "engine/gl/frustum.h"

namespace orrin {

struct ShadowFit {
    Mat4 lightViewProj;    // world -> light clip space
    Mat4 textureMatrix;    // world -> shadow map uv and depth (0..1)
    Frustum casters;       // what can throw a shadow into the area
    float texelWorld = 0;  // one texel in world units
};

// Covers everything within `range` of the eye; toLight: unit vector towards the light.
ShadowFit fitShadow(Vec3 toLight, Vec3 eye, float range, int mapSize);

class GlShadowMap {
public:
    explicit GlShadowMap(int size);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Remakes both maps at size x size texels when that differs (the cached one is then
    // redrawn, as its fit changes with the size).
    void resize(int size);
    int size() const { return size_; }
    // Rises with every resize: what was drawn before is gone.
    unsigned generation() const { return generation_; }
    unsigned texture() const { return depth_[kFrame]; }
    unsigned stillTexture() const { return depth_[kStill]; }
    // Binds the cached map, cleared, as the target for the still casters.
    void beginStill();
    // Binds this frame's map, starting from a copy of the cached one.
    void beginFrame();
    void end();

private:
    enum { kFrame = 0, kStill = 1 };
    void bind(int which);
    int size_ = 0;
    unsigned generation_ = 0;
    unsigned fbo_[2] = {0, 0}, depth_[2] = {0, 0};
};

}  // namespace orrin
