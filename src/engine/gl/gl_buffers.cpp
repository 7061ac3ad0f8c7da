/*
 * Creates and deletes the GL names of an uploaded shape and describes its vertex layout to the
 * bound vertex array.
 */
#include "engine/gl/gl_buffers.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace orrin {

void GlBuffers::create() {
    if (vao) return;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
}

void setVertexAttributes(int stride, std::initializer_list<VertexAttribute> attributes) {
    constexpr unsigned kLocations = 4;
    bool listed[kLocations] = {};
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        // Types other than float are normalised, so a byte of 255 reaches the shader as 1.0. The
        // call also captures the buffer now bound to GL_ARRAY_BUFFER.
        glVertexAttribPointer(a.location, a.components, a.type, a.type == GL_FLOAT ? GL_FALSE : GL_TRUE, stride,
                              reinterpret_cast<void*>(static_cast<std::uintptr_t>(a.offset)));
        if (a.location < kLocations) listed[a.location] = true;
    }
    for (unsigned i = 0; i < kLocations; ++i)
        if (!listed[i]) glDisableVertexAttribArray(i);
}

void GlBuffers::release() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
    // Zeroing lets create() make new names, which it skips while vao is set.
    vao = vbo = ibo = 0;
}

}  // namespace orrin
