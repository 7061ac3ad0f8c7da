/*
 * Builds a GL program from a vertex and a fragment source, owns its id and sends uniform values to
 * it. A failed compile or link throws with the driver's log, after the GL objects made so far are
 * deleted. The setters find their uniform through a by-name cache that moves along with the
 * program. They write to whichever program is in use, so call use() before set().
 */
#include "engine/gl/gl_program.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <utility>

namespace orrin {

namespace {

// The length GL reports counts the closing null; 0 means there is no log and gives an empty
// string.
std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(length > 0 ? length : 0, '\0');
    if (length > 0)
        program ? glGetProgramInfoLog(object, length, nullptr, log.data())
                : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

// Returns a shader the caller must delete, or throws having deleted it.
GLuint compile(GLenum stage, const char* source, const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it is read before the delete.
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, std::string name) : name_(std::move(name)) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name_);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name_);
    } catch (...) {
        // Nothing else would free the vertex shader: the destructor does not run when a
        // constructor throws.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Still attached, the shaders are just marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = infoLog(id_, true);
        glDeleteProgram(id_);
        id_ = 0;
        throw std::runtime_error(name_ + " program does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// The source is left with id 0, which its destructor skips, so the program is deleted once.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), name_(std::move(other.name_)), locations_(std::move(other.locations_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
        name_ = std::move(other.name_);
        locations_ = std::move(other.locations_);
    }
    return *this;
}

void GlProgram::use() const { glUseProgram(id_); }

int GlProgram::location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const int loc = glGetUniformLocation(id_, uniform);
    // A -1 is remembered too, so a missing uniform costs one GL query. Locations stay valid
    // because the program is linked just once, in the constructor.
    locations_.emplace(uniform, loc);
    return loc;
}

void GlProgram::set(const char* u, int v) { glUniform1i(location(u), v); }
void GlProgram::set(const char* u, float v) { glUniform1f(location(u), v); }
void GlProgram::set(const char* u, Vec2 v) { glUniform2f(location(u), v.x, v.y); }
void GlProgram::set(const char* u, Vec3 v) { glUniform3f(location(u), v.x, v.y, v.z); }
void GlProgram::set(const char* u, Color c) { glUniform4f(location(u), c.r, c.g, c.b, c.a); }
// GL_FALSE means no transpose: the matrix is handed over as column-major.
void GlProgram::set(const char* u, const Mat4& m) { glUniformMatrix4fv(location(u), 1, GL_FALSE, m.m); }

}  // namespace orrin
