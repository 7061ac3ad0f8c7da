#pragma once
// Camera image effects, applied after a camera's scene pass to everything drawn so
// far: the colour filter (tint or thermal palette), the blur-focus filter and the
// outline highlight.
#include "platform/math.h"

namespace orrin {

class ColorFilter;
class BlurFocus;

// What a camera's pass leaves for the effects. Textures are the renderer's; the
// effects only read them.
struct PostInput {
    unsigned colorTexture = 0;  // RGBA8: rgb the lit picture, a the heat (0 cold .. 1 warm)
    unsigned depthTexture = 0;  // the camera's depth buffer (GL_DEPTH_COMPONENT24)
    unsigned outlineMask = 0;   // R8: 1 where an outlined renderer was drawn; 0 = no outline
    int width = 0;
    int height = 0;
    float nearClip = 0.3f;
    float farClip = 1000;
    const ColorFilter* colorFilter = nullptr;  // enabled ones only
    const BlurFocus* blurFocus = nullptr;
    Color outlineColor = Color::fromBytes(255, 210, 40);
    float outlineWidth = 2;  // pixels at 720 lines
    int blurScale = 4;       // the blur runs at 1/blurScale of the size (2 or more)
};

class GlPostEffects {
public:
    GlPostEffects();  // needs a current GL 3.3 context
    ~GlPostEffects();
    GlPostEffects(const GlPostEffects&) = delete;
    GlPostEffects& operator=(const GlPostEffects&) = delete;

    // Whether apply() would change anything for this input.
    static bool needed(const PostInput& in);
    // Draws the filtered picture over the whole of `framebuffer` (same size as the
    // input), keeping the heat in alpha. Blend, depth and viewport state are set here
    // and left as GL defaults (blend and depth test off).
    void apply(const PostInput& in, unsigned framebuffer);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace orrin
