#pragma once
// The vertex array and its vertex and index buffers that one uploaded shape owns.
namespace orrin {

struct GlBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    // Makes the three names once; later calls keep them.
    void create();
    // Deletes what was made; the names read 0 after.
    void release();
};

}  // namespace orrin
