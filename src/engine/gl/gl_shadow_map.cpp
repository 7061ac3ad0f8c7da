/*
 * Works out the light's view of the area round the eye and owns the two depth maps that view is
 * drawn into. fitShadow is pure arithmetic and yields the matrices, the caster frustum and the
 * texel size; GlShadowMap holds only GL state. In use, beginStill fills the cached map when
 * needed, beginFrame copies it into the frame's map, and end follows the casters' drawing. After a
 * resize the cached map has to be drawn again before beginFrame copies from it.
 */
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

// Depth grows along +z here: z = zNear lands on -1 and z = zFar on +1.
Mat4 orthographic(float halfSize, float zNear, float zFar) {
    Mat4 m;
    m(0, 0) = 1.0f / halfSize;
    m(1, 1) = 1.0f / halfSize;
    m(2, 2) = 2.0f / (zFar - zNear);
    m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

}  // namespace

ShadowFit fitShadow(Vec3 toLight, Vec3 eye, float range, int mapSize) {
    // The centre moves in steps of kStep texels; the margin keeps the eye's surroundings
    // covered between steps.
    constexpr float kStep = 16;
    // With range 100 and 2048 texels, 100 * (1 + 32 / 2048) = 101.6, rounded up to 102. A step is
    // then about 1.6 units, and the centre lies at most 0.8 from the eye on each axis, which the
    // extra 2 units absorb.
    const float radius = std::ceil(range * (1.0f + 2.0f * kStep / static_cast<float>(mapSize)));
    // A nearly vertical light would be parallel to the usual up vector and leave lookAt without a
    // sideways axis.
    const Vec3 up = std::fabs(toLight.y) > 0.99f ? Vec3::forward() : Vec3::up();
    const Mat4 toLightSpace = Mat4::lookAt(Vec3::zero(), -toLight, up);
    const float texel = 2.0f * radius / static_cast<float>(mapSize);
    const float step = kStep * texel;
    Vec3 ls = toLightSpace.transformPoint(eye);
    // Taking the middle of the step cell keeps the eye within half a step either way. Since a step
    // is a whole number of texels, texel edges fall on the same world positions after the centre
    // moves.
    ls.x = (std::floor(ls.x / step) + 0.5f) * step;
    ls.y = (std::floor(ls.y / step) + 0.5f) * step;
    ls.z = (std::floor(ls.z / step) + 0.5f) * step;
    Mat4 shift;  // moves the stepped centre to the origin, the near plane kCasterReach before it
    shift(0, 3) = -ls.x;
    shift(1, 3) = -ls.y;
    shift(2, 3) = -ls.z + radius + kCasterReach;
    ShadowFit fit;
    fit.lightViewProj = orthographic(radius, 0.0f, 2.0f * radius + kCasterReach) * shift * toLightSpace;
    Mat4 bias;
    // Maps clip coordinates from -1..1 to 0..1, as texture lookups and stored depth use.
    for (int i = 0; i < 3; ++i) {
        bias(i, i) = 0.5f;
        bias(i, 3) = 0.5f;
    }
    fit.textureMatrix = bias * fit.lightViewProj;
    fit.casters = Frustum::fromViewProjection(fit.lightViewProj);
    fit.texelWorld = texel;
    return fit;
}

GlShadowMap::GlShadowMap(int size) {
    glGenTextures(2, depth_);
    glGenFramebuffers(2, fbo_);
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, depth_[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    // size_ is still 0 here, so any size of at least 1 allocates the storage.
    resize(size);
}

void GlShadowMap::resize(int size) {
    if (size < 1 || size == size_) return;
    size_ = size;
    // New storage has undefined contents; holders of an earlier generation number can tell that
    // their cached drawing is lost.
    ++generation_;
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, depth_[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_[i], 0);
        // There is no colour attachment, and GL 3.3 counts a framebuffer as incomplete while its
        // draw or read buffer names a missing one.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("the shadow map target is incomplete");
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(2, fbo_);
    glDeleteTextures(2, depth_);
}

void GlShadowMap::bind(int which) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[which]);
    glViewport(0, 0, size_, size_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask, so the clear in beginStill relies on writes being enabled
    // here.
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth away from the light, more on steep slopes, so lit surfaces do not shadow
    // themselves.
    glPolygonOffset(1.5f, 2.0f);
}

void GlShadowMap::beginStill() {
    bind(kStill);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::beginFrame() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_[kStill]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_[kFrame]);
    // A depth blit needs matching depth formats and nearest filtering; resize gives both maps the
    // same format and size.
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    bind(kFrame);
}

// Framebuffer, viewport and depth state stay as bind set them; the caller sets its own for the
// next pass.
void GlShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0, 0);
}

}  // namespace orrin
