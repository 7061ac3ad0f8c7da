/*
 * Keeps one GPU copy per heightfield and picks the chunks a camera draws from it. get checks the
 * stored key and uploads when it no longer matches; selectTerrainChunks then reads the chunk list
 * that upload left on the CPU side. The draws it produces point into that list, so use them before
 * the same terrain is uploaded again or swept.
 */
#include "engine/gl/gl_terrain.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "engine/expired_entries.h"

namespace orrin {

GlTerrainCache::~GlTerrainCache() {
    for (auto& [key, e] : entries_) release(e.gpu);
}

// Assigning a fresh GpuTerrain also drops the chunk list, so no index ranges outlive their
// buffers.
void GlTerrainCache::release(GpuTerrain& gpu) {
    gpu.GlBuffers::release();
    gpu = GpuTerrain{};
}

const GpuTerrain* GlTerrainCache::get(const HeightfieldCollider& grid, int chunkCells) {
    if (!grid.valid()) return nullptr;
    const ShapeKey key = grid.shapeKey();
    auto it = entries_.find(&grid);
    // The address alone does not identify a grid, since a new one can be allocated where a dead
    // one stood; the expired owner reveals that. A change in data, count, size, revision or chunk
    // size also leads to a new upload.
    if (it != entries_.end() && !it->second.owner.expired() && it->second.key.data == key.data &&
        it->second.key.count == key.count && it->second.key.size == key.size &&
        it->second.key.revision == key.revision && it->second.chunkCells == chunkCells)
        return &it->second.gpu;
    // Reuses the entry if there is one. An unordered_map does not move its elements on rehash, so
    // pointers returned for other grids survive this insertion.
    Entry& e = entries_[&grid];
    e.owner = grid.weak_from_this();
    e.key = key;
    e.chunkCells = chunkCells;
    upload(grid, chunkCells, e.gpu);
    return &e.gpu;
}

void GlTerrainCache::upload(const HeightfieldCollider& grid, int chunkCells, GpuTerrain& gpu) {
    TerrainGeometry geo = buildTerrainGeometry(grid.width, grid.depth, grid.spacing, grid.heights, chunkCells);
    gpu.create();
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geo.vertices.size() * sizeof(TerrainVertex)),
                 geo.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    // Indices are 16-bit, hence two bytes each.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geo.indices.size() * 2), geo.indices.data(),
                 GL_STATIC_DRAW);
    // No uv or colour arrays: the shader takes uv from world x, z and a constant white.
    setVertexAttributes(sizeof(TerrainVertex), {{0, 3, GL_FLOAT, offsetof(TerrainVertex, position)},
                                                {1, 3, GL_FLOAT, offsetof(TerrainVertex, normal)}});
    glBindVertexArray(0);
    gpu.chunks = std::move(geo.chunks);
    gpu.chunkSize = geo.chunkSize;
}

void GlTerrainCache::sweep() {
    sweepExpired(entries_, [](Entry& e) { release(e.gpu); });
}

void selectTerrainChunks(const GpuTerrain& terrain, Vec3 origin, const Frustum& frustum, Vec3 eye,
                         float pixelsPerUnit, float errorPixels, std::vector<TerrainDraw>& out, int& drawn,
                         int& culled) {
    // out may already hold other terrains' chunks; the sort below starts at first and leaves those
    // in place.
    const std::size_t first = out.size();
    for (const TerrainChunk& c : terrain.chunks) {
        // Chunk bounds are relative to the terrain's corner, so a copy is moved into world space
        // for the frustum and distance tests.
        Aabb box = c.bounds;
        box.min += origin;
        box.max += origin;
        if (!frustum.intersects(box)) {
            ++culled;
            continue;
        }
        const float d = box.distanceTo(eye);
        out.push_back({&c.lods[terrainLod(c, d, pixelsPerUnit, errorPixels)], d});
        ++drawn;
    }
    // Drawing near chunks first lets the depth test reject hidden pixels of those behind.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const TerrainDraw& a, const TerrainDraw& b) { return a.distance < b.distance; });
}

}  // namespace orrin
