#pragma once
// The app's frame loop: frames from a driver, a script's steps between them, and
// the ways a run ends.
#include <cstdint>
#include <functional>
#include <optional>

#include "app/frame_driver.h"
#include "app/script.h"
#include "platform/app_control.h"

namespace orrin::app {

// The game's quit request, seen by the loop before the next frame.
class QuitFlag : public AppControl {
public:
    void quit() override { requested_ = true; }
    bool requested() const { return requested_; }

private:
    bool requested_ = false;
};

enum class LoopEnd { ScriptDone, HuntDone, Quit, FrameLimit, DriverStopped };

struct LoopRun {
    Script* script = nullptr;  // with its context
    ScriptContext* context = nullptr;
    std::optional<std::int64_t> frameLimit;
    std::function<void()> afterFrame;  // engine upkeep between frames (the store's retries)
    std::function<bool()> beforeFrame;  // the built-in hunter's turn; true: its levels are played
    // Once the driver has begun a frame, with its length: returns the length the frame
    // runs with (a recording notes it, a replay gives the recorded one).
    std::function<double(double)> frameStarting;
};

// Runs until the script is done (when there is one), the game quits, the limit is
// reached or the driver stops. A failing script step throws ScriptFailure.
LoopEnd runFrames(Runtime& rt, FrameDriver& driver, const QuitFlag& quit, const LoopRun& run);

}  // namespace orrin::app
