#include "engine/gl/gl_post_effects.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/gl/gl_program.h"
#include "platform/render.h"

// Passes, chosen for a software rasteriser, where a copy is nearly free, a texture read
// per pixel is the main cost (bilinear about four times a nearest one) and only
// `discard` skips work (both sides of an `if` run):
//   picture  a blit; or a blit and a multiply blend (tint alone); or one full-size
//            pass (thermal, or anything with blur) that filters and mixes in the blur.
//   blur     at a quarter size (an eighth at low quality): a box-filtered, colour-filtered copy with the blur
//            amount in alpha, then a small disc gather of that copy; the full-size
//            pass mixes it in by the blur amount of each pixel, so focused edges stay.
//   outline  a 1/16-size map of where the mask's edge is near (built through a 1/4
//            one), then the ring blended over the picture in its near cells only.

namespace orrin {

namespace {

constexpr float kReferenceLines = 720;
constexpr float kMaxBlurPixels = 8;  // at 720 lines
constexpr float kFullMixPixels = 3;  // blur radius from which the final pass takes only the blurred picture
constexpr int kMaskBlock = 4;        // pixels per side of a block of the mask
constexpr int kNearCell = 16;        // pixels per side of a cell of the near-mask map

// Texture units.
constexpr int kUnit0 = 0, kUnit1 = 1, kPaletteUnit = 2, kDepthUnit = 3;

constexpr const char* kVertexSource = kFullTargetVertexSource;

// The colour filter, FILTER 0 none, 1 tint, 2 thermal. The thermal palette is a
// lookup row: one nearest read costs far less here than working out the ramp.
constexpr const char* kFilterSource = R"(
uniform vec3 tint;
uniform float strength;
uniform sampler2D paletteTex;
// The cold world keeps its shading in the dark third of the palette; warm things sit
// at its bright end, and partly warm edges pass through magenta and red.
vec3 thermal(vec3 rgb, float heat) {
    float light = dot(rgb, vec3(0.299, 0.587, 0.114));
    return texture(paletteTex, vec2(mix(0.02 + 0.30 * light, 0.84 + 0.16 * light, heat), 0.5)).rgb;
}
vec3 filtered(vec4 c) {
#if FILTER == 1
    return mix(c.rgb, c.rgb * tint, strength);
#elif FILTER == 2
    return mix(c.rgb, thermal(c.rgb, c.a), strength);
#else
    return c.rgb;
#endif
}
)";

// A heat-camera palette: black, deep blue, violet, magenta, red, orange, yellow, white.
struct PaletteStop {
    float at;
    Vec3 color;
};
constexpr PaletteStop kThermalPalette[] = {
    {0.00f, {0.00f, 0.00f, 0.02f}}, {0.12f, {0.04f, 0.03f, 0.20f}}, {0.25f, {0.14f, 0.05f, 0.36f}},
    {0.38f, {0.36f, 0.06f, 0.46f}}, {0.52f, {0.68f, 0.08f, 0.38f}}, {0.66f, {0.92f, 0.28f, 0.10f}},
    {0.80f, {1.00f, 0.56f, 0.02f}}, {0.92f, {1.00f, 0.84f, 0.22f}}, {1.00f, {1.00f, 0.98f, 0.86f}},
};
constexpr int kPaletteSize = 1024;

std::vector<std::uint8_t> thermalPaletteRow() {
    std::vector<std::uint8_t> row;
    row.reserve(kPaletteSize * 4);
    std::size_t stop = 1;
    for (int i = 0; i < kPaletteSize; ++i) {
        const float t = (i + 0.5f) / kPaletteSize;
        while (stop + 1 < std::size(kThermalPalette) && t > kThermalPalette[stop].at) ++stop;
        const PaletteStop& a = kThermalPalette[stop - 1];
        const PaletteStop& b = kThermalPalette[stop];
        const float f = std::clamp((t - a.at) / (b.at - a.at), 0.0f, 1.0f);
        for (float c : {a.color.x + (b.color.x - a.color.x) * f, a.color.y + (b.color.y - a.color.y) * f,
                        a.color.z + (b.color.z - a.color.z) * f, 1.0f})
            row.push_back(static_cast<std::uint8_t>(std::lround(c * 255)));
    }
    return row;
}

// Blur amount 0..1 at a pixel: rises as |z - focal band| / z (as a thin lens's blur
// does), full at twice the band's far edge and at two thirds of its near edge.
constexpr const char* kFocusSource = R"(
uniform sampler2D depthTex;  // nearest
uniform vec2 clipRange;      // near, far
uniform vec3 focus;          // focal distance, focal size, blur 0..1
float blurAmount(vec2 at) {
    float d = texture(depthTex, at).r;
    float z = clipRange.x * clipRange.y / (clipRange.y - d * (clipRange.y - clipRange.x));
    float outside = max(abs(z - focus.x) - focus.y, 0.0);
    return clamp(2.0 * outside / z, 0.0, 1.0) * focus.z;
}
)";

// Reduced size: four bilinear reads average the block of pixels under a texel; alpha
// holds the blur amount.
constexpr const char* kPrepareSource = R"(
in vec2 uv;
out vec4 fragColor;
uniform sampler2D colorTex;  // bilinear
uniform vec2 quarterBlock;   // a quarter of a block, in uv
void main() {
    vec4 c = 0.25 * (texture(colorTex, uv + quarterBlock * vec2(-1, -1)) + texture(colorTex, uv + quarterBlock * vec2(1, -1)) +
                     texture(colorTex, uv + quarterBlock * vec2(-1, 1)) + texture(colorTex, uv + quarterBlock * vec2(1, 1)));
    fragColor = vec4(filtered(c), blurAmount(uv));
}
)";

// Disc gather on the prepared copy. A tap only counts when its own blur reaches the
// centre, so sharp things do not bleed into the blurred ones around them.
constexpr const char* kBlurSource = R"(
in vec2 uv;
out vec4 fragColor;
uniform sampler2D preparedTex;  // nearest
uniform vec2 texel;
uniform float maxRadius;        // in texels of this size
const int kTaps = 12;
void main() {
    vec4 centre = texture(preparedTex, uv);
    float radius = centre.a * maxRadius;
    vec3 sum = centre.rgb;
    float weights = 1.0;
    for (int i = 0; i < kTaps; ++i) {
        float angle = 2.39996323 * float(i);  // golden angle: an even spiral
        vec2 offset = vec2(cos(angle), sin(angle)) * sqrt((float(i) + 0.5) / float(kTaps)) * radius;
        vec4 tap = texture(preparedTex, uv + offset * texel);
        float w = clamp(tap.a * maxRadius - length(offset) + 1.0, 0.0, 1.0);
        sum += tap.rgb * w;
        weights += w;
    }
    fragColor = vec4(sum / weights, 1.0);
}
)";

// Full size: the filtered picture with the blurred one mixed in by the blur amount
// here (all of it from `fullMixAmount` on); heat stays in alpha.
constexpr const char* kPictureSource = R"(
in vec2 uv;
out vec4 fragColor;
uniform sampler2D colorTex;  // nearest
uniform sampler2D blurTex;   // bilinear
uniform float fullMixAmount;
void main() {
    vec4 c = texture(colorTex, uv);
    vec3 rgb = filtered(c);
#ifdef BLUR
    rgb = mix(rgb, texture(blurTex, uv).rgb, min(blurAmount(uv) / fullMixAmount, 1.0));
#endif
    fragColor = vec4(rgb, c.a);
}
)";

// Tint alone, blended as a multiply over a copy of the picture.
constexpr const char* kConstantSource = R"(
out vec4 fragColor;
uniform vec4 color;
void main() { fragColor = color; }
)";

// Quarter size: whether any (r) and whether all (g) of each 4 x 4 block of mask pixels
// are in the mask. Each bilinear read at a pixel corner covers four pixels.
constexpr const char* kMaskBlocksSource = R"(
out vec4 fragColor;
uniform sampler2D maskTex;  // bilinear
uniform vec2 maskTexel;
void main() {
    vec2 origin = floor(gl_FragCoord.xy) * 4.0;
    vec4 m = vec4(texture(maskTex, (origin + vec2(1, 1)) * maskTexel).r,
                  texture(maskTex, (origin + vec2(3, 1)) * maskTexel).r,
                  texture(maskTex, (origin + vec2(1, 3)) * maskTexel).r,
                  texture(maskTex, (origin + vec2(3, 3)) * maskTexel).r);
    fragColor = vec4(max(max(m.x, m.y), max(m.z, m.w)) > 0.0 ? 1.0 : 0.0,
                     min(min(m.x, m.y), min(m.z, m.w)) >= 1.0 ? 1.0 : 0.0, 0.0, 0.0);
}
)";

// One per cell of 4 x 4 blocks: 1 when the mask's edge may lie in the cell or within
// `margin` blocks of it (some pixel there is in the mask and some is not).
constexpr const char* kNearMaskSource = R"(
out vec4 fragColor;
uniform sampler2D blockTex;
uniform int margin;
void main() {
    ivec2 origin = ivec2(gl_FragCoord.xy) * 4 - margin;
    ivec2 last = textureSize(blockTex, 0) - 1;
    int reads = 4 + 2 * margin;
    float someIn = 0.0, allIn = 1.0;
    for (int j = 0; j < reads; ++j)
        for (int i = 0; i < reads; ++i) {
            vec2 b = texelFetch(blockTex, clamp(origin + ivec2(i, j), ivec2(0), last), 0).rg;
            someIn = max(someIn, b.r);
            allIn = min(allIn, b.g);
        }
    fragColor = vec4(someIn > 0.0 && allIn < 1.0 ? 1.0 : 0.0);
}
)";

// One quad per cell of the near-mask map, collapsed to nothing where the map says the
// mask is not near, so the ring's reads only run around the mask.
constexpr const char* kCellVertexSource = R"(#version 330 core
uniform sampler2D nearTex;
uniform ivec2 cells;
uniform vec2 cellInClip;  // a cell's size in clip units
const vec2 kCorners[6] = vec2[](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(0, 1), vec2(1, 0), vec2(1, 1));
void main() {
    int index = gl_VertexID / 6;
    ivec2 cell = ivec2(index % cells.x, index / cells.x);
    vec2 corner = texelFetch(nearTex, cell, 0).r > 0.0 ? kCorners[gl_VertexID % 6] : vec2(0.0);
    gl_Position = vec4((vec2(cell) + corner) * cellInClip - 1.0, 0.0, 1.0);
}
)";

// The ring outside the mask: mask reads on two rings (full and half width) so thin
// parts are not skipped; the far edge is smoothed by the bilinear reads.
constexpr const char* kOutlineSource = R"(
out vec4 fragColor;
uniform sampler2D maskTex;  // bilinear
uniform vec2 maskTexel;
uniform float width;        // pixels
uniform vec4 outlineColor;
const vec2 kDirs[8] = vec2[](vec2(1, 0), vec2(-1, 0), vec2(0, 1), vec2(0, -1),
    vec2(0.7071, 0.7071), vec2(-0.7071, 0.7071), vec2(0.7071, -0.7071), vec2(-0.7071, -0.7071));
void main() {
    vec2 at = gl_FragCoord.xy * maskTexel;
    vec2 step = width * maskTexel;
    float nearby = 0.0;
    for (int i = 0; i < 8; ++i) {
        nearby = max(nearby, texture(maskTex, at + kDirs[i] * step).r);
        nearby = max(nearby, texture(maskTex, at + kDirs[i] * step * 0.5).r);
    }
    float ring = smoothstep(0.05, 0.5, nearby) * (1.0 - texture(maskTex, at).r) * outlineColor.a;
    if (ring <= 0.0) discard;
    fragColor = vec4(outlineColor.rgb, ring);
}
)";

enum Filter { kNoFilter = 0, kTint = 1, kThermal = 2 };

std::string fragment(const char* body, int filter = kNoFilter, bool blur = false) {
    std::string s = "#version 330 core\n#define FILTER " + std::to_string(filter) + "\n";
    if (blur) s += std::string("#define BLUR\n") + kFocusSource;
    return s + kFilterSource + body;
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

void bindTexture(int unit, GLuint texture, GLuint sampler) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(unit, sampler);
}

void drawInto(GLuint framebuffer, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Blur radius at blur 1, in output pixels.
float maxBlurPixels(const PostInput& in) { return kMaxBlurPixels * static_cast<float>(in.height) / kReferenceLines; }

// A texture with a framebuffer to draw into it, (re)made when its size changes.
struct RenderTexture {
    GLuint fbo = 0, texture = 0;
    int width = 0, height = 0;

    void ensure(int w, int h, GLenum internal, GLenum format) {
        if (fbo && w == width && h == height) return;
        release();
        width = w;
        height = h;
        glActiveTexture(GL_TEXTURE0);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), w, h, 0, format, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    }
    void draw() const { drawInto(fbo, width, height); }
    void release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (texture) glDeleteTextures(1, &texture);
        fbo = texture = 0;
    }
};

// A program built on first use, with its samplers given their units.
struct LazyProgram {
    std::optional<GlProgram> program;

    GlProgram& get(const std::string& fragmentSource, const char* name, const char* sampler0 = nullptr,
                   const char* sampler1 = nullptr, const char* vertexSource = kVertexSource) {
        if (!program) {
            program.emplace(vertexSource, fragmentSource.c_str(), name);
            program->use();
            if (sampler0) program->set(sampler0, kUnit0);
            if (sampler1) program->set(sampler1, kUnit1);
            program->set("paletteTex", kPaletteUnit);
            program->set("depthTex", kDepthUnit);
        }
        program->use();
        return *program;
    }
};

void setFilter(GlProgram& p, const ColorFilter* filter) {
    if (!filter) return;
    p.set("tint", Vec3{filter->tint.r, filter->tint.g, filter->tint.b});
    p.set("strength", clamp01(filter->strength));
}

}  // namespace

struct GlPostEffects::Impl {
    GLuint vao = 0;
    // Samplers override the renderer's texture settings (which may ask for mipmaps
    // they do not have) without changing them.
    GLuint linear = 0, nearest = 0;
    GLuint readFbo = 0;  // the input picture as a blit source
    GLuint palette = 0;  // the thermal palette, one row
    RenderTexture prepared, blurred, maskBlocks, nearMask;
    LazyProgram constant, blur, blockPass, nearPass, outline;
    std::array<LazyProgram, 3> prepare;  // by filter
    std::array<LazyProgram, 6> picture;  // by filter and blur

    void drawPicture(const PostInput& in, unsigned framebuffer, const ColorFilter* filter, int kind,
                     const BlurFocus* blur);
    static void setFocus(GlProgram& p, const PostInput& in, const BlurFocus& focus);
    void drawBlur(const PostInput& in, const ColorFilter* filter, int kind, const BlurFocus& focus);
    void drawOutline(const PostInput& in, unsigned framebuffer);
    void copy(const PostInput& in, unsigned framebuffer);
};

void GlPostEffects::Impl::copy(const PostInput& in, unsigned framebuffer) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, in.colorTexture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, in.width, in.height, 0, 0, in.width, in.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Let go of the renderer's texture so deleting it frees it.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
}

void GlPostEffects::Impl::setFocus(GlProgram& p, const PostInput& in, const BlurFocus& focus) {
    p.set("clipRange", Vec2{in.nearClip, in.farClip});
    p.set("focus", Vec3{focus.focalDistance, std::max(focus.focalSize, 0.0f), clamp01(focus.blur)});
}

void GlPostEffects::Impl::drawBlur(const PostInput& in, const ColorFilter* filter, int kind, const BlurFocus& focus) {
    const int scale = std::max(in.blurScale, 2);
    const int w = (in.width + scale - 1) / scale, h = (in.height + scale - 1) / scale;
    prepared.ensure(w, h, GL_RGBA8, GL_RGBA);
    blurred.ensure(w, h, GL_RGBA8, GL_RGBA);

    bindTexture(kUnit0, in.colorTexture, linear);
    GlProgram& prep = prepare[kind].get(fragment(kPrepareSource, kind, true), "post blur prepare", "colorTex");
    setFilter(prep, filter);
    setFocus(prep, in, focus);
    prep.set("quarterBlock", Vec2{0.25f * scale / in.width, 0.25f * scale / in.height});
    prepared.draw();

    bindTexture(kUnit0, prepared.texture, nearest);
    GlProgram& gather = blur.get(fragment(kBlurSource), "post blur", "preparedTex");
    gather.set("texel", Vec2{1.0f / w, 1.0f / h});
    gather.set("maxRadius", maxBlurPixels(in) / static_cast<float>(scale));
    blurred.draw();
}

void GlPostEffects::Impl::drawPicture(const PostInput& in, unsigned framebuffer, const ColorFilter* filter, int kind,
                                      const BlurFocus* blur) {
    if (kind != kThermal && !blur) {
        copy(in, framebuffer);
        if (!filter) return;
        // (1 - s) + s * tint times the picture; the heat in alpha stays.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);
        GlProgram& p = constant.get(fragment(kConstantSource), "post tint");
        const float s = clamp01(filter->strength);
        p.set("color", Color{1 - s + s * filter->tint.r, 1 - s + s * filter->tint.g, 1 - s + s * filter->tint.b, 1});
        drawInto(framebuffer, in.width, in.height);
        glDisable(GL_BLEND);
        return;
    }
    bindTexture(kUnit0, in.colorTexture, nearest);
    if (blur) bindTexture(kUnit1, blurred.texture, linear);
    GlProgram& p = picture[kind * 2 + (blur ? 1 : 0)].get(fragment(kPictureSource, kind, blur), "post picture",
                                                          "colorTex", "blurTex");
    setFilter(p, filter);
    if (blur) {
        setFocus(p, in, *blur);
        p.set("fullMixAmount", std::min(kFullMixPixels / maxBlurPixels(in), 1.0f));
    }
    drawInto(framebuffer, in.width, in.height);
}

void GlPostEffects::Impl::drawOutline(const PostInput& in, unsigned framebuffer) {
    // At least a pixel wide, so small windows still show it.
    const float width = std::max(in.outlineWidth * static_cast<float>(in.height) / kReferenceLines, 1.0f);
    const Vec2 maskTexel{1.0f / in.width, 1.0f / in.height};
    const auto cells = [&](int pixels, int cell) { return (pixels + cell - 1) / cell; };
    maskBlocks.ensure(cells(in.width, kMaskBlock), cells(in.height, kMaskBlock), GL_RG8, GL_RG);
    nearMask.ensure(cells(in.width, kNearCell), cells(in.height, kNearCell), GL_R8, GL_RED);
    bindTexture(kUnit0, in.outlineMask, linear);
    blockPass.get(fragment(kMaskBlocksSource), "post outline blocks", "maskTex").set("maskTexel", maskTexel);
    maskBlocks.draw();

    bindTexture(kUnit0, maskBlocks.texture, nearest);
    GlProgram& near = nearPass.get(fragment(kNearMaskSource), "post outline near", "blockTex");
    near.set("margin", cells(static_cast<int>(std::ceil(width)) + 1, kMaskBlock));  // a pixel to spare
    nearMask.draw();

    bindTexture(kUnit0, in.outlineMask, linear);
    bindTexture(kUnit1, nearMask.texture, nearest);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    GlProgram& ring = outline.get(fragment(kOutlineSource), "post outline", "maskTex", "nearTex", kCellVertexSource);
    ring.set("maskTexel", maskTexel);
    ring.set("width", width);
    ring.set("outlineColor", in.outlineColor);
    glUniform2i(ring.location("cells"), nearMask.width, nearMask.height);
    ring.set("cellInClip", Vec2{2.0f * kNearCell / in.width, 2.0f * kNearCell / in.height});
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, in.width, in.height);
    glDrawArrays(GL_TRIANGLES, 0, 6 * nearMask.width * nearMask.height);
    glDisable(GL_BLEND);
}

GlPostEffects::GlPostEffects() : impl_(new Impl) {
    glGenVertexArrays(1, &impl_->vao);
    glGenFramebuffers(1, &impl_->readFbo);
    impl_->linear = makeSampler(GL_LINEAR);
    impl_->nearest = makeSampler(GL_NEAREST);
    const std::vector<std::uint8_t> row = thermalPaletteRow();
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &impl_->palette);
    glBindTexture(GL_TEXTURE_2D, impl_->palette);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPaletteSize, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

GlPostEffects::~GlPostEffects() {
    impl_->prepared.release();
    impl_->blurred.release();
    impl_->maskBlocks.release();
    impl_->nearMask.release();
    glDeleteFramebuffers(1, &impl_->readFbo);
    glDeleteTextures(1, &impl_->palette);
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
    const int kind = !filter ? kNoFilter : filter->mode == ColorFilter::Mode::Thermal ? kThermal : kTint;

    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(impl_->vao);
    if (kind == kThermal) bindTexture(kPaletteUnit, impl_->palette, impl_->nearest);
    if (blur) bindTexture(kDepthUnit, in.depthTexture, impl_->nearest);

    if (blur) impl_->drawBlur(in, filter, kind, *blur);
    impl_->drawPicture(in, framebuffer, filter, kind, blur);
    if (in.outlineMask) impl_->drawOutline(in, framebuffer);

    glBlendFunc(GL_ONE, GL_ZERO);
    for (int unit : {kDepthUnit, kPaletteUnit, kUnit1, kUnit0}) bindTexture(unit, 0, 0);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace orrin
