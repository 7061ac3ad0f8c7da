/*
 * Decodes picture bytes to RGBA textures, at full size or shrunk to a longest side. Both paths go
 * through decodeRgba(), and decodeScaled() runs decodeFitted() on a worker whose result a
 * FuturePicture collects when asked. Failure is a null texture throughout.
 */
#include "engine/net/stb_picture_decoder.h"

#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <future>

namespace orrin {

namespace {

TextureRef decodeRgba(const std::string& bytes, const std::string& name) {
    // stb_image takes the length as an int, so a longer buffer is refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return nullptr;
    if (w <= 0 || h <= 0 || w > StbPictureDecoder::kMaxSide || h > StbPictureDecoder::kMaxSide) return nullptr;
    // The 4 forces four channels; `channels` still receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    auto t = makeTexture(name);
    t->width = w;
    t->height = h;
    t->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return t;
}

// A future from std::async waits in its destructor, so dropping this before the worker ends blocks
// until it does.
class FuturePicture : public PendingPicture {
public:
    explicit FuturePicture(std::future<TextureRef> f) : future_(std::move(f)) {}
    bool isDone() override {
        // get() leaves the future invalid, which then marks the picture as collected. Until an
        // isDone() call has done this, picture() is null.
        if (future_.valid() && future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            picture_ = future_.get();
        return !future_.valid();
    }
    TextureRef picture() override { return picture_; }

private:
    std::future<TextureRef> future_;
    TextureRef picture_;
};

}  // namespace

TextureRef StbPictureDecoder::decode(const std::string& bytes, const std::string& name) const { return decodeRgba(bytes, name); }

TextureRef StbPictureDecoder::decodeFitted(const std::string& bytes, const std::string& name, int maxSide) {
    TextureRef full = decodeRgba(bytes, name);
    if (!full || maxSide <= 0 || std::max(full->width, full->height) <= maxSide) return full;
    // A 4000 by 1000 picture fitted to 512 has k = 0.128 and becomes 512 by 128. The floor of 1
    // keeps a very thin picture from losing its short side.
    const double k = static_cast<double>(maxSide) / std::max(full->width, full->height);
    const int w = std::max(1, static_cast<int>(std::lround(full->width * k)));
    const int h = std::max(1, static_cast<int>(std::lround(full->height * k)));
    auto small = makeTexture(name);
    small->width = w;
    small->height = h;
    small->rgba.resize(static_cast<std::size_t>(w) * h * 4);
    // The zero strides mean tightly packed rows.
    if (!stbir_resize_uint8(full->rgba.data(), full->width, full->height, 0, small->rgba.data(), w, h, 0, 4)) return nullptr;
    return small;
}

std::shared_ptr<PendingPicture> StbPictureDecoder::decodeScaled(std::string bytes, std::string name, int maxSide) const {
    // The worker holds its own copies and touches nothing of the decoder's.
    return std::make_shared<FuturePicture>(std::async(std::launch::async, [bytes = std::move(bytes), name = std::move(name), maxSide] {
        return decodeFitted(bytes, name, maxSide);
    }));
}

}  // namespace orrin
