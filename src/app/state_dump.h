#pragma once
// The game state as JSON, for --dump and a script's "dump" step:
//   scene       the active scene's name (null when none)
//   scenes      names of the loaded scenes
//   time_scale, frame, time, realtime
//   prefs       every stored key and its value (floats print with a point)
//   run         the run-state table
//   texts       object path -> shown text, for every enabled text of an active object
//               (a path shown twice gets "#2", "#3", ... appended)
//   active      paths of the active objects
//   log         the last lines of the log, oldest first
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/run_state.h"
#include "platform/runtime.h"

namespace orrin::app {

nlohmann::json dumpState(Runtime& rt, const RunState& run);
// Throws std::runtime_error naming the file when it cannot be written.
void writeJsonFile(const nlohmann::json& json, const std::filesystem::path& file);

}  // namespace orrin::app
