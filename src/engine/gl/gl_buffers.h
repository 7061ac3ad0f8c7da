#pragma once
// The vertex array and its vertex and index buffers that one uploaded shape owns, and
// the layout of its vertices.
#include <initializer_list>

namespace orrin {

struct GlBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    // Makes the three names once; later calls keep them.
    void create();
    // Deletes what was made; the names read 0 after.
    void release();
};

// One attribute of an interleaved vertex: its shader location, float components, their
// stored type (GL_FLOAT, or GL_UNSIGNED_BYTE read as 0..1) and byte offset.
struct VertexAttribute {
    unsigned location;
    int components;
    unsigned type;
    unsigned offset;
};

// Points the bound vertex array at the bound vertex buffer, `stride` bytes a vertex
// (0: tightly packed); the locations below 4 not listed are switched off, so the
// shaders read their constant value there.
void setVertexAttributes(int stride, std::initializer_list<VertexAttribute> attributes);

}  // namespace orrin
