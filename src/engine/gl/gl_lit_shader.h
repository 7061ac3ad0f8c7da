#pragma once
// The lit surface shader shared by meshes and terrain: Lambert from one directional
// light with a soft sky/ground ambient (worked out per vertex for smooth normals, per
// pixel for face normals), the light's shadow map, distance fog, texture, vertex
// colours, emission and alpha test. Opaque draws write the material's heat
// into alpha; blended draws write their coverage there (the blend keeps the target's).
//
// It comes in variants, so a surface pays only for what it needs (a software rasteriser
// runs both sides of a branch): the alpha test (its discard also keeps depth from being
// tested early), face normals from screen derivatives (faceted meshes without normals,
// open meshes seen from both sides), the texture and the shadow lookup.
#include <array>
#include <memory>

#include "engine/gl/gl_program.h"
#include "platform/math.h"

namespace orrin {

// What stays the same for every surface a camera draws.
struct LitFrame {
    Mat4 viewProj;
    Vec3 cameraPos;
    Vec3 toLight{0, 1, 0};        // unit, towards the light
    Vec3 lightColor{0, 0, 0};     // colour * intensity; zero without a light
    Vec3 ambient{0.2f, 0.2f, 0.2f};
    float fogDensity = 0;         // 0: no fog
    Vec3 fogColor;
    bool shadows = false;
    Mat4 shadowMatrix;            // world -> shadow map uv and depth
    float shadowNormalOffset = 0; // world units a receiver is pushed out along its normal
    unsigned shadowTexture = 0;
};

// A material's values as the shader takes them.
struct LitMaterial {
    Color color = Color::white();
    Vec3 emission;
    float heat = 0;
    float cutoff = 0;  // above 0: the alpha-tested variant
    unsigned texture = 0;  // 0: none (the variant without a texture)
    bool blended = false;  // colour alpha below 1: drawn after the opaque surfaces
};

enum LitVariant : int {
    kLitPlain = 0,
    kLitAlphaTest = 1,
    kLitFaceNormals = 2,  // normals turned to the viewer by the face's own (two-sided, faceted)
    kLitTexture = 4,
    kLitShadows = 8,
    kLitVariants = 16,
};

class GlLitShader {
public:
    GlLitShader();
    ~GlLitShader();

    // The frame's values, set on each variant as it is first used after this.
    void begin(const LitFrame& frame);
    // LitVariant bits; the shadow bit is ignored when the frame has no shadows.
    void use(int variant);
    void setMaterial(const LitMaterial& m, float uvTiling = 0);
    void setModel(const Mat4& model, bool faceted);

private:
    struct Variant;
    std::array<std::unique_ptr<Variant>, kLitVariants> variants_;
    Variant* current_ = nullptr;
    LitFrame frame_;
    unsigned frameSerial_ = 0;
};

// Inverse transpose of the upper 3x3 (normals under non-uniform scale), column-major.
void normalMatrix(const Mat4& model, float out[9]);

}  // namespace orrin
