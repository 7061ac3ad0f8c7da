#include "engine/gl/gl_texture_cache.h"

#include <epoxy/gl.h>

#include "engine/expired_entries.h"

namespace orrin {

GlTextureCache::~GlTextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
}

unsigned GlTextureCache::get(const TextureRef& t, bool repeat) {
    if (!t || t->width <= 0 || t->height <= 0 ||
        t->rgba.size() != static_cast<std::size_t>(t->width) * t->height * 4)
        return 0;
    Entry& e = entries_[t.get()];
    // A live owner at this address is the same Texture; reload only when its size changed.
    if (e.id && !e.owner.expired() && e.width == t->width && e.height == t->height) return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    e.owner = t;
    e.width = t->width;
    e.height = t->height;
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go in as stored (top first), so t = 0 is the top row; the shaders sample at
    // 1 - v, which puts uv (0, 0) at the picture's bottom-left corner.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Bilinear within the nearest level: half the reads of blending two levels, and
    // texture reads are the dearest part of shading a pixel in software.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return e.id;
}

void GlTextureCache::sweep() {
    sweepExpired(entries_, [](Entry& e) { glDeleteTextures(1, &e.id); });
}

}  // namespace orrin
