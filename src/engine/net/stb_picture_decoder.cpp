/*
 * Decodes a picture held in memory into a texture and returns null for input it cannot or will not
 * decode.
 */
#include "engine/net/stb_picture_decoder.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>

namespace orrin {

TextureRef StbPictureDecoder::decode(const std::string& bytes, const std::string& name) const {
    // stb_image takes the length as an int, so larger input is refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return nullptr;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
    // The 4 forces four channels whatever the picture holds, which is why the copy below uses w *
    // h * 4 and ignores channels.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    auto t = makeTexture(name);
    t->width = w;
    t->height = h;
    t->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return t;
}

}  // namespace orrin
