#pragma once
// A linked GL shader program with its uniform locations looked up once by name.
#include <string>
#include <unordered_map>

#include "platform/math.h"

namespace orrin {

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
