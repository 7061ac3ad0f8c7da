#pragma once
// The ad layer's run-wide state (settings, order table, the one ad caller, the per-run
// trigger flags), put back to its process-start values: for tests, which start each
// case as a fresh run.
namespace orrin::ads {

void resetRunState();

}  // namespace orrin::ads
