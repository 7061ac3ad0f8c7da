// missions.json: the mission set-ups of levels 15-59.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/loaders/mission_data.h"

// Hands the raw bytes to the mission parser as text, with no temporary file and a fresh problem
// list each run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orrin::DataProblems problems;
    orrin::content::parseMissionTable(std::string_view(reinterpret_cast<const char*>(data), size), problems);
    return 0;
}
