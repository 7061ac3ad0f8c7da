/*
 * Builds the surface program in variants on demand and feeds them their uniforms. begin() only
 * stores the frame's values, raises a serial and binds the shadow map; use() selects a variant,
 * compiling it if needed, and uploads the stored values when that variant's serial is behind.
 * setMaterial() and setModel() write to the selected variant, so the order is begin(), use(), then
 * these two. Uniform values belong to a program, so after a switch of variant the material and
 * model have to be set again.
 */
#include "engine/gl/gl_lit_shader.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/gl/gl_flat_shader.h"

namespace orrin {

namespace {

// The ambient factor runs from 1.1 for a normal pointing straight up to 0.5 for one pointing
// straight down. Fog survival falls exponentially: density 0.01 at 100 units leaves exp(-1), about
// 0.37 of the surface's colour.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;
uniform float uUvTiling;  // above 0: uv from world x, z (terrain)
uniform vec3 uCameraPos;
uniform float uFogDensity;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vAmbient;  // the light at the vertex: cheaper than per pixel, and as smooth
out vec3 vDiffuse;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow;
out float vFog;  // how much of the surface's own colour survives the fog
void main() {
    vec4 world = worldPosition(uModel, aPosition);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vAmbient = uAmbient * (0.8 + 0.3 * vNormal.y);  // brighter from the sky than from the ground
    vDiffuse = uLightColor * max(dot(vNormal, uToLight), 0.0);
    vUv = uUvTiling > 0.0 ? world.xz * uUvTiling : aUv;
    vColor = aColor;
    // Pushed out towards the light (whichever way the normal faces) against self-shadowing.
    vec3 lean = dot(vNormal, uToLight) < 0.0 ? -vNormal : vNormal;
    vShadow = (uShadowMatrix * vec4(world.xyz + lean * uShadowOffset, 1.0)).xyz;
    // Fog per vertex: an exponential per pixel costs more than the rest of the shading.
    vFog = uFogDensity > 0.0 ? exp(-uFogDensity * distance(world.xyz, uCameraPos)) : 1.0;
    gl_Position = uViewProj * world;
}
)";

// Needs the #version and the #defines put in front by Variant. Shadows reach full strength a
// twelfth of the map's width in from its edge; at 0.04 from the edge the fade is 0.48, so the
// lookup counts for about half, and beyond depth 1 the surface stays lit. The order of the cross
// product in the face normal does not matter, as the result is flipped towards the eye anyway.
const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vAmbient;
in vec3 vDiffuse;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow;
in float vFog;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uHeat;
uniform float uCutoff;
uniform sampler2D uTexture;
uniform int uFaceted;
uniform int uBlendPass;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

#ifdef SHADOWS
float shadowLight() {
    // Fades out towards the edges of the map's area instead of ending in a line. One
    // filtered lookup: the sampler compares the four nearest texels and blends them.
    vec2 edge = min(vShadow.xy, 1.0 - vShadow.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0) * step(vShadow.z, 1.0);
    return mix(1.0, texture(uShadowMap, vShadow), fade);
}
#endif

void main() {
    vec4 base = uColor * vColor;
#ifdef TEXTURE
    base *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#endif
#ifdef ALPHA_TEST
    if (base.a < uCutoff) discard;
#endif
#ifdef FACE_NORMALS
    // The face's own normal, turned to the viewer: surfaces are lit on the side seen.
    vec3 toEye = uCameraPos - vWorld;
    vec3 face = cross(dFdy(vWorld), dFdx(vWorld));
    face = dot(face, face) > 1e-20 ? normalize(face) : normalize(toEye);
    if (dot(face, toEye) < 0.0) face = -face;
    vec3 n = uFaceted != 0 ? face : normalize(vNormal);
    if (dot(n, face) < 0.0) n = -n;
    vec3 ambient = uAmbient * (0.8 + 0.3 * n.y);
    vec3 diffuse = uLightColor * max(dot(n, uToLight), 0.0);
#else
    vec3 ambient = vAmbient;
    vec3 diffuse = vDiffuse;
#endif
#ifdef SHADOWS
    diffuse *= shadowLight();
#endif
    vec3 lit = base.rgb * (ambient + diffuse) + uEmission;
    lit = mix(uFogColor, lit, vFog);
    fragColor = vec4(lit, uBlendPass != 0 ? base.a : uHeat);
}
)";

}  // namespace

// Keeps normals perpendicular to a stretched surface: a scale of (2, 1, 1) gives det 2 and a
// diagonal of (0.5, 1, 1). Lengths are not kept, which is why the vertex shader normalizes.
// Translation plays no part.
void normalMatrix(const Mat4& m, float out[9]) {
    const float a = m(0, 0), b = m(0, 1), c = m(0, 2);
    const float d = m(1, 0), e = m(1, 1), f = m(1, 2);
    const float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // A model flattened along an axis has no inverse; it yields an all-zero matrix here instead of
    // a division by zero.
    const float s = det != 0 ? 1.0f / det : 0.0f;
    // The cofactor matrix over det is the inverse transpose; stored column by column.
    const float cof[3][3] = {{A, B, C},
                             {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                             {b * f - c * e, -(a * f - c * d), a * e - b * d}};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) out[col * 3 + row] = cof[row][col] * s;
}

// One compiled program with its uniform locations looked up once. A uniform that the chosen
// #defines leave unused may have location -1, which glUniform calls ignore, so the setters need
// not ask which variant they serve.
struct GlLitShader::Variant {
    GlProgram program;
    int model, normalMatrix, viewProj, shadowMatrix, shadowOffset, uvTiling;
    int color, emission, heat, cutoff, faceted, blendPass;
    int toLight, lightColor, ambient, cameraPos, fogDensity, fogColor;
    // begin() raises the shader's serial to at least 1, so a variant built after it starts behind
    // and gets the frame's values on its first use.
    unsigned frameSerial = 0;

    // GLSL wants #version before everything else, and the #defines must precede the #ifdefs in
    // kFragment that read them.
    explicit Variant(int flags)
        : program((std::string("#version 330 core\n") + kSharedPositionGlsl + kVertex).c_str(),
                  (std::string("#version 330 core\n") + ((flags & kLitAlphaTest) ? "#define ALPHA_TEST\n" : "") +
                   ((flags & kLitFaceNormals) ? "#define FACE_NORMALS\n" : "") +
                   ((flags & kLitTexture) ? "#define TEXTURE\n" : "") +
                   ((flags & kLitShadows) ? "#define SHADOWS\n" : "") + kFragment)
                      .c_str(),
                  "lit surface") {
        GlProgram& p = program;
        model = p.location("uModel");
        normalMatrix = p.location("uNormalMatrix");
        viewProj = p.location("uViewProj");
        shadowMatrix = p.location("uShadowMatrix");
        shadowOffset = p.location("uShadowOffset");
        uvTiling = p.location("uUvTiling");
        color = p.location("uColor");
        emission = p.location("uEmission");
        heat = p.location("uHeat");
        cutoff = p.location("uCutoff");
        faceted = p.location("uFaceted");
        blendPass = p.location("uBlendPass");
        toLight = p.location("uToLight");
        lightColor = p.location("uLightColor");
        ambient = p.location("uAmbient");
        cameraPos = p.location("uCameraPos");
        fogDensity = p.location("uFogDensity");
        fogColor = p.location("uFogColor");
        // Sampler units are part of the program's state, so setting them once is enough, but the
        // program must be in use first. Units 0 and 1 match where setMaterial() and begin() bind
        // their textures.
        p.use();
        p.set("uTexture", 0);
        p.set("uShadowMap", 1);
    }

    void setFrame(const LitFrame& f) {
        glUniformMatrix4fv(viewProj, 1, GL_FALSE, f.viewProj.m);
        glUniform3f(cameraPos, f.cameraPos.x, f.cameraPos.y, f.cameraPos.z);
        glUniform3f(toLight, f.toLight.x, f.toLight.y, f.toLight.z);
        glUniform3f(lightColor, f.lightColor.x, f.lightColor.y, f.lightColor.z);
        glUniform3f(ambient, f.ambient.x, f.ambient.y, f.ambient.z);
        glUniform1f(fogDensity, f.fogDensity);
        glUniform3f(fogColor, f.fogColor.x, f.fogColor.y, f.fogColor.z);
        glUniformMatrix4fv(shadowMatrix, 1, GL_FALSE, f.shadowMatrix.m);
        glUniform1f(shadowOffset, f.shadows ? f.shadowNormalOffset : 0.0f);
    }
};

GlLitShader::GlLitShader() {
    // The plain variant is the common one; the others are built on first use.
    variants_[kLitPlain] = std::make_unique<Variant>(kLitPlain);
}

// Defaulted here because unique_ptr can only delete a Variant where its definition is complete.
GlLitShader::~GlLitShader() = default;

void GlLitShader::begin(const LitFrame& f) {
    frame_ = f;
    ++frameSerial_;
    // Another shader may have been put in use since the last surface, so forgetting the variant
    // makes the next use() bind its program again.
    current_ = nullptr;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, f.shadows ? f.shadowTexture : 0);
    // Unit 0 must be left active: setMaterial() binds its texture without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
}

void GlLitShader::use(int variant) {
    // Without shadows, 13 (shadows, texture, alpha test) becomes 5, so both requests share one
    // program. The result indexes variants_, so callers must stay within the LitVariant bits.
    if (!frame_.shadows) variant &= ~kLitShadows;
    auto& v = variants_[variant];
    if (!v) v = std::make_unique<Variant>(variant);
    if (current_ != v.get()) {
        current_ = v.get();
        current_->program.use();
    }
    // Uploads once per begin() for each variant used, however often surfaces switch between
    // variants.
    if (current_->frameSerial != frameSerial_) {
        current_->frameSerial = frameSerial_;
        current_->setFrame(frame_);
    }
}

// Texture 0 unbinds the unit, which suits variants without kLitTexture. A uvTiling of 0 keeps the
// mesh's own uv.
void GlLitShader::setMaterial(const LitMaterial& m, float uvTiling) {
    const Variant& v = *current_;
    glUniform4f(v.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform3f(v.emission, m.emission.x, m.emission.y, m.emission.z);
    glUniform1f(v.heat, m.heat);
    glUniform1f(v.cutoff, m.cutoff);
    glUniform1i(v.blendPass, m.blended ? 1 : 0);
    glUniform1f(v.uvTiling, uvTiling);
    glBindTexture(GL_TEXTURE_2D, m.texture);
}

// The faceted flag only has an effect in variants with kLitFaceNormals; the others take the normal
// from the vertices.
void GlLitShader::setModel(const Mat4& model, bool faceted) {
    float n[9];
    normalMatrix(model, n);
    glUniformMatrix4fv(current_->model, 1, GL_FALSE, model.m);
    glUniformMatrix3fv(current_->normalMatrix, 1, GL_FALSE, n);
    glUniform1i(current_->faceted, faceted ? 1 : 0);
}

}  // namespace orrin
