/*
 * Creates and owns the GL objects behind a camera's offscreen picture. resize is the one place
 * that allocates: it releases the old set, makes the depth texture first, then hangs it on both
 * colour framebuffers and on the mask framebuffer. The set is therefore replaced as a whole, and
 * object names fetched before a size change must be fetched again.
 */
#include "engine/gl/gl_scene_target.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace orrin {

namespace {

unsigned makeTexture(GLint internal, GLenum format, GLenum type, int w, int h, GLint filter = GL_LINEAR) {
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// Throws when the driver rejects the attachments. The default framebuffer is bound again before
// the check on status, so it is left bound on both outcomes.
unsigned makeFramebuffer(unsigned color, unsigned depth) {
    unsigned id = 0;
    glGenFramebuffers(1, &id);
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("a camera target is incomplete");
    return id;
}

}  // namespace

GlSceneTarget::~GlSceneTarget() { release(); }

void GlSceneTarget::release() {
    glDeleteFramebuffers(2, fbo_);
    glDeleteFramebuffers(1, &maskFbo_);
    glDeleteTextures(2, color_);
    glDeleteTextures(1, &depth_);
    glDeleteTextures(1, &mask_);
    // Zero names are ignored by the glDelete calls, so release may run on an empty target, as it
    // does on the first resize.
    fbo_[0] = fbo_[1] = color_[0] = color_[1] = depth_ = mask_ = maskFbo_ = 0;
}

void GlSceneTarget::resize(int width, int height) {
    // A minimised window can ask for 0 x 0, and a texture without area cannot complete a
    // framebuffer.
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if (depth_ && width == width_ && height == height_) return;
    release();
    width_ = width;
    height_ = height;
    depth_ = makeTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height, GL_NEAREST);
    for (int i = 0; i < 2; ++i) {
        color_[i] = makeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height);
        fbo_[i] = makeFramebuffer(color_[i], depth_);
    }
    mask_ = makeTexture(GL_R8, GL_RED, GL_UNSIGNED_BYTE, width, height);
    maskFbo_ = makeFramebuffer(mask_, depth_);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The new pictures have undefined contents, so drawing starts over at the first.
    current_ = 0;
}

}  // namespace orrin
