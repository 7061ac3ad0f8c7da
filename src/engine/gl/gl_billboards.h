#pragma once
// Camera-facing effects: particles (soft dots, streaks along their motion, additive
// glows) and trail ribbons. Geometry is rebuilt on the CPU each frame into one
// streaming buffer; blending keeps the target's alpha (the heat).
#include <cstdint>
#include <vector>

#include "engine/gl/gl_program.h"
#include "engine/gl/particle_field.h"
#include "platform/render.h"

namespace orrin {

struct BillboardView {
    Mat4 viewProj;
    Vec3 eye, right, up;
    float fogDensity = 0;
    Vec3 fogColor;
};

class GlBillboards {
public:
    GlBillboards();
    ~GlBillboards();
    GlBillboards(const GlBillboards&) = delete;
    GlBillboards& operator=(const GlBillboards&) = delete;

    // Sets the program and blend state for a run of draws; end() restores defaults.
    void begin(const BillboardView& view);
    // One effect's particles; returns the triangles drawn.
    int drawParticles(const ParticleSystem& ps, const std::vector<Particle>& particles);
    // A ribbon through `points` (oldest first), fading out towards the oldest.
    int drawTrail(const std::vector<Vec3>& points, float width, Color color);
    void end();

private:
    struct Vertex {
        float position[3];
        float uv[2];
        std::uint8_t color[4];
    };
    void upload();
    void ensureQuadIndices(std::size_t quads);

    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t quadCapacity_ = 0;
    int shape_ = -1, fogDensity_ = -1;
    BillboardView view_;
    std::vector<Vertex> vertices_;
};

}  // namespace orrin
