#include "engine/gl/gl_post_effects.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/gl/gl_program.h"
#include "platform/render.h"

namespace orrin {

namespace {

constexpr float kReferenceLines = 720;
constexpr float kMaxBlurPixels = 8;  // at 720 lines

// Texture units the passes read from.
constexpr int kColorUnit = 0, kDepthUnit = 1, kMaskUnit = 2, kBlurUnit = 3;

// One triangle covering the screen, positions made from the vertex index.
constexpr const char* kVertexSource = R"(#version 330 core
out vec2 uv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Circle of confusion, shared by the blur pass and the final pass so both agree on
// what is in focus. Rises as |z - band| / z (as a thin lens does): full blur at twice
// the band's far edge, and at two thirds of its near edge.
constexpr const char* kFocusSource = R"(
uniform sampler2D depthTex;
uniform vec2 clipRange;    // near, far
uniform vec3 focus;        // focal distance, focal size, blur 0..1
uniform float maxRadius;   // blur radius in output pixels at blur 1
float blurRadius(vec2 at) {
    float d = texture(depthTex, at).r;
    float z = clipRange.x * clipRange.y / (clipRange.y - d * (clipRange.y - clipRange.x));
    float outside = max(abs(z - focus.x) - focus.y, 0.0);
    return clamp(2.0 * outside / z, 0.0, 1.0) * focus.z * maxRadius;
}
)";

// Reduced-resolution disc blur. Every tap is a bilinear read of the full picture, so
// the half-size grid is box-filtered for free. A tap only counts when its own blur
// reaches the centre, so sharp things do not bleed into the blurred ones around them.
constexpr const char* kBlurSource = R"(
in vec2 uv;
out vec4 fragColor;
uniform sampler2D colorTex;
uniform vec2 texel;  // one output pixel in uv
const int kTaps = 12;
void main() {
    float radius = blurRadius(uv);
    vec4 sum = texture(colorTex, uv);
    float weights = 1.0;
    for (int i = 0; i < kTaps; ++i) {
        float angle = 2.39996323 * float(i);  // golden angle: an even spiral
        vec2 offset = vec2(cos(angle), sin(angle)) * sqrt((float(i) + 0.5) / float(kTaps)) * radius;
        vec2 at = uv + offset * texel;
        float w = clamp(blurRadius(at) - length(offset) + 1.0, 0.0, 1.0);
        sum += texture(colorTex, at) * w;
        weights += w;
    }
    fragColor = sum / weights;
}
)";

// The final pass: blur mix, colour filter, outline; heat stays in alpha.
constexpr const char* kFinalSource = R"(
in vec2 uv;
out vec4 fragColor;
uniform sampler2D colorTex;
uniform sampler2D blurTex;
uniform sampler2D maskTex;
uniform vec3 tint;
uniform float strength;
uniform vec2 outlineStep;  // the outline width in uv
uniform vec4 outlineColor;

// A heat-camera palette: black, deep blue, violet, magenta, red, orange, yellow, white.
const int kStops = 9;
const float kStopAt[kStops] = float[](0.0, 0.12, 0.25, 0.38, 0.52, 0.66, 0.80, 0.92, 1.0);
const vec3 kStopColor[kStops] = vec3[](
    vec3(0.00, 0.00, 0.02), vec3(0.04, 0.03, 0.20), vec3(0.14, 0.05, 0.36),
    vec3(0.36, 0.06, 0.46), vec3(0.68, 0.08, 0.38), vec3(0.92, 0.28, 0.10),
    vec3(1.00, 0.56, 0.02), vec3(1.00, 0.84, 0.22), vec3(1.00, 0.98, 0.86));
vec3 palette(float t) {
    vec3 c = kStopColor[0];
    for (int i = 1; i < kStops; ++i)
        c = mix(c, kStopColor[i], clamp((t - kStopAt[i - 1]) / (kStopAt[i] - kStopAt[i - 1]), 0.0, 1.0));
    return c;
}
// The cold world keeps its shading in the dark third of the palette; warm things sit
// at its bright end, and partly warm edges pass through magenta and red.
vec3 thermal(vec3 rgb, float heat) {
    float light = dot(rgb, vec3(0.299, 0.587, 0.114));
    return palette(mix(0.02 + 0.30 * light, 0.84 + 0.16 * light, heat));
}

void main() {
    vec4 c = texture(colorTex, uv);
#ifdef BLUR
    c = mix(c, texture(blurTex, uv), clamp(blurRadius(uv) * 0.5, 0.0, 1.0));
#endif
#if FILTER == 1
    c.rgb = mix(c.rgb, c.rgb * tint, strength);
#elif FILTER == 2
    c.rgb = mix(c.rgb, thermal(c.rgb, c.a), strength);
#endif
#ifdef OUTLINE
    // Mask reads on two rings (full and half width) so thin parts are not skipped.
    const vec2 kDirs[8] = vec2[](vec2(1, 0), vec2(-1, 0), vec2(0, 1), vec2(0, -1),
        vec2(0.7071, 0.7071), vec2(-0.7071, 0.7071), vec2(0.7071, -0.7071), vec2(-0.7071, -0.7071));
    float nearby = 0.0;
    for (int i = 0; i < 8; ++i) {
        nearby = max(nearby, texture(maskTex, uv + kDirs[i] * outlineStep).r);
        nearby = max(nearby, texture(maskTex, uv + kDirs[i] * outlineStep * 0.5).r);
    }
    float ring = smoothstep(0.05, 0.5, nearby) * (1.0 - texture(maskTex, uv).r) * outlineColor.a;
    c.rgb = mix(c.rgb, outlineColor.rgb, ring);
#endif
    fragColor = c;
}
)";

enum Filter { kNoFilter = 0, kTint = 1, kThermal = 2 };

std::string fragment(const char* body, int filter, bool blur, bool outline) {
    std::string s = "#version 330 core\n";
    s += "#define FILTER " + std::to_string(filter) + "\n";
    if (blur) s += "#define BLUR\n";
    if (outline) s += "#define OUTLINE\n";
    if (blur) s += kFocusSource;
    return s + body;
}

void bindTexture(int unit, GLuint texture, GLuint sampler) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(unit, sampler);
}

GLuint makeSampler(GLint filter) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s, GL_TEXTURE_COMPARE_MODE, GL_NONE);  // depth reads as a value
    return s;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

struct GlPostEffects::Impl {
    GLuint vao = 0;
    // Samplers override the renderer's texture settings (which may ask for mipmaps
    // they do not have) without changing them.
    GLuint linear = 0, nearest = 0;
    // Half-size blurred picture.
    GLuint blurFbo = 0, blurTexture = 0;
    int blurWidth = 0, blurHeight = 0;
    std::optional<GlProgram> blurProgram;
    // Final pass by filter, blur and outline; built on first use.
    std::array<std::optional<GlProgram>, 12> finalPrograms;

    GlProgram& finalProgram(int filter, bool blur, bool outline) {
        auto& slot = finalPrograms[filter * 4 + (blur ? 2 : 0) + (outline ? 1 : 0)];
        if (!slot) {
            slot.emplace(kVertexSource, fragment(kFinalSource, filter, blur, outline).c_str(), "post effects");
            slot->use();
            slot->set("colorTex", kColorUnit);
            slot->set("depthTex", kDepthUnit);
            slot->set("maskTex", kMaskUnit);
            slot->set("blurTex", kBlurUnit);
        }
        return *slot;
    }

    GlProgram& blurPass() {
        if (!blurProgram) {
            blurProgram.emplace(kVertexSource, fragment(kBlurSource, kNoFilter, true, false).c_str(), "post blur");
            blurProgram->use();
            blurProgram->set("colorTex", kColorUnit);
            blurProgram->set("depthTex", kDepthUnit);
        }
        return *blurProgram;
    }

    void resizeBlur(int width, int height) {
        if (blurFbo && width == blurWidth && height == blurHeight) return;
        releaseBlur();
        blurWidth = width;
        blurHeight = height;
        glGenTextures(1, &blurTexture);
        glBindTexture(GL_TEXTURE_2D, blurTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &blurFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, blurFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, blurTexture, 0);
    }

    void releaseBlur() {
        if (blurFbo) glDeleteFramebuffers(1, &blurFbo);
        if (blurTexture) glDeleteTextures(1, &blurTexture);
        blurFbo = blurTexture = 0;
    }

    static void setFocus(GlProgram& p, const PostInput& in, const BlurFocus& b) {
        p.set("clipRange", Vec2{in.nearClip, in.farClip});
        p.set("focus", Vec3{b.focalDistance, std::max(b.focalSize, 0.0f), clamp01(b.blur)});
        p.set("maxRadius", kMaxBlurPixels * static_cast<float>(in.height) / kReferenceLines);
    }
};

GlPostEffects::GlPostEffects() : impl_(new Impl) {
    glGenVertexArrays(1, &impl_->vao);
    impl_->linear = makeSampler(GL_LINEAR);
    impl_->nearest = makeSampler(GL_NEAREST);
}

GlPostEffects::~GlPostEffects() {
    impl_->releaseBlur();
    glDeleteSamplers(1, &impl_->linear);
    glDeleteSamplers(1, &impl_->nearest);
    glDeleteVertexArrays(1, &impl_->vao);
    delete impl_;
}

bool GlPostEffects::needed(const PostInput& in) {
    return (in.colorFilter && in.colorFilter->strength > 0) || (in.blurFocus && in.blurFocus->blur > 0) ||
           in.outlineMask != 0;
}

void GlPostEffects::apply(const PostInput& in, unsigned framebuffer) {
    const ColorFilter* filter = in.colorFilter && in.colorFilter->strength > 0 ? in.colorFilter : nullptr;
    const BlurFocus* blur = in.blurFocus && in.blurFocus->blur > 0 && in.depthTexture ? in.blurFocus : nullptr;
    const bool outline = in.outlineMask != 0;
    const int filterKind = !filter ? kNoFilter : filter->mode == ColorFilter::Mode::Thermal ? kThermal : kTint;
    const Vec2 texel{1.0f / std::max(in.width, 1), 1.0f / std::max(in.height, 1)};

    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(impl_->vao);
    bindTexture(kColorUnit, in.colorTexture, impl_->linear);

    if (blur) {
        bindTexture(kDepthUnit, in.depthTexture, impl_->nearest);
        impl_->resizeBlur((in.width + 1) / 2, (in.height + 1) / 2);
        glBindFramebuffer(GL_FRAMEBUFFER, impl_->blurFbo);
        glViewport(0, 0, impl_->blurWidth, impl_->blurHeight);
        GlProgram& p = impl_->blurPass();
        p.use();
        Impl::setFocus(p, in, *blur);
        p.set("texel", texel);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        bindTexture(kBlurUnit, impl_->blurTexture, impl_->linear);
    }
    if (outline) bindTexture(kMaskUnit, in.outlineMask, impl_->linear);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, in.width, in.height);
    GlProgram& p = impl_->finalProgram(filterKind, blur != nullptr, outline);
    p.use();
    if (blur) Impl::setFocus(p, in, *blur);
    if (filter) {
        p.set("tint", Vec3{filter->tint.r, filter->tint.g, filter->tint.b});
        p.set("strength", clamp01(filter->strength));
    }
    if (outline) {
        // At least a pixel wide, so small windows still show it.
        const float width = std::max(in.outlineWidth * static_cast<float>(in.height) / kReferenceLines, 1.0f);
        p.set("outlineStep", Vec2{texel.x * width, texel.y * width});
        p.set("outlineColor", in.outlineColor);
    }
    glDrawArrays(GL_TRIANGLES, 0, 3);

    for (int unit : {kBlurUnit, kMaskUnit, kDepthUnit, kColorUnit}) bindTexture(unit, 0, 0);
    glUseProgram(0);
    glBindVertexArray(0);
}

}  // namespace orrin
