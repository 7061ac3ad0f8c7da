#pragma once
// PictureDecoder on stb_image: the size is read and checked before any pixel is
// decoded, and every picture becomes 8-bit RGBA.
#include "platform/picture_decoder.h"

namespace orrin {

class StbPictureDecoder : public PictureDecoder {
public:
    static constexpr int kMaxSide = 4096;
    TextureRef decode(const std::string& bytes, const std::string& name) const override;
};

}  // namespace orrin
