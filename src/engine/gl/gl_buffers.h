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

// Drops the entries of a cache keyed by asset whose owner (a weak_ptr) has died,
// releasing their GL objects first.
template <class Map, class Release>
void sweepExpired(Map& entries, Release release) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        release(it->second.gpu);
        it = entries.erase(it);
    }
}

}  // namespace orrin
