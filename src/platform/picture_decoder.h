#pragma once
// Decoding downloaded pictures (PNG, JPEG and the other common formats) into
// textures, a runtime service (rt.service<PictureDecoder>()). The picture's own
// header is not trusted: a size beyond the limit or damaged data gives nullptr.
#include <string>

#include "platform/render.h"

namespace orrin {

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    virtual TextureRef decode(const std::string& bytes, const std::string& name) const = 0;
};

}  // namespace orrin
