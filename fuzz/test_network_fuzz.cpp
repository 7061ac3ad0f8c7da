// ads/test_network.json: the test ad network's settings.
#include <cstddef>
#include <cstdint>

#include "engine/ads/test_ad_network.h"
#include "fuzz_input.h"
#include "platform/log.h"

// Saves each input over the process's one temporary file, then loads the test network's settings
// from that path.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orrin::Log log;
    orrin::TestAdNetworkSettings::load(orrin::fuzz::inputFile().write(data, size), &log);
    return 0;
}
