#include "engine/gl/gl_sky.h"

#include <epoxy/gl.h>

#include "engine/gl/gl_texture_cache.h"
#include "platform/render.h"

namespace orrin {

namespace {

const char* kVertex = R"(#version 330 core
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vRay;
void main() {
    // One triangle covering the screen, at the far plane; the ray is linear across it.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vRay = uForward + p.x * uRight + p.y * uUp;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform int uHasPicture;
uniform sampler2D uPicture;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uFogDensity;
uniform vec3 uFogColor;
out vec4 fragColor;
const float kPi = 3.14159265;
void main() {
    vec3 dir = normalize(vRay);
    vec3 sky;
    if (uHasPicture != 0) {
        vec2 uv = vec2(atan(dir.x, dir.z) / (2.0 * kPi) + 0.5, acos(clamp(dir.y, -1.0, 1.0)) / kPi);
        sky = textureLod(uPicture, uv, 0.0).rgb;
    } else if (dir.y >= 0.0) {
        sky = mix(uHorizon, uTop, pow(dir.y, 0.6));
    } else {
        sky = mix(uHorizon, uBottom, pow(-dir.y, 0.4));
    }
    float s = max(dot(dir, uToSun), 0.0);
    sky += uSunColor * (pow(s, 600.0) * 2.0 + pow(s, 12.0) * 0.25);
    if (uFogDensity > 0.0) {
        // Denser fog hides more of the sky above the horizon; below it is all fog.
        float band = clamp(uFogDensity * 40.0, 0.06, 0.5);
        sky = mix(sky, uFogColor, 1.0 - smoothstep(0.0, band, dir.y));
    }
    fragColor = vec4(sky, 0.0);  // the sky is cold
}
)";

Vec3 rgb(const Material& m, const char* name, Vec3 fallback) {
    auto it = m.colors.find(name);
    return it == m.colors.end() ? fallback : Vec3{it->second.r, it->second.g, it->second.b};
}

}  // namespace

GlSky::GlSky() : program_(kVertex, kFragment, "sky") {
    glGenVertexArrays(1, &vao_);
    program_.use();
    program_.set("uPicture", 0);
}

GlSky::~GlSky() { glDeleteVertexArrays(1, &vao_); }

void GlSky::draw(const Material& sky, const SkyFrame& f, GlTextureCache& textures) {
    program_.use();
    program_.set("uForward", f.forward);
    program_.set("uRight", f.right);
    program_.set("uUp", f.up);
    program_.set("uTop", rgb(sky, "_TopColor", {0.26f, 0.46f, 0.78f}));
    program_.set("uHorizon", rgb(sky, "_HorizonColor", {0.72f, 0.80f, 0.88f}));
    program_.set("uBottom", rgb(sky, "_BottomColor", {0.36f, 0.34f, 0.31f}));
    const unsigned picture = textures.get(sky.texture("_Cube"), false);
    program_.set("uHasPicture", picture ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    program_.set("uToSun", f.toSun);
    program_.set("uSunColor", f.sunColor);
    program_.set("uFogDensity", f.fogDensity);
    program_.set("uFogColor", f.fogColor);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace orrin
