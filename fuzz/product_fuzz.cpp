// product.json: the web pages the main menu opens.
#include <cstddef>
#include <cstdint>

#include "content/loaders/product_settings.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orrin::DataProblems problems;
    orrin::loadProductSettings(orrin::fuzz::inputFile().write(data, size), problems);
    return 0;
}
