/*
 * Builds one program that moves positions through model and view-projection and writes a constant
 * 1; begin() has to come before setModel(), because glUniform calls write to whichever program is
 * in use.
 */
#include "engine/gl/gl_flat_shader.h"

#include <epoxy/gl.h>

#include <string>

namespace orrin {

// Carries no #version, so a vertex source must put that line first; `invariant` is what makes
// separately linked programs agree exactly on equal inputs.
const char* const kSharedPositionGlsl = R"(
invariant gl_Position;
vec4 worldPosition(mat4 model, vec3 p) { return model * vec4(p, 1.0); }
)";

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * worldPosition(uModel, aPosition); }
)";

const char* kFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace

GlFlatShader::GlFlatShader()
    : program_((std::string("#version 330 core\n") + kSharedPositionGlsl + kVertex).c_str(), kFragment, "flat") {
    viewProj_ = program_.location("uViewProj");
    model_ = program_.location("uModel");
}

void GlFlatShader::begin(const Mat4& viewProj) {
    program_.use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProj.m);
}

void GlFlatShader::setModel(const Mat4& model) { glUniformMatrix4fv(model_, 1, GL_FALSE, model.m); }

}  // namespace orrin
