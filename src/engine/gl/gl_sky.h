#pragma once
// The sky behind everything a camera drew: a vertical gradient of the sky material's
// colours or its wrapped-round picture, the sun and its glow, and, with fog, a horizon
// that melts into the fog colour. Drawn after the opaque surfaces at the far plane, so
// only uncovered pixels pay for it.
#include "engine/gl/gl_program.h"
#include "platform/math.h"

namespace orrin {

struct Material;
class GlTextureCache;

struct SkyFrame {
    // The view ray through a screen point (x, y) in -1..1 is forward + x * right + y * up.
    Vec3 forward, right, up;
    Vec3 toSun{0, 1, 0};
    Vec3 sunColor;  // zero: no sun
    float fogDensity = 0;
    Vec3 fogColor;
};

class GlSky {
public:
    GlSky();
    ~GlSky();
    GlSky(const GlSky&) = delete;
    GlSky& operator=(const GlSky&) = delete;

    // Expects the depth test on (less-or-equal) with the camera's depth buffer bound.
    // Returns the draw calls made.
    int draw(const Material& sky, const SkyFrame& frame, GlTextureCache& textures);

private:
    static void setUniforms(GlProgram& program, const Material& sky, const SkyFrame& frame);
    GlProgram gradient_, picture_, sun_;
    unsigned vao_[2] = {0, 0};  // the grid, and an empty one for the sun quad
    unsigned buffers_[2] = {0, 0};
    int indexCount_ = 0;
};

}  // namespace orrin
