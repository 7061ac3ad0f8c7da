#pragma once
// --record and --replay on a running game. The recorder writes what each frame
// sampled, the buttons clicked between frames and the frame each background load's
// preparation finished; the replayer feeds the same back before the same frames and
// holds each background load until the frame its recording finished it (waiting for
// the worker when it is slower this time), so the run repeats on its virtual clock.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/recording.h"
#include "platform/runtime.h"

namespace orrin::app {

// The replayed run went another way than the recorded one (a button to click is not there).
struct ReplayDiverged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RunRecorder {
public:
    // Throws std::runtime_error when the file cannot be made.
    RunRecorder(Runtime& rt, const std::filesystem::path& file, std::uint64_t seed, double frameTime,
                const std::vector<std::string>& args, const std::vector<Prefs::Entry>& startPrefs);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Once the driver has begun the frame: `seconds` is its length.
    void frameStarting(double seconds);
    // After the frame: writes what it sampled.
    void frameEnded();
    // Writes the end line (the run's frames).
    void finish();

private:
    Runtime& rt_;
    RecordingWriter writer_;
    double frameTime_;
    std::int64_t frame_ = 0;  // the frame running, or the next one between frames
    bool inFrame_ = false;
    double seconds_ = 0;
    std::optional<Vec2> pointer_;
    bool finished_ = false;
};

class RunReplayer {
public:
    RunReplayer(Runtime& rt, const Recording& recording);
    // The store as the recorded run started from it; before the first scene is built.
    static void restorePrefs(Runtime& rt, const Recording& recording);
    ~RunReplayer();
    RunReplayer(const RunReplayer&) = delete;
    RunReplayer& operator=(const RunReplayer&) = delete;

    // Once the driver has begun the frame: clicks the buttons and queues the input the
    // recording holds for it; returns the frame's recorded length. Throws ReplayDiverged.
    double frameStarting();
    void frameEnded() { ++frame_; }

private:
    bool loadReady(const std::string& scene, bool prepared);

    Runtime& rt_;
    const Recording& recording_;
    std::int64_t frame_ = 0;
    std::size_t nextInput_ = 0, nextClick_ = 0;
    std::deque<RecordedLoad> loads_;
};

}  // namespace orrin::app
