// levels.json: the strict reader and the entry-by-entry merge over the built-in table.
// Both promise never to throw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/loaders/level_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    orrin::parseLevelTable(text, &error);
    std::vector<std::string> problems;
    orrin::mergeLevelTable(text, orrin::builtInLevelTable(), problems);
    return 0;
}
