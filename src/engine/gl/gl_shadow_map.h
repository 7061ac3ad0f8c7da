#pragma once
// One shadow map for the directional light, fitted round the near part of a camera's
// view and snapped to whole texels so it does not shimmer as the camera moves.
#include "engine/gl/frustum.h"

namespace orrin {

struct ShadowFit {
    Mat4 lightViewProj;    // world -> light clip space
    Mat4 textureMatrix;    // world -> shadow map uv and depth (0..1)
    Frustum casters;       // what can throw a shadow into the area
    float texelWorld = 0;  // one texel in world units
};

// toLight: unit vector towards the light; cameraInvViewProj: the inverse of the camera's
// view-projection limited to `range` (its far plane pulled in).
ShadowFit fitShadow(Vec3 toLight, const Mat4& cameraInvViewProj, int mapSize);

class GlShadowMap {
public:
    explicit GlShadowMap(int size);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    int size() const { return size_; }
    unsigned texture() const { return depth_; }
    // Binds the map as the target, cleared, with a depth offset against self-shadowing.
    void begin();
    void end();

private:
    int size_;
    unsigned fbo_ = 0, depth_ = 0;
};

}  // namespace orrin
