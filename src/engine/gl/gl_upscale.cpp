/*
 * Draws one texture over a whole framebuffer, with a shader that bends the sampling position so
 * plain bilinear filtering gives sharp pixels. The constructor makes the program, an
 * attribute-free vertex array and a sampler; draw sets the state it needs and unbinds its objects,
 * but leaves the framebuffer and viewport set.
 */
#include "engine/gl/gl_upscale.h"

#include <epoxy/gl.h>

namespace orrin {

namespace {

// One bilinear read at a position pulled towards the middle of its source pixel:
// inside `middle` of the centre it reads the pixel alone.
constexpr const char* kFragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D source;
uniform vec2 sourceSize;
uniform vec2 scale;  // output pixels per source pixel
out vec4 fragColor;
void main() {
    vec2 p = uv * sourceSize;
    vec2 cell = floor(p);
    vec2 off = fract(p) - 0.5;
    vec2 middle = 0.5 - 0.5 / scale;
    vec2 f = (off - clamp(off, -middle, middle)) * scale + 0.5;
    fragColor = texture(source, (cell + f) / sourceSize);
}
)";

}  // namespace

GlUpscale::GlUpscale() : program_(kFullTargetVertexSource, kFragment, "upscale") {
    glGenVertexArrays(1, &vao_);
    // A bound sampler object overrides the texture's own filter and wrap settings, so the shader
    // gets its bilinear read whatever the source was created with.
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlUpscale::~GlUpscale() {
    glDeleteSamplers(1, &sampler_);
    glDeleteVertexArrays(1, &vao_);
}

void GlUpscale::draw(unsigned texture, int srcWidth, int srcHeight, unsigned framebuffer, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    program_.use();
    program_.set("source", 0);
    program_.set("sourceSize", Vec2{static_cast<float>(srcWidth), static_cast<float>(srcHeight)});
    // For 960 to 1280 the scale is 1.333 and middle is 0.125. An offset of 0.1 from the pixel's
    // centre gives f = 0.5, that pixel alone; 0.3 gives 0.733, taking 23 % from the neighbour.
    program_.set("scale", Vec2{static_cast<float>(width) / static_cast<float>(srcWidth),
                               static_cast<float>(height) / static_cast<float>(srcHeight)});
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, sampler_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Left bound, the sampler would go on overriding whatever texture uses unit 0 next.
    glBindSampler(0, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace orrin
