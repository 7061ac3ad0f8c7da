#pragma once
// The offscreen pictures cameras draw into when image effects run: two colour textures
// (an effect reads one and writes the other) sharing one depth texture, and the
// outline mask, which tests against that same depth.
namespace orrin {

class GlSceneTarget {
public:
    GlSceneTarget() = default;
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // (Re)creates the textures when the size changed.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // The picture being drawn now, and its framebuffer.
    unsigned framebuffer() const { return fbo_[current_]; }
    unsigned colorTexture() const { return color_[current_]; }
    // The other picture: where an effect writes the filtered one.
    unsigned spareFramebuffer() const { return fbo_[1 - current_]; }
    void swap() { current_ = 1 - current_; }
    void resetToFirst() { current_ = 0; }

    unsigned depthTexture() const { return depth_; }
    unsigned maskFramebuffer() const { return maskFbo_; }
    unsigned maskTexture() const { return mask_; }

private:
    void release();
    int width_ = 0, height_ = 0, current_ = 0;
    unsigned color_[2] = {0, 0}, fbo_[2] = {0, 0};
    unsigned depth_ = 0, mask_ = 0, maskFbo_ = 0;
};

}  // namespace orrin
