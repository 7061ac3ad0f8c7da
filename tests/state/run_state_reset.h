#pragma once
// Puts the process-wide run state back to its start-up values, on construction and
// again on destruction, so each test starts as a fresh app process would: every
// field of the run-state table, every remembered scene singleton and self-registered
// instance, and the ad layer's state (the game's own reset). Hold one as the first
// member of a fixture, so that it outlives the fixture's runtime.
#include "app/process_state.h"

namespace orrin::testing {

class RunStateReset {
public:
    RunStateReset() { reset(); }
    ~RunStateReset() { reset(); }
    RunStateReset(const RunStateReset&) = delete;
    RunStateReset& operator=(const RunStateReset&) = delete;

    static void reset() { app::resetProcessState(); }
};

}  // namespace orrin::testing
