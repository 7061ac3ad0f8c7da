/*
 * Copies an RGBA frame, sets every alpha byte to 255 and encodes the copy as a PNG, making the
 * target folder first.
 */
#include "engine/sdl/screenshot.h"

#include <stb_image_write.h>

#include <stdexcept>

namespace orrin {

void writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::runtime_error("screenshot: the picture has no pixels");
    std::vector<std::uint8_t> opaque = rgba;
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    if (file.has_parent_path()) {
        std::error_code ignored;
        // An error here is dropped because a folder that is still missing makes the PNG write
        // below fail and throw.
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, opaque.data(), width * 4))
        throw std::runtime_error("screenshot: cannot write " + file.string());
}

}  // namespace orrin
