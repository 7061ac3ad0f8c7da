#pragma once
// PNG files of what the window shows.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace orrin {

// RGBA rows from the top. Throws std::runtime_error when the file cannot be written;
// the alpha channel is written opaque (the frame keeps heat there, not coverage).
void writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace orrin
