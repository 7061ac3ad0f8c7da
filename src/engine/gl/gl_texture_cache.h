#pragma once
// GPU copies of Texture pixels, made on first use and kept while the Texture lives.
#include <memory>
#include <unordered_map>

#include "platform/render.h"

namespace orrin {

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture for t; 0 when t is null or has no usable pixels. `repeat` wraps
    // in both directions; otherwise u wraps and v clamps (a picture round the sky).
    unsigned get(const TextureRef& t, bool repeat = true);
    // Frees the textures whose Texture has died.
    void sweep();

private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        unsigned id = 0;
        int width = 0, height = 0;
    };
    std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace orrin
