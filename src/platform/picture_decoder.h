#pragma once
// Decoding downloaded pictures (PNG, JPEG and the other common formats) into
// textures, a runtime service (rt.service<PictureDecoder>()). The picture's own
// header is not trusted: a size beyond the limit or damaged data gives nullptr.
#include <memory>
#include <string>

#include "platform/render.h"

namespace orrin {

// A decode under way on a worker; routines poll it once a frame.
class PendingPicture {
public:
    virtual ~PendingPicture() = default;
    // True once the decode has ended; never blocks.
    virtual bool isDone() = 0;
    // The picture, or nullptr when the bytes did not decode; only once done.
    virtual TextureRef picture() = 0;
};

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    virtual TextureRef decode(const std::string& bytes, const std::string& name) const = 0;
    // The same off the frame, scaled down (keeping its shape) to at most `maxSide`
    // pixels a side: a large picture costs the frame nothing, and only the size shown
    // is kept.
    virtual std::shared_ptr<PendingPicture> decodeScaled(std::string bytes, std::string name, int maxSide) const = 0;
};

}  // namespace orrin
