#pragma once
// The program: "orrin prefs ..." or a game run, wired from the command line.
// main() only hands over its arguments and the standard streams; tests call
// runApp in-process with their own streams, scenes and steps.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "app/frame_driver.h"
#include "app/hunter.h"
#include "app/options.h"
#include "app/recording.h"
#include "app/script.h"
#include "platform/runtime.h"

namespace orrin::app {

// What a run takes from outside the command line; the defaults make the game.
struct AppSetup {
    std::function<void(Runtime&)> registerScenes;                          // default: the game's scenes
    std::function<StepRegistry()> steps;                                   // default: builtinSteps
    std::function<std::unique_ptr<FrameDriver>(const Options&)> makeDriver;  // default: defaultFrameDriver
    std::function<void(HunterPlan&)> adjustHunt;                           // --autoplay: changes to the plan
};

// --headless: the virtual clock; otherwise the desktop window at real-time pace.
// Throws WindowError when no window can be opened.
std::unique_ptr<FrameDriver> defaultFrameDriver(const Options& options);

// Arguments without the program name. Returns the exit code.
int runApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const AppSetup& setup = {});

// A game run: the runtime with its services (log echoed to `err` and kept in the
// data folder, stored settings, physics, seeded random numbers, quit control), the
// scenes, the start scene, the frame loop with the script, then flush and dump.
// --autoplay prints its lines on `out`.
// With `replay` the run plays that recording back (the options made from it by
// replayOptions); --autoplay then only follows, for its lines.
int runGame(const Options& options, std::ostream& out, std::ostream& err, const AppSetup& setup = {},
            const Recording* replay = nullptr);

// The options of a replay: the recording's own, with the replay command line's
// --headless, --data-dir, --dump, --window and --fullscreen. Throws UsageError.
Options replayOptions(const Recording& recording, const Options& command);

}  // namespace orrin::app
