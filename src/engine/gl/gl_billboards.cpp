/*
 * Turns particles and trail points into quads and strips that face the eye, and draws them blended
 * with one shader program. begin stores the view and sets the shared state, the draw calls rebuild
 * vertices_ and stream it to the vertex buffer, and end puts the state back. Draws are valid only
 * between those two calls, because they use the program and vertex array begin has bound and read
 * the eye and axes from view_. Each draw sets its own shape, fog density and blend factors, so
 * effects of different looks can follow one another.
 */
#include "engine/gl/gl_billboards.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/gl/gl_buffers.h"

namespace orrin {

namespace {

// Fog is worked out per vertex as the share of the effect's own colour that is left: a density of
// 0.01 at 100 units gives exp(-1), about 0.37.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform float uFogDensity;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFog = uFogDensity > 0.0 ? exp(-uFogDensity * distance(aPosition, uEye)) : 1.0;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Shapes: 0 soft dot, 1 streak or ribbon (soft across v), 2 additive glow.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform int uShape;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float a;
    if (uShape == 1) a = 1.0 - abs(p.y);
    else if (uShape == 2) a = exp(-3.5 * dot(p, p)) * (1.0 - smoothstep(0.8, 1.0, length(p)));
    else a = 1.0 - smoothstep(0.4, 1.0, length(p));
    a *= vColor.a;
    if (a <= 0.004) discard;
    vec3 rgb = uShape == 2 ? vColor.rgb * vFog : mix(uFogColor, vColor.rgb, vFog);
    fragColor = vec4(rgb, a);
}
)";

// Without the clamp a bright colour would wrap: 1.2 * 255 is 306, which a byte holds as 50.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(mathf::clamp01(v) * 255.0f)); }

}  // namespace

GlBillboards::GlBillboards() : program_(kVertex, kFragment, "billboards") {
    shape_ = program_.location("uShape");
    fogDensity_ = program_.location("uFogDensity");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the attribute layout and the index buffer, so begin needs to bind
    // only vao_. The GL_ARRAY_BUFFER binding is not part of it, which is why upload binds vbo_
    // again.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    setVertexAttributes(sizeof(Vertex), {{0, 3, GL_FLOAT, offsetof(Vertex, position)},
                                         {1, 2, GL_FLOAT, offsetof(Vertex, uv)},
                                         {2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)}});
    glBindVertexArray(0);
}

GlBillboards::~GlBillboards() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

void GlBillboards::begin(const BillboardView& view) {
    view_ = view;
    program_.use();
    program_.set("uViewProj", view.viewProj);
    program_.set("uEye", view.eye);
    program_.set("uFogColor", view.fogColor);
    glBindVertexArray(vao_);
    glEnable(GL_BLEND);
    // Effects are still tested against the depth buffer but leave it alone, so overlapping ones do
    // not cut each other out.
    glDepthMask(GL_FALSE);
}

void GlBillboards::end() {
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    // Depth writes must be back on before the next depth clear, since glClear obeys this mask.
    glDepthMask(GL_TRUE);
}

// Needs vao_ bound, because the index buffer is reached through it. The pattern is the same for
// each quad, so the buffer is refilled only when it has to grow, at least doubling: with room for
// 100, a request for 150 makes 200. Quad 1 gets the indices 4, 5, 6, 6, 5, 7.
void GlBillboards::ensureQuadIndices(std::size_t quads) {
    if (quads <= quadCapacity_) return;
    quadCapacity_ = std::max<std::size_t>(quads, 2 * quadCapacity_);
    std::vector<std::uint32_t> idx;
    idx.reserve(quadCapacity_ * 6);
    for (std::uint32_t q = 0; q < quadCapacity_; ++q)
        idx.insert(idx.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 2, 4 * q + 1, 4 * q + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
}

void GlBillboards::upload() {
    // Fresh storage each time, so the driver need not wait for the last draw from it.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
}

int GlBillboards::drawParticles(const ParticleSystem& ps, const std::vector<Particle>& particles) {
    if (particles.empty()) return 0;
    vertices_.clear();
    const float half = ps.size * 0.5f;
    for (const Particle& p : particles) {
        // Fade in over the first tenth of a life and out over the last third.
        const float fade = std::min(p.age * 10.0f, 1.0f) * std::min((1.0f - p.age) * 3.0f, 1.0f);
        // Only alpha carries the fade: age 0.05 gives 0.5, and age 0.9 gives 0.3.
        const std::uint8_t c[4] = {byte(ps.color.r), byte(ps.color.g), byte(ps.color.b), byte(ps.color.a * fade)};
        Vec3 a, b;  // half extents across and along
        Vec3 centre = p.position;
        if (ps.look == ParticleSystem::Look::Streaks && p.velocity.sqrLength() > 1e-8f) {
            // A streak is the path of the last few hundredths of a second.
            const Vec3 dir = p.velocity.normalized();
            const float length = std::max(p.velocity.length() * 0.04f, ps.size * 2.0f);
            // Moves the centre back so that the leading end sits at the particle. At speed 10 with
            // size 0.05 the streak is 0.4 long and its centre lies 0.2 behind.
            centre -= dir * (length * 0.5f);
            // Perpendicular to both the motion and the line to the eye, so the quad turns about
            // its own axis to show its full width.
            const Vec3 side = Vec3::cross(dir, view_.eye - centre).normalized();
            a = side * half;
            b = dir * (length * 0.5f);
        } else {
            const float s = ps.look == ParticleSystem::Look::Glow ? half * 2.0f : half;
            a = view_.right * s;
            b = view_.up * s;
        }
        auto push = [&](Vec3 q, float u, float v) {
            vertices_.push_back({{q.x, q.y, q.z}, {u, v}, {c[0], c[1], c[2], c[3]}});
        };
        // u runs along, v across (the streak shape softens across only).
        push(centre - a - b, 0, 0);
        push(centre - a + b, 1, 0);
        push(centre + a - b, 0, 1);
        push(centre + a + b, 1, 1);
    }
    const int shape = ps.look == ParticleSystem::Look::Streaks ? 1 : ps.look == ParticleSystem::Look::Glow ? 2 : 0;
    glUniform1i(shape_, shape);
    // A glow adds light and is not fogged towards the fog colour (it dims instead).
    glUniform1f(fogDensity_, view_.fogDensity);
    // In both modes the alpha factors are zero for the source and one for the target, so the alpha
    // already stored survives.
    if (shape == 2) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    upload();
    ensureQuadIndices(particles.size());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particles.size() * 6), GL_UNSIGNED_INT, nullptr);
    return static_cast<int>(particles.size() * 2);
}

// Builds a strip with two vertices per point, so n points give 2n - 2 triangles: 3 points make 6
// vertices and 4 triangles. No index buffer is involved.
int GlBillboards::drawTrail(const std::vector<Vec3>& points, float width, Color color) {
    if (points.size() < 2) return 0;
    vertices_.clear();
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The direction runs from the previous point to the next, which bends the ribbon smoothly
        // at corners; the two ends use their single neighbour.
        const Vec3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        Vec3 side = Vec3::cross(along, view_.eye - points[i]).normalized() * (width * 0.5f);
        // Counted by point, not by length: the second of 5 points gets 0.25 however far apart they
        // are.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);  // 0 tail .. 1 head
        const std::uint8_t c[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a * t)};
        const Vec3 l = points[i] - side, r = points[i] + side;
        vertices_.push_back({{l.x, l.y, l.z}, {t, 0}, {c[0], c[1], c[2], c[3]}});
        vertices_.push_back({{r.x, r.y, r.z}, {t, 1}, {c[0], c[1], c[2], c[3]}});
    }
    glUniform1i(shape_, 1);
    glUniform1f(fogDensity_, view_.fogDensity);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    upload();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertices_.size()));
    return static_cast<int>(vertices_.size() - 2);
}

}  // namespace orrin
