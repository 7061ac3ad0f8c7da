#pragma once
// Scales the 3D scene's smaller picture up to the full target with a sharp filter:
// each source pixel keeps a flat middle and blends with its neighbour only across
// the last output pixel of its edge, so edges stay crisp without the uneven steps of
// nearest sampling at scales such as 75 %. Colour and heat (alpha) both go through.
#include "engine/gl/gl_program.h"

namespace orrin {

class GlUpscale {
public:
    GlUpscale();  // needs a current GL 3.3 context
    ~GlUpscale();
    GlUpscale(const GlUpscale&) = delete;
    GlUpscale& operator=(const GlUpscale&) = delete;

    // Fills `framebuffer` (width x height) from `texture` (srcWidth x srcHeight).
    // Leaves blending and depth testing off and no program, vertex array or texture bound.
    void draw(unsigned texture, int srcWidth, int srcHeight, unsigned framebuffer, int width, int height);

private:
    GlProgram program_;
    unsigned vao_ = 0, sampler_ = 0;
};

}  // namespace orrin
