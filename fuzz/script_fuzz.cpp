// Script files (--script): read and checked step by step, as the game does before the
// run. A bad script is a UsageError (exit 2); any other exception would end the run
// with another code, so it escapes here and counts as a finding, as a crash does.
#include <cstddef>
#include <cstdint>

#include "app/run_state.h"
#include "app/script.h"
#include "app/usage_error.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orrin::app;
    static const StepRegistry registry = builtinSteps();
    static const RunState run;
    try {
        Script::load(orrin::fuzz::inputFile().write(data, size), registry, {run});
    } catch (const UsageError&) {
    }
    return 0;
}
