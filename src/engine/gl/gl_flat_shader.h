#pragma once
// Positions only, writing 1: the shadow map's depth pass and the outline mask. Its
// positions are computed exactly as the lit shader's, so a mask drawn over a lit
// surface passes a less-or-equal depth test everywhere the surface is seen.
#include "engine/gl/gl_program.h"

namespace orrin {

class GlFlatShader {
public:
    GlFlatShader();
    void begin(const Mat4& viewProj);
    void setModel(const Mat4& model);

private:
    GlProgram program_;
    int viewProj_ = -1, model_ = -1;
};

// The position code both shaders share, for identical depths.
extern const char* const kSharedPositionGlsl;

}  // namespace orrin
