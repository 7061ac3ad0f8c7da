/*
 * Keeps uploaded buffers in a map keyed by mesh address, with a weak_ptr and a revision beside
 * them to tell whether they still fit. get() returns a matching entry or uploads again into the
 * same slot. The pointers it returns survive later insertions, since unordered_map does not move
 * its elements, but not the removal of their entry.
 */
#include "engine/gl/gl_mesh_cache.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

#include "engine/expired_entries.h"
#include "engine/gl/mesh_data.h"

namespace orrin {

GlMeshCache::~GlMeshCache() {
    for (auto& [key, e] : entries_) release(e.gpu);
}

void GlMeshCache::release(GpuMesh& gpu) {
    gpu.GlBuffers::release();
    gpu = GpuMesh{};
}

const GpuMesh* GlMeshCache::get(const MeshRef& mesh) {
    if (!mesh || mesh->vertices.empty() || mesh->indices.empty()) return nullptr;
    auto it = entries_.find(mesh.get());
    // A live owner at this address is the same Mesh (an address is reused only after death).
    if (it != entries_.end() && !it->second.owner.expired() && it->second.revision == mesh->revision)
        return it->second.gpu.indexCount > 0 ? &it->second.gpu : nullptr;
    // Reached for a new mesh, a changed revision or a reused address; in the last two the old
    // entry may still be there and is overwritten.
    Entry& e = entries_[mesh.get()];
    e.owner = mesh;
    e.revision = mesh->revision;
    upload(*mesh, e.gpu);
    // A mesh that yields no indices is cached too, so later calls return null without building it
    // again until its revision changes.
    return e.gpu.indexCount > 0 ? &e.gpu : nullptr;
}

void GlMeshCache::upload(const Mesh& mesh, GpuMesh& gpu) {
    const MeshData data = buildMeshData(mesh);
    gpu.create();
    gpu.bounds = data.bounds;
    gpu.faceted = data.faceted;
    gpu.closed = data.closed;
    // In the left-handed world, a face whose cross(b - a, c - a) points at the viewer
    // runs clockwise on screen.
    gpu.frontIsClockwise = data.outwardIsCross;
    gpu.indexCount = static_cast<int>(data.indices.size());
    // The vertex array records the index buffer binding and the attribute layout, so it must be
    // bound before both are set.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    // With 65536 vertices the highest index is 65535, which still fits 16 bits and halves the
    // index buffer.
    if (data.vertices.size() <= 65536) {
        const std::vector<std::uint16_t> small(data.indices.begin(), data.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * 2), small.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * 4), data.indices.data(),
                     GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_INT;
    }
    setVertexAttributes(sizeof(MeshVertex), {{0, 3, GL_FLOAT, offsetof(MeshVertex, position)},
                                             {1, 3, GL_FLOAT, offsetof(MeshVertex, normal)},
                                             {2, 2, GL_FLOAT, offsetof(MeshVertex, uv)},
                                             {3, 4, GL_UNSIGNED_BYTE, offsetof(MeshVertex, color)}});
    // Unbound so that a later index buffer binding does not change this mesh's.
    glBindVertexArray(0);
}

void GlMeshCache::sweep() {
    sweepExpired(entries_, [](Entry& e) { release(e.gpu); });
}

}  // namespace orrin
