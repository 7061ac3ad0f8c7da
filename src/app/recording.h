#pragma once
// A recorded run (--record, --replay): the seed, the options and every input event with
// the frame it came in, so a run can be played back to the same result. The file is
// JSON lines, written as the run goes so a crash keeps everything up to it:
//   {"orrin_recording": 1, "seed": N, "frame_time": S, "args": ["--play", "forest:easy:0", ...],
//    "prefs": {KEY: V, ...}}             the stored values the run started from (a float
//                                         always with a point)
//   {"frame": F, "down": [KEY...], "up": [KEY...], "look": [X, Y], "scroll": S,
//    "pointer": [X, Y], "seconds": S}     the input frame F sampled (all fields optional;
//                                         "seconds" only where the frame's length differs)
//   {"frame": F, "click": PATH, "op": OP}  a button clicked before frame F
//   {"frame": F, "load_ready": SCENE}      a background load's preparation counted as
//                                         finished in frame F (it runs on a worker thread)
//   {"end": F}                             the run stopped after F frames
// Frames count from 0, the first frame of the run.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/prefs.h"

namespace orrin::app {

inline constexpr int kRecordingVersion = 1;

struct RecordedInput {
    std::int64_t frame = 0;
    std::vector<std::string> down, up;
    Vec2 look;
    float scroll = 0;
    std::optional<Vec2> pointer;
    std::optional<double> seconds;
};

struct RecordedClick {
    std::int64_t frame = 0;
    std::string path, op;
};

struct RecordedLoad {
    std::int64_t frame = 0;
    std::string scene;
};

struct Recording {
    std::uint64_t seed = 0;
    double frameTime = 1.0 / 60.0;
    std::vector<std::string> args;
    std::vector<Prefs::Entry> prefs;    // the store as the run started
    std::vector<RecordedInput> inputs;  // each in frame order
    std::vector<RecordedClick> clicks;
    std::vector<RecordedLoad> loads;
    std::optional<std::int64_t> end;

    // The frames a replay runs: the recorded end, else one past the last event.
    std::int64_t frames() const;
    // Throws UsageError naming the file and the line: unreadable, not a recording, a
    // recording of another format version, a malformed line.
    static Recording load(const std::filesystem::path& file);
};

// Writes a recording line by line, flushed as it goes.
class RecordingWriter {
public:
    // Throws std::runtime_error when the file cannot be made.
    RecordingWriter(const std::filesystem::path& file, std::uint64_t seed, double frameTime,
                    const std::vector<std::string>& args, const std::vector<Prefs::Entry>& prefs);
    void input(const RecordedInput& in);
    void click(const RecordedClick& c);
    void loadReady(const RecordedLoad& l);
    void end(std::int64_t frames);

private:
    void line(const nlohmann::ordered_json& j);
    std::ofstream out_;
};

}  // namespace orrin::app
