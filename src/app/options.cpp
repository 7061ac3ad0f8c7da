/*
 * Turns the command line into an Options value and prints the help from the same data. One static
 * table holds a row for each option: its name, a placeholder for its value, its help line and a
 * callback that checks the text and writes it into Options. parseOptions finds the row, works out
 * where the value comes from, runs the callback and notes the pair in the given list, then checks
 * combinations once every argument is read. Bad input leaves as a UsageError, so a caller gets
 * either a complete Options or none. The frame limit is worked out later, on demand, from the
 * stored frames or seconds.
 */
#include "app/options.h"

#include <cmath>
#include <functional>
#include <string_view>

#include "app/numbers.h"
#include "app/usage_error.h"

namespace orrin::app {

namespace {

// The name includes its dashes and must match exactly. The value text is also what help prints
// after the name, and apply gets an empty string when it is empty.
struct OptionDef {
    std::string_view name;
    std::string_view value;  // empty: a flag without a value
    std::string_view help;
    std::function<void(Options&, const std::string&)> apply;
};

// Returns the error instead of throwing it, so each call site shows its own throw. With --seed and
// "x" the text reads: --seed: "x" is not a whole number 0 or more.
UsageError badValue(std::string_view option, const std::string& value, std::string_view wanted) {
    return UsageError(std::string(option) + ": \"" + value + "\" is not " + std::string(wanted));
}

// The number parser accepts "inf" and "nan", and a NaN passes both comparisons below, so the
// finite check is what stops it. Zero is refused for --frame-time because frameLimit divides by
// it.
double positiveSeconds(std::string_view option, const std::string& value, bool zeroAllowed) {
    const auto v = parseNumber<double>(value);
    if (!v || !std::isfinite(*v) || *v < 0 || (!zeroAllowed && *v == 0))
        throw badValue(option, value, zeroAllowed ? "a number of seconds (0 or more)" : "a number of seconds above 0");
    return *v;
}

WindowSize windowSize(const std::string& value) {
    // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2",
    // which is not a whole number and fails. Without an x both halves stay empty and the same
    // error covers it.
    const auto x = value.find('x');
    const auto w = x == std::string::npos ? std::nullopt : parseNumber<int>(value.substr(0, x));
    const auto h = x == std::string::npos ? std::nullopt : parseNumber<int>(value.substr(x + 1));
    if (!w || !h || *w < 320 || *h < 180 || *w > 16384 || *h > 16384)
        throw badValue("--window", value, "a size such as 1280x720 (at least 320x180)");
    return {*w, *h};
}

// Built on the first call and kept for the whole run, so the pointers findOption hands out stay
// valid. Row order is the order of the help text.
const std::vector<OptionDef>& optionTable() {
    static const std::vector<OptionDef> table{
        {"--help", "", "list the options and exit", [](Options& o, const std::string&) { o.help = true; }},
        {"--headless", "", "no window: frames as fast as the machine allows, on a virtual clock",
         [](Options& o, const std::string&) { o.headless = true; }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, const std::string& v) {
             const auto n = parseNumber<std::int64_t>(v);
             if (!n || *n < 0) throw badValue("--frames", v, "a number of frames (0 or more)");
             o.frames = *n;
         }},
        {"--seconds", "S", "stop after S seconds of unscaled frame time",
         [](Options& o, const std::string& v) { o.seconds = positiveSeconds("--seconds", v, true); }},
        {"--frame-time", "S", "length of one frame in seconds (default 1/60); a window paces to its frame cap",
         [](Options& o, const std::string& v) { o.frameTime = positiveSeconds("--frame-time", v, false); }},
        {"--fixed-step", "", "in a window, every frame covers --frame-time of time, however long it took to draw",
         [](Options& o, const std::string&) { o.fixedStep = true; }},
        {"--seed", "N", "seed of the random numbers (default: a random seed, logged as \"seed N\")",
         [](Options& o, const std::string& v) {
             // An unsigned parse refuses a minus sign by itself, so "-1" fails here without a
             // range check.
             const auto n = parseNumber<std::uint64_t>(v);
             if (!n) throw badValue("--seed", v, "a whole number 0 or more");
             o.seed = *n;
         }},
        {"--data-dir", "DIR", "folder of the stored settings (prefs.db) and the log (orrin.log)",
         [](Options& o, const std::string& v) { o.dataDir = v; }},
        {"--start-scene", "NAME|INDEX", "start in this scene (default: build index 0)",
         [](Options& o, const std::string& v) { o.startScene = v; }},
        {"--play", "GROUND:MODE:LEVEL[:RIFLE]",
         "straight into a level: forest|snow|desert, easy|challenge, level from 0 (FIRST-LAST: a range), rifle 0..9",
         [](Options& o, const std::string& v) { o.play = parsePlay(v); }},
        {"--script", "FILE", "run the JSON steps in FILE; the run ends after the last one",
         [](Options& o, const std::string& v) { o.script = v; }},
        {"--autoplay", "", "the built-in hunter plays the --play level or range (with a --script and no --play: every level the script opens); in a window any key or click hands over",
         [](Options& o, const std::string&) { o.autoplay = true; }},
        {"--record", "FILE", "write the seed, the options and every input event with its frame to FILE",
         [](Options& o, const std::string& v) { o.record = v; }},
        {"--replay", "FILE",
         "play a recording back (with --headless, --data-dir, --dump, --window, --fullscreen only)",
         [](Options& o, const std::string& v) { o.replay = v; }},
        {"--dump", "FILE", "write the game state as JSON to FILE at the end of the run",
         [](Options& o, const std::string& v) { o.dump = v; }},
        {"--window", "WxH", "size of the window in pixels (default 1280x720)",
         [](Options& o, const std::string& v) { o.window = windowSize(v); }},
        {"--fullscreen", "", "start in full screen (F11 toggles it)",
         [](Options& o, const std::string&) { o.fullscreen = true; }},
        {"--platform", "android|desktop", "the platform the game reports (default android: ads run)",
         [](Options& o, const std::string& v) {
             if (v == "android") o.platform = DevicePlatform::Android;
             else if (v == "desktop") o.platform = DevicePlatform::Desktop;
             else throw badValue("--platform", v, "android or desktop");
         }},
        {"--network", "reachable|unreachable|auto", "network reachability the game sees (default auto)",
         [](Options& o, const std::string& v) {
             if (v == "reachable") o.network = NetworkMode::Reachable;
             else if (v == "unreachable") o.network = NetworkMode::Unreachable;
             else if (v == "auto") o.network = NetworkMode::Auto;
             else throw badValue("--network", v, "reachable, unreachable or auto");
         }},
        {"--packaged-dir", "DIR", "read-only packaged data folder (default: data beside the program)",
         [](Options& o, const std::string& v) { o.packagedDir = v; }},
        {"--quality", "low|medium|high|ultra", "graphics preset for this run (not stored)",
         [](Options& o, const std::string& v) {
             // The result is stored before it is tested; an unknown name throws, and the
             // half-filled Options is dropped with it.
             o.graphics.preset = parsePresetName(v);
             if (!o.graphics.preset) throw badValue("--quality", v, "one of low, medium, high, ultra");
         }},
        {"--render-scale", "N", "percent of the window's pixels the 3D scene is drawn at, 50..100, for this run",
         [](Options& o, const std::string& v) {
             const auto n = parseNumber<int>(v);
             // The bounds come from QualityValues, but the message and the help line spell out 50
             // and 100, so a change to the constants needs both texts changed too.
             if (!n || *n < QualityValues::kMinRenderScale || *n > QualityValues::kMaxRenderScale)
                 throw badValue("--render-scale", v, "a whole percentage from 50 to 100");
             o.graphics.renderScale = *n;
         }},
    };
    return table;
}

const OptionDef* findOption(std::string_view name) {
    for (const OptionDef& d : optionTable())
        if (d.name == name) return &d;
    return nullptr;
}

}  // namespace

// Must agree with the error text in parseOptions and the help line of --replay, which both repeat
// this list. --replay itself belongs here because it is in the given list too.
bool isReplayOption(std::string_view name) {
    return name == "--replay" || name == "--headless" || name == "--data-dir" || name == "--dump" ||
           name == "--window" || name == "--fullscreen";
}

// Empty means no limit. A part frame counts as a whole one: 0.5 s at 0.2 s a frame is 2.5, so 3
// frames, and 0 s gives 0.
std::optional<std::int64_t> Options::frameLimit() const {
    if (frames) return frames;
    if (!seconds) return std::nullopt;
    // A hair below a whole number of frames is that number: 1 s of 1/60 s is 60 frames.
    return static_cast<std::int64_t>(std::ceil(*seconds / frameTime - 1e-9));
}

Options parseOptions(const std::vector<std::string>& args) {
    Options options;
    // Scanned before anything is parsed, so help wins even beside a wrong option. The short -h has
    // no row in the table and is known only here.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            options.help = true;
            return options;
        }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only the first equals sign splits, so "--script=a=b.json" keeps "a=b.json" as its value.
        // With no sign, substr takes the whole argument as the name.
        const std::size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const OptionDef* def = arg.starts_with("--") ? findOption(name) : nullptr;
        if (!def) {
            if (arg.starts_with("-")) throw UsageError("unknown option \"" + name + "\"");
            throw UsageError("unexpected argument \"" + arg + "\"");
        }
        std::string value;
        if (def->value.empty()) {
            if (eq != std::string::npos) throw UsageError(name + " takes no value");
        } else if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken even if it starts with a dash, so "--frames -5" reaches
            // the option's own range check. The increment keeps the loop from reading it again as
            // an option.
            value = args[++i];
        } else {
            throw UsageError(name + " needs a value: " + name + " " + std::string(def->value));
        }
        // Callbacks assign, so of a repeated option the last value stands, while the given list
        // keeps every occurrence in order.
        def->apply(options, value);
        options.given.emplace_back(name, value);
    }
    // Checked after the loop, so it does not matter whether --replay comes before or after the
    // option it excludes.
    if (options.replay) {
        for (const auto& [name, value] : options.given)
            if (!isReplayOption(name))
                throw UsageError("--replay: " + name + " comes from the recording (a replay takes only --headless, "
                                 "--data-dir, --dump, --window and --fullscreen)");
    }
    // Tests whether each was given, not its value, so "--frames 0" conflicts with --seconds as
    // well.
    if (options.frames && options.seconds) throw UsageError("--frames and --seconds both given; use one");
    if (options.play && options.startScene) throw UsageError("--play and --start-scene both given; use one");
    if (options.autoplay && !options.play && !options.script && !options.replay)
        throw UsageError("--autoplay needs --play GROUND:MODE:LEVEL, or a --script that walks the menus to the levels");
    if (options.play && options.play->lastLevel != options.play->level && !options.autoplay)
        throw UsageError("--play: a range of levels is played by --autoplay only");
    return options;
}

std::string helpText() {
    std::string out =
        "Usage: orrin [OPTIONS]\n"
        "       orrin prefs [--data-dir DIR] list | get KEY | set KEY VALUE | reset\n"
        "\n"
        "Starts the game. Without --headless it runs at real-time pace until it quits.\n"
        "\n"
        "Options:\n";
    for (const OptionDef& d : optionTable()) {
        std::string left = "  ";
        left += d.name;
        if (!d.value.empty()) (left += ' ') += d.value;
        // Help starts at column 32. "  --seed N" is padded up to it, while the --play entry is 34
        // characters long and moves its help to the next line; exactly 32 also wraps, as no gap
        // would be left.
        if (left.size() < 32) left.resize(32, ' ');
        else left += "\n" + std::string(32, ' ');
        out += left + std::string(d.help) + "\n";
    }
    // This part is not built from the table, so a change to the script steps or exit codes has to
    // be made here by hand.
    out +=
        "\n"
        "Script steps (a JSON array, run in order between frames):\n"
        "  {\"wait\": S}  {\"frames\": N}  {\"press\": \"Operation\", \"arg\": V}  {\"key\": \"Escape\"}\n"
        "  {\"expect\": {\"scene\": NAME, \"prefs\": {KEY: V}, \"run\": {FIELD: V}, \"text\": TEXT, \"active\": PATH}}\n"
        "  {\"dump\": FILE}\n"
        "--autoplay prints one JSON line a level: result, kills, quota, zones, coins_before,\n"
        "coins_after, game_seconds, real_seconds, frames (and the reason of a loss).\n"
        "A script without --frames or --seconds stops after 10 minutes of frame time.\n"
        "\n"
        "prefs: list prints KEY = VALUE lines (floats always with a point), get prints one value\n"
        "(0 when absent), set stores an integer or else a float, reset deletes every key.\n"
        "\n"
        "Exit status: 0 done, 1 the run failed (a script step, an expectation, the frame limit),\n"
        "2 bad usage (options, script file).\n";
    return out;
}

}  // namespace orrin::app
