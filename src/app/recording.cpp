/*
 * Writes a run as JSON lines and reads it back. Recording::load passes the first line to
 * readHeader and each later line that isn't blank to readEvent, which files it under inputs,
 * clicks, loads or the end. The helpers throw plain exceptions, and load adds the file and line
 * number. RecordingWriter writes the header in its constructor and then one line per call, leaving
 * out input fields that hold their defaults. The reader refuses unknown input fields, so a new
 * field has to be added on both sides.
 */
#include "app/recording.h"

#include <algorithm>
#include <stdexcept>

#include "app/usage_error.h"

namespace orrin::app {

namespace {

// Two numbers in braces become a JSON array, the shape readPair expects.
nlohmann::ordered_json pair(Vec2 v) { return {v.x, v.y}; }

Vec2 readPair(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw std::invalid_argument("a pair of numbers [X, Y] was expected");
    return {j[0].get<float>(), j[1].get<float>()};
}

std::vector<std::string> readKeys(const nlohmann::json& j) {
    if (!j.is_array()) throw std::invalid_argument("a list of key names was expected");
    std::vector<std::string> out;
    for (const auto& k : j) {
        if (!k.is_string()) throw std::invalid_argument("a key name must be a string");
        out.push_back(k.get<std::string>());
    }
    return out;
}

// previous is the frame of the last event of whichever kind, so the order holds across inputs,
// clicks and loads together. Equal frames pass, because a click and an input may share one: after
// 12, another 12 is fine and 11 is refused. A missing "frame" makes at() throw, which load reports
// like the other errors.
std::int64_t readFrame(const nlohmann::json& j, std::int64_t previous) {
    const auto& f = j.at("frame");
    if (!f.is_number_integer() || f.get<std::int64_t>() < 0) throw std::invalid_argument("\"frame\" must be a whole number 0 or more");
    const std::int64_t frame = f.get<std::int64_t>();
    if (frame < previous) throw std::invalid_argument("frames must not go back (" + std::to_string(frame) + " after " + std::to_string(previous) + ")");
    return frame;
}

void readHeader(const nlohmann::json& j, Recording& r) {
    if (!j.is_object() || !j.contains("orrin_recording"))
        throw std::invalid_argument("this is not a recording of the game (its first line has no \"orrin_recording\")");
    // j is const, and operator[] on a const object requires the key to exist, hence the contains
    // test before each such access.
    const auto& v = j["orrin_recording"];
    if (!v.is_number_integer()) throw std::invalid_argument("\"orrin_recording\" must be the format version, a whole number");
    if (v.get<int>() != kRecordingVersion)
        throw std::invalid_argument("it was recorded in format version " + std::to_string(v.get<long long>()) +
                                    " and this game plays version " + std::to_string(kRecordingVersion) +
                                    " only; record the run again with this game");
    const auto& seed = j.at("seed");
    // The parser holds whole numbers from 0 up as unsigned, so seeds beyond the signed 64-bit
    // range pass too.
    if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<long long>() >= 0))
        throw std::invalid_argument("\"seed\" must be a whole number 0 or more");
    r.seed = seed.get<std::uint64_t>();
    if (j.contains("frame_time")) {
        const auto& t = j["frame_time"];
        if (!t.is_number() || !(t.get<double>() > 0)) throw std::invalid_argument("\"frame_time\" must be a number above 0");
        r.frameTime = t.get<double>();
    }
    if (j.contains("args")) r.args = readKeys(j["args"]);
    if (j.contains("prefs")) {
        if (!j["prefs"].is_object()) throw std::invalid_argument("\"prefs\" must be an object of stored values");
        for (const auto& [key, value] : j["prefs"].items()) {
            Prefs::Entry e;
            e.key = key;
            // The JSON type decides the kind of the entry: 5 comes back as an integer and 5.0 as a
            // float.
            if (value.is_number_integer()) e.intValue = value.get<int>();
            else if (value.is_number_float()) e.isFloat = true, e.floatValue = value.get<float>();
            else throw std::invalid_argument("stored value \"" + key + "\" must be a number");
            r.prefs.push_back(e);
        }
    }
}

void readEvent(const nlohmann::json& j, Recording& r, std::int64_t& last) {
    if (!j.is_object()) throw std::invalid_argument("each line must be a JSON object");
    // An end line carries a count instead of a frame, so it is handled before readFrame would
    // demand one.
    if (j.contains("end")) {
        const auto& e = j["end"];
        if (!e.is_number_integer() || e.get<std::int64_t>() < 0) throw std::invalid_argument("\"end\" must be a whole number 0 or more");
        r.end = e.get<std::int64_t>();
        return;
    }
    const std::int64_t frame = readFrame(j, last);
    last = frame;
    if (j.contains("click")) {
        if (!j["click"].is_string() || !j.contains("op") || !j["op"].is_string())
            throw std::invalid_argument("a click needs \"click\": PATH and \"op\": OPERATION");
        r.clicks.push_back({frame, j["click"].get<std::string>(), j["op"].get<std::string>()});
        return;
    }
    if (j.contains("load_ready")) {
        if (!j["load_ready"].is_string()) throw std::invalid_argument("\"load_ready\" must be a scene name");
        r.loads.push_back({frame, j["load_ready"].get<std::string>()});
        return;
    }
    RecordedInput in;
    in.frame = frame;
    for (const auto& [key, value] : j.items()) {
        if (key == "frame") continue;
        // A scroll or seconds value that fails its test drops to the last branch, so it is
        // reported as a bad field and not skipped.
        if (key == "down") in.down = readKeys(value);
        else if (key == "up") in.up = readKeys(value);
        else if (key == "look") in.look = readPair(value);
        else if (key == "pointer") in.pointer = readPair(value);
        else if (key == "scroll" && value.is_number()) in.scroll = value.get<float>();
        else if (key == "seconds" && value.is_number() && value.get<double>() >= 0) in.seconds = value.get<double>();
        else throw std::invalid_argument("unknown or bad field \"" + key + "\"");
    }
    // Frames never go back, so comparing with the latest input is enough to find a duplicate, even
    // with clicks or loads in between.
    if (!r.inputs.empty() && r.inputs.back().frame == frame) throw std::invalid_argument("two input lines for frame " + std::to_string(frame));
    r.inputs.push_back(std::move(in));
}

}  // namespace

std::int64_t Recording::frames() const {
    if (end) return *end;
    // Starting at -1 makes a recording without events 0 frames long. Each list is in frame order,
    // so its back is its highest: with last events at 4, 9 and 7 the result is 10.
    std::int64_t last = -1;
    if (!inputs.empty()) last = std::max(last, inputs.back().frame);
    if (!clicks.empty()) last = std::max(last, clicks.back().frame);
    if (!loads.empty()) last = std::max(last, loads.back().frame);
    return last + 1;
}

Recording Recording::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw UsageError("--replay: cannot read " + file.string());
    Recording r;
    std::string text;
    int number = 0;
    std::int64_t last = 0;
    while (std::getline(in, text)) {
        ++number;
        // The \r covers blank lines in files with Windows line ends. Skipped lines are still
        // counted, so the number in an error matches the file.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            const nlohmann::json j = nlohmann::json::parse(text);
            if (number == 1) readHeader(j, r);
            else readEvent(j, r, last);
        } catch (const std::exception& e) {
            // JSON parse and type errors derive from std::exception as well, so they end up here
            // with the same file and line prefix.
            throw UsageError("--replay: " + file.string() + " line " + std::to_string(number) + ": " + e.what());
        }
    }
    if (number == 0) throw UsageError("--replay: " + file.string() + " is empty, not a recording");
    return r;
}

RecordingWriter::RecordingWriter(const std::filesystem::path& file, std::uint64_t seed, double frameTime,
                                 const std::vector<std::string>& args, const std::vector<Prefs::Entry>& prefs)
    : out_(file, std::ios::trunc) {
    if (!out_) throw std::runtime_error("--record: cannot write " + file.string());
    // Made an object up front: with no stored values it is written as {}, where a default null
    // would be refused by readHeader.
    nlohmann::ordered_json stored = nlohmann::ordered_json::object();
    for (const Prefs::Entry& e : prefs) {
        // A float of 5 is dumped as 5.0, which keeps it a float when read back; widening to double
        // loses nothing.
        if (e.isFloat) stored[e.key] = static_cast<double>(e.floatValue);
        else stored[e.key] = e.intValue;
    }
    line(nlohmann::ordered_json{
        {"orrin_recording", kRecordingVersion}, {"seed", seed}, {"frame_time", frameTime}, {"args", args}, {"prefs", stored}});
}

// dump() without an indent escapes line breaks inside strings, so each event stays on one line.
void RecordingWriter::line(const nlohmann::ordered_json& j) { out_ << j.dump() << '\n' << std::flush; }

// The frame is written even when nothing else is. pointer and seconds are tested for presence, not
// for zero, so a pointer at 0, 0 is still recorded.
void RecordingWriter::input(const RecordedInput& in) {
    nlohmann::ordered_json j{{"frame", in.frame}};
    if (!in.down.empty()) j["down"] = in.down;
    if (!in.up.empty()) j["up"] = in.up;
    if (in.look.x != 0 || in.look.y != 0) j["look"] = pair(in.look);
    if (in.scroll != 0) j["scroll"] = in.scroll;
    if (in.pointer) j["pointer"] = pair(*in.pointer);
    if (in.seconds) j["seconds"] = *in.seconds;
    line(j);
}

void RecordingWriter::click(const RecordedClick& c) { line(nlohmann::ordered_json{{"frame", c.frame}, {"click", c.path}, {"op", c.op}}); }

void RecordingWriter::loadReady(const RecordedLoad& l) { line(nlohmann::ordered_json{{"frame", l.frame}, {"load_ready", l.scene}}); }

// frames is a count, not the last index: a run whose last frame was 9 ends with 10, the value
// Recording::frames then returns.
void RecordingWriter::end(std::int64_t frames) { line(nlohmann::ordered_json{{"end", frames}}); }

}  // namespace orrin::app
