#pragma once
// Everything that lives for the process, put back as a fresh process has it: the run
// state table (the dump's "run", shot and follow flags included), every remembered
// scene singleton and self-registered instance, and the ad layer's state. A run in a
// process that ran one before (the tests) starts from here; the tests' fixtures call
// the same function, so the two cannot drift apart.
namespace orrin::app {

void resetProcessState();

}  // namespace orrin::app
