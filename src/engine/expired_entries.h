#pragma once
// The sweep every engine cache of assets shares (GPU meshes, terrains and textures,
// sound buffers): entries are keyed by the asset's address and hold a weak_ptr
// `owner` to it; once the asset has died its entry's resources are released and the
// entry dropped.
namespace orrin {

template <class Map, class Release>
void sweepExpired(Map& entries, Release release) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        release(it->second);
        it = entries.erase(it);
    }
}

}  // namespace orrin
