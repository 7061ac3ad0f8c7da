// ads/ad_settings.json: the ad layer's product settings.
#include <cstddef>
#include <cstdint>

#include "engine/ads/ad_settings_file.h"
#include "fuzz_input.h"
#include "platform/log.h"

// Writes the input bytes to the process's temporary JSON file and runs the settings loader on that
// path.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orrin::Log log;
    orrin::loadAdSettings(orrin::fuzz::inputFile().write(data, size), &log);
    return 0;
}
