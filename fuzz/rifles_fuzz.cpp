// rifles.json: every rifle from the text where its entry is sound, else the built-in one.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/loaders/rifle_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orrin::DataProblems problems;
    orrin::parseRifles(std::string_view(reinterpret_cast<const char*>(data), size), problems);
    return 0;
}
