#include "engine/gl/gl_shadow_map.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orrin {

namespace {

// Light space extends this far towards the light beyond the area, for tall casters
// standing outside it.
constexpr float kCasterReach = 200.0f;

Mat4 orthographic(float halfSize, float zNear, float zFar) {
    Mat4 m;
    m(0, 0) = 1.0f / halfSize;
    m(1, 1) = 1.0f / halfSize;
    m(2, 2) = 2.0f / (zFar - zNear);
    m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

}  // namespace

ShadowFit fitShadow(Vec3 toLight, const Mat4& inv, int mapSize) {
    // Bounding sphere of the view slice: its size does not change as the camera turns.
    Vec3 corners[8];
    Vec3 centre;
    for (int i = 0; i < 8; ++i) {
        corners[i] = inv.transformPoint({(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f});
        centre += corners[i] / 8.0f;
    }
    float radius = 0;
    for (const Vec3& c : corners) radius = std::max(radius, Vec3::distance(c, centre));
    radius = std::ceil(radius / 4.0f) * 4.0f;  // steps, so small changes do not rescale the map

    const Vec3 up = std::fabs(toLight.y) > 0.99f ? Vec3::forward() : Vec3::up();
    const Mat4 toLightSpace = Mat4::lookAt(Vec3::zero(), -toLight, up);
    // Snap the centre to whole texels in light space.
    const float texel = 2.0f * radius / static_cast<float>(mapSize);
    Vec3 ls = toLightSpace.transformPoint(centre);
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    Mat4 shift;  // moves the snapped centre to the origin, the near plane kCasterReach before it
    shift(0, 3) = -ls.x;
    shift(1, 3) = -ls.y;
    shift(2, 3) = -ls.z + radius + kCasterReach;
    ShadowFit fit;
    fit.lightViewProj = orthographic(radius, 0.0f, 2.0f * radius + kCasterReach) * shift * toLightSpace;
    Mat4 bias;
    for (int i = 0; i < 3; ++i) {
        bias(i, i) = 0.5f;
        bias(i, 3) = 0.5f;
    }
    fit.textureMatrix = bias * fit.lightViewProj;
    fit.casters = Frustum::fromViewProjection(fit.lightViewProj);
    fit.texelWorld = texel;
    return fit;
}

GlShadowMap::GlShadowMap(int size) : size_(size) {
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("the shadow map target is incomplete");
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &depth_);
}

void GlShadowMap::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
}

void GlShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0, 0);
}

}  // namespace orrin
