#pragma once
// A linked GL shader program with its uniform locations looked up once by name.
#include <string>
#include <unordered_map>

#include "platform/math.h"

namespace orrin {

// A vertex stage for passes over a whole target: one triangle (draw 3 vertices, no
// arrays), made from the vertex index, handing `uv` (0..1 across the target) on.
inline constexpr const char* kFullTargetVertexSource = R"(#version 330 core
out vec2 uv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

class GlProgram {
public:
    GlProgram() = default;
    // Compiles and links GLSL 330 core sources; throws std::runtime_error with the
    // driver's log and `name` when either stage or the link fails.
    GlProgram(const char* vertexSource, const char* fragmentSource, std::string name);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return id_; }
    void use() const;
    // -1 for a uniform the program does not have (setting it then does nothing).
    int location(const char* uniform);
    void set(const char* uniform, int v);
    void set(const char* uniform, float v);
    void set(const char* uniform, Vec2 v);
    void set(const char* uniform, Vec3 v);
    void set(const char* uniform, Color c);
    void set(const char* uniform, const Mat4& m);

private:
    unsigned id_ = 0;
    std::string name_;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace orrin
