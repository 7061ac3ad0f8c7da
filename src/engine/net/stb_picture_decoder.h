#pragma once
// PictureDecoder on stb_image: the size is read and checked before any pixel is
// decoded, and every picture becomes 8-bit RGBA. Scaled decodes run on a thread of
// their own and shrink the picture with stb_image_resize.
#include "platform/picture_decoder.h"

namespace orrin {

class StbPictureDecoder : public PictureDecoder {
public:
    static constexpr int kMaxSide = 4096;
    TextureRef decode(const std::string& bytes, const std::string& name) const override;
    std::shared_ptr<PendingPicture> decodeScaled(std::string bytes, std::string name, int maxSide) const override;
    // What a scaled decode does, on the calling thread.
    static TextureRef decodeFitted(const std::string& bytes, const std::string& name, int maxSide);
};

}  // namespace orrin
