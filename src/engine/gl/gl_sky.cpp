/*
 * Fills the background by drawing a screen-wide grid at the far plane, then adds the sun disc as a
 * blended quad. The constructor builds three programs from shared shader text plus one static
 * grid; draw takes the picture program when the material's texture yields a GL texture and the
 * gradient program otherwise. Both passes derive view rays from the same SkyFrame axes, so the
 * halo and the disc agree on where the sun is. Depth writes are off while draw runs and on again
 * when it returns.
 */
#include "engine/gl/gl_sky.h"

#include <epoxy/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gl/gl_buffers.h"
#include "engine/gl/gl_texture_cache.h"
#include "platform/render.h"

namespace orrin {

namespace {

// The sky is a grid over the screen at the far plane with its colour worked out per
// vertex: a full-screen pass on a software rasteriser pays for every instruction a
// million times, while the gradient, the fog band and the sun's halo change slowly
// enough to interpolate. Only the small sun disc is shaded per pixel, on its own quad.
constexpr int kColumns = 16, kRows = 24;

// Prepended to each shader stage, so grid and sun use the same ray and fog formulas. In fogHides a
// density of 0.005 gives a fog band up to dir.y = 0.2: at 0.1 half the sky is hidden, at 0 or
// below all of it. The clamp keeps the band between 0.06 and 0.5 high.
const char* kShared = R"(
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uFogDensity;
uniform vec3 uFogColor;
const float kPi = 3.14159265;
vec3 rayAt(vec2 p) { return normalize(uForward + p.x * uRight + p.y * uUp); }
// How much of the sky the fog hides: denser fog reaches higher; below the horizon, all.
float fogHides(vec3 dir) {
    if (uFogDensity <= 0.0) return 0.0;
    return 1.0 - smoothstep(0.0, clamp(uFogDensity * 40.0, 0.06, 0.5), dir.y);
}
)";

// Setting z equal to w puts each vertex at depth 1, which passes a less-or-equal test just where
// the depth buffer still holds its far value. The square root makes the gradient change fastest
// near the horizon: dir.y = 0.25 is already halfway to uTop. In the picture variant u is first
// wrapped to half a turn either side of the heading and the heading is then added back, so it may
// leave 0..1 and needs a texture that repeats in u.
const char* kGridVertex = R"(
layout(location = 0) in vec2 aScreen;
out vec3 vColor;
out float vFog;
out vec2 vUv;
void main() {
    vec3 dir = rayAt(aScreen);
    vec3 sky = mix(uHorizon, dir.y >= 0.0 ? uTop : uBottom, sqrt(abs(dir.y)));
    float s = max(dot(dir, uToSun), 0.0);
    vec3 halo = uSunColor * pow(s, 12.0) * 0.25;
    vFog = fogHides(dir);
#ifdef PICTURE
    // Round the sky from the view's own heading, so u does not jump inside the view.
    float heading = atan(uForward.x, uForward.z);
    float u = atan(dir.x, dir.z) - heading;
    u = u - 2.0 * kPi * floor((u + kPi) / (2.0 * kPi));
    vUv = vec2((u + heading) / (2.0 * kPi) + 0.5, acos(clamp(dir.y, -1.0, 1.0)) / kPi);
    vColor = halo;
#else
    vUv = vec2(0.0);
    vColor = mix(sky, uFogColor, vFog) + halo;
#endif
    gl_Position = vec4(aScreen, 1.0, 1.0);
}
)";

// The gradient variant gets fog and halo already mixed into vColor. The picture variant mixes fog
// per pixel, since the picture's colour is known only here, and vColor then carries just the halo.
const char* kGridFragment = R"(
in vec3 vColor;
in float vFog;
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
#ifdef PICTURE
    vec3 sky = mix(textureLod(uPicture, vUv, 0.0).rgb, uFogColor, vFog) + vColor;
#else
    vec3 sky = vColor;
#endif
    fragColor = vec4(sky, 0.0);  // the sky is cold
}
)";

// A quad round the sun's place on screen, added over the sky.
const char* kSunVertex = R"(
uniform vec2 uCentre;
uniform vec2 uHalfSize;
out vec2 vScreen;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 || gl_VertexID == 3 ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : -1.0);
    vScreen = uCentre + corner * uHalfSize;
    gl_Position = vec4(vScreen, 1.0, 1.0);
}
)";

// Fog is taken at the sun's own direction, not the pixel's, so the whole disc dims evenly. With
// fog on, a sun at or below the horizon adds nothing.
const char* kSunFragment = R"(
in vec2 vScreen;
out vec4 fragColor;
void main() {
    float s = max(dot(rayAt(vScreen), uToSun), 0.0);
    fragColor = vec4(uSunColor * pow(s, 600.0) * 2.0 * (1.0 - fogHides(uToSun)), 0.0);
}
)";

// The #version line has to come first, and PICTURE must be defined before the body that tests it.
std::string source(const char* body, bool picture) {
    return std::string("#version 330 core\n") + (picture ? "#define PICTURE\n" : "") + kShared + body;
}

Vec3 rgb(const Material& m, const char* name, Vec3 fallback) {
    auto it = m.colors.find(name);
    return it == m.colors.end() ? fallback : Vec3{it->second.r, it->second.g, it->second.b};
}

}  // namespace

GlSky::GlSky()
    : gradient_(source(kGridVertex, false).c_str(), source(kGridFragment, false).c_str(), "sky"),
      picture_(source(kGridVertex, true).c_str(), source(kGridFragment, true).c_str(), "sky picture"),
      sun_(source(kSunVertex, false).c_str(), source(kSunFragment, false).c_str(), "sun") {
    std::vector<float> points;
    // The fence-post grid has 17 x 25 = 425 points, well within 16-bit indices.
    for (int j = 0; j <= kRows; ++j)
        for (int i = 0; i <= kColumns; ++i)
            points.insert(points.end(), {-1.0f + 2.0f * i / kColumns, -1.0f + 2.0f * j / kRows});
    std::vector<unsigned short> idx;
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            // a and b are neighbours in a row, c and d the points above them. The first cell has a
            // = 0, b = 1, c = 17, d = 18, giving triangles 0, 1, 17 and 1, 18, 17, both
            // counterclockwise on screen.
            const unsigned short a = static_cast<unsigned short>(j * (kColumns + 1) + i), b = a + 1,
                                 c = static_cast<unsigned short>(a + kColumns + 1), d = c + 1;
            idx.insert(idx.end(), {a, b, c, b, d, c});
        }
    indexCount_ = static_cast<int>(idx.size());
    glGenVertexArrays(2, vao_);
    glGenBuffers(2, buffers_);
    glBindVertexArray(vao_[0]);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(float)), points.data(),
                 GL_STATIC_DRAW);
    // The vertex array records the index buffer binding, so draw needs to bind only vao_[0].
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    setVertexAttributes(0, {{0, 2, GL_FLOAT, 0}});
    glBindVertexArray(0);
    picture_.use();
    // Sampler units are kept by the program, so setting this once suffices; it matches the unit
    // draw binds to.
    picture_.set("uPicture", 0);
}

GlSky::~GlSky() {
    glDeleteVertexArrays(2, vao_);
    glDeleteBuffers(2, buffers_);
}

// The three programs take the same values, although the sun shader reads no gradient colours.
// Colours the material lacks fall back to the defaults given here.
void GlSky::setUniforms(GlProgram& p, const Material& sky, const SkyFrame& f) {
    p.use();
    p.set("uForward", f.forward);
    p.set("uRight", f.right);
    p.set("uUp", f.up);
    p.set("uTop", rgb(sky, "_TopColor", {0.26f, 0.46f, 0.78f}));
    p.set("uHorizon", rgb(sky, "_HorizonColor", {0.72f, 0.80f, 0.88f}));
    p.set("uBottom", rgb(sky, "_BottomColor", {0.36f, 0.34f, 0.31f}));
    p.set("uToSun", f.toSun);
    p.set("uSunColor", f.sunColor);
    p.set("uFogDensity", f.fogDensity);
    p.set("uFogColor", f.fogColor);
}

int GlSky::draw(const Material& sky, const SkyFrame& f, GlTextureCache& textures) {
    // Passing false clamps v, so the picture's top and bottom rows do not bleed into each other at
    // the poles, while u still wraps. A result of 0 selects the gradient.
    const unsigned picture = textures.get(sky.texture("_Cube"), false);
    GlProgram& program = picture ? picture_ : gradient_;
    setUniforms(program, sky, f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_[0]);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
    int draws = 1;
    // The sun disc, where the sun is ahead: its place on screen from the view axes.
    const float ahead = Vec3::dot(f.toSun, f.forward.normalized());
    // ahead is the cosine of the angle between view and sun; 0.05 is about 87 degrees. Nearer to
    // sideways the divisions below would grow without bound, and behind the eye they would mirror
    // the sun.
    if (f.sunColor.sqrLength() > 0 && ahead > 0.05f) {
        const float along = Vec3::dot(f.toSun, f.forward);
        // Solves forward + x * right + y * up for the ray that points at the sun, given
        // perpendicular axes and a forward of length one. With right 0.5 long and the sun 20
        // degrees to the right, x = 0.171 / 0.25 / 0.940 = 0.73.
        const Vec2 centre{Vec3::dot(f.toSun, f.right) / f.right.sqrLength() / along,
                          Vec3::dot(f.toSun, f.up) / f.up.sqrLength() / along};
        // The disc fades out within about 3 degrees; the quad covers 4 either side.
        const float reach = std::tan(4.0f * mathf::kDeg2Rad) / ahead;
        const Vec2 half{reach / f.right.length(), reach / f.up.length()};
        // Skips the quad when it lies wholly off screen; a centre at 1.05 with a half size of 0.1
        // still reaches in and is drawn.
        if (std::fabs(centre.x) < 1 + half.x && std::fabs(centre.y) < 1 + half.y) {
            setUniforms(sun_, sky, f);
            sun_.set("uCentre", centre);
            sun_.set("uHalfSize", half);
            glEnable(GL_BLEND);
            // Adds colour but keeps the target's alpha, which carries heat.
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            glBindVertexArray(vao_[1]);
            // The vertex shader makes the four corners from gl_VertexID, so the bound vertex array
            // has no attributes.
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            glDisable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ZERO);
            ++draws;
        }
    }
    glBindVertexArray(0);
    // Later depth clears and draws would have no effect with the mask left off.
    glDepthMask(GL_TRUE);
    return draws;
}

}  // namespace orrin
