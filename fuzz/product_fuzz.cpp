// product.json: the web pages the main menu opens.
#include <cstddef>
#include <cstdint>

#include "content/loaders/product_settings.h"
#include "fuzz_input.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orrin::Log log;
    orrin::loadProductSettings(orrin::fuzz::inputFile().write(data, size), log);
    return 0;
}
