#pragma once
// GPU buffers of meshes, uploaded on first use and again when a Mesh's revision
// changes; buffers of meshes that died are freed by sweep().
#include <memory>
#include <unordered_map>

#include "engine/gl/gl_buffers.h"
#include "engine/gl/frustum.h"
#include "platform/render.h"

namespace orrin {

struct GpuMesh : GlBuffers {
    int indexCount = 0;
    unsigned indexType = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
    Aabb bounds;             // mesh space
    bool faceted = false;    // shade faces flat (no normals given, hard edges)
    bool closed = false;     // back faces never show: culled
    bool frontIsClockwise = true;  // on screen, when closed
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null for a null or empty mesh.
    const GpuMesh* get(const MeshRef& mesh);
    void sweep();

private:
    struct Entry {
        std::weak_ptr<Mesh> owner;
        unsigned revision = 0;
        GpuMesh gpu;
    };
    static void upload(const Mesh& mesh, GpuMesh& gpu);
    static void release(GpuMesh& gpu);
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace orrin
