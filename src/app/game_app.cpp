#include "app/game_app.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <stdlib.h>

#include "app/frame_loop.h"
#include "app/game_session.h"
#include "app/hunt_report.h"
#include "app/hunter.h"
#include "app/numbers.h"
#include "app/process_state.h"
#include "app/run_recorder.h"
#include "app/prefs_command.h"
#include "app/state_dump.h"
#include "app/usage_error.h"
#include "app/window_driver.h"
#include "content/scenes/scene_registry.h"
#include "engine/sdl/sdl_window.h"
#include "engine/store/data_dir.h"
#include "state/scene_names.h"

namespace orrin::app {

namespace {

// Long enough for any script, short enough that a stuck one still ends.
constexpr double kScriptTimeLimitSeconds = 600;

// Joins two draws of random_device into 64 bits. The cast comes before the shift because shifting
// a 32-bit value by 32 is undefined.
std::uint64_t randomSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// The scene to start in: --play's gameplay scene, --start-scene, else build index 0.
std::string startScene(const Options& options, const Runtime& rt) {
    if (options.play) {
        if (!rt.hasScene(scenes::kGamePlay)) throw UsageError("--play: there is no gameplay scene to open");
        return std::string(scenes::kGamePlay);
    }
    const auto& list = rt.buildList();
    if (!options.startScene) {
        if (list.empty()) throw UsageError("no scenes in the build list");
        return list.front();
    }
    const std::string& wanted = *options.startScene;
    // Text that parses whole as an int is taken as an index, even if a scene bears that name. With
    // three scenes "2" opens the last one and "3" is refused as outside 0..2.
    if (const auto index = parseNumber<int>(wanted)) {
        if (*index < 0 || *index >= static_cast<int>(list.size()))
            throw UsageError("--start-scene: build index " + wanted + " is outside 0.." +
                             std::to_string(static_cast<int>(list.size()) - 1));
        return list[*index];
    }
    if (!rt.hasScene(wanted)) {
        std::string known;
        for (const std::string& name : list) known += (known.empty() ? "" : ", ") + name;
        throw UsageError("--start-scene: unknown scene \"" + wanted + "\" (scenes: " + known + ")");
    }
    return wanted;
}

// An explicit limit wins and an unscripted run has none. A script gets a cap counted in frames: at
// a frame time of 0.5 s, 600 / 0.5 gives 1200. In a window its real length therefore follows the
// actual frame rate.
std::optional<std::int64_t> frameLimit(const Options& options, bool scripted) {
    if (auto limit = options.frameLimit()) return limit;
    if (!scripted) return std::nullopt;
    return static_cast<std::int64_t>(std::ceil(kScriptTimeLimitSeconds / options.frameTime));
}

// The exit code for how the loop ended, with a message when the run failed.
int endOfRun(LoopEnd end, const Script* script, std::int64_t limit, std::ostream& err) {
    if (!script || script->done()) return kExitOk;
    // The game quit on the script's last step: the script asked for it.
    if (end == LoopEnd::Quit && script->onLastStep()) return kExitOk;
    switch (end) {
        case LoopEnd::FrameLimit:
            err << "orrin: script " << script->position() << " not done when the frame limit of " << limit
                << " frames was reached\n";
            break;
        default: err << "orrin: the game ended during script " << script->position() << '\n'; break;
    }
    return kExitFailed;
}

HunterPlan huntPlan(const Options& options, const FrameDriver& driver, std::ostream& out) {
    HunterPlan plan;
    if (options.play) {
        plan.firstLevel = options.play->level;
        plan.lastLevel = options.play->lastLevel;
        plan.challenge = options.play->challenge;
    } else {
        plan.follow = true;
    }
    plan.personActed = [&driver] { return driver.personActed(); };
    plan.onOutcome = [&out](const HuntOutcome& o) { out << outcomeJson(o).dump() << '\n' << std::flush; };
    return plan;
}

// 0 when every level the hunter played was won, 1 otherwise; a level still being
// played when the run stopped is reported lost.
int endOfHunt(Hunter& hunter, LoopEnd end, Runtime& rt) {
    if (!hunter.handedBack())
        hunter.endUnfinished(rt, end == LoopEnd::FrameLimit ? "frame limit" : "the run ended");
    const auto& played = hunter.outcomes();
    if (hunter.handedBack() && played.empty()) return kExitOk;
    const bool allWon = !played.empty() && std::all_of(played.begin(), played.end(), [](const HuntOutcome& o) { return o.won; });
    return allWon ? kExitOk : kExitFailed;
}

// The options a recording keeps: what shapes the run, not where it shows or stores.
std::vector<std::string> recordedArgs(const Options& options, bool networkReachable) {
    static const std::vector<std::string_view> left{"--record", "--replay", "--headless", "--data-dir", "--dump",
                                                    "--window", "--fullscreen", "--script", "--frames", "--seconds",
                                                    "--seed", "--network"};
    std::vector<std::string> args;
    for (const auto& [name, value] : options.given) {
        if (std::find(left.begin(), left.end(), name) != left.end()) continue;
        args.push_back(name);
        if (!value.empty()) args.push_back(value);
    }
    // The network as this run found it, so the ad layer takes the same branches again.
    args.push_back("--network");
    args.push_back(networkReachable ? "reachable" : "unreachable");
    return args;
}

}  // namespace

Options replayOptions(const Recording& recording, const Options& command) {
    Options options;
    try {
        // A recorded hunt that followed a script has no --play: the script is not replayed,
        // its input is, and the hunter only follows.
        std::vector<std::string> args = recording.args;
        const bool played = std::find(args.begin(), args.end(), "--play") != args.end();
        const bool followed = !played && std::erase(args, "--autoplay") > 0;
        options = parseOptions(args);
        if (followed) options.autoplay = true;
    } catch (const UsageError& e) {
        throw UsageError("--replay: the recording's options: " + std::string(e.what()));
    }
    if (options.replay || options.record) throw UsageError("--replay: the recording's options hold --record or --replay");
    options.headless = command.headless;
    options.dataDir = command.dataDir;
    options.dump = command.dump;
    options.window = command.window;
    options.fullscreen = command.fullscreen;
    options.seed = recording.seed;
    options.frameTime = recording.frameTime;
    options.frames = recording.frames();
    options.seconds.reset();
    options.script.reset();
    return options;
}

std::unique_ptr<FrameDriver> defaultFrameDriver(const Options& options) {
    if (options.headless) return std::make_unique<HeadlessDriver>(options.frameTime);
    return std::make_unique<WindowDriver>(options);
}

int runApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const AppSetup& setup) {
    if (!args.empty() && args.front() == "prefs") return runPrefsCommand({args.begin() + 1, args.end()}, out, err);
    Options options;
    try {
        options = parseOptions(args);
    } catch (const UsageError& e) {
        err << "orrin: " << e.what() << "\nTry 'orrin --help'.\n";
        return kExitUsage;
    }
    if (options.help) {
        out << helpText();
        return kExitOk;
    }
    try {
        if (options.replay) {
            std::optional<Recording> recording;
            Options replaying;
            try {
                recording = Recording::load(*options.replay);
                replaying = replayOptions(*recording, options);
            } catch (const UsageError& e) {
                err << "orrin: " << e.what() << '\n';
                return kExitUsage;
            }
            // Without --data-dir a replay plays in a folder of its own: the player's store is left alone.
            std::optional<std::filesystem::path> scratch;
            if (!replaying.dataDir) {
                std::string pattern = (std::filesystem::temp_directory_path() / "orrin-replay-XXXXXX").string();
                if (!mkdtemp(pattern.data())) {
                    err << "orrin: --replay: cannot make a data folder for the replay\n";
                    return kExitFailed;
                }
                scratch = pattern;
                replaying.dataDir = scratch;
            }
            const int code = runGame(replaying, out, err, setup, &*recording);
            std::error_code ignored;
            if (scratch) std::filesystem::remove_all(*scratch, ignored);
            return code;
        }
        return runGame(options, out, err, setup);
    } catch (const std::exception& e) {
        // Anything the game lets escape ends the run with its message, not an abort.
        err << "orrin: " << e.what() << '\n';
        return kExitFailed;
    }
}

int runGame(const Options& options, std::ostream& out, std::ostream& err, const AppSetup& setup,
            const Recording* replay) {
    // A run in a process that ran one before (tests) starts as a fresh process would.
    resetProcessState();
    RunState run;
    std::optional<Script> script;
    std::filesystem::path dataDir;
    try {
        if (options.script)
            script = Script::load(*options.script, setup.steps ? setup.steps() : builtinSteps(), {run});
    } catch (const UsageError& e) {
        err << "orrin: " << e.what() << '\n';
        return kExitUsage;
    }
    try {
        dataDir = userDataDir(options.dataDir);
    } catch (const std::filesystem::filesystem_error& e) {
        err << "orrin: cannot use the data folder: " << e.what() << '\n';
        return kExitFailed;
    }

    GameSession session(err);
    Runtime& rt = session.runtime();
    session.useAddressOpener(!options.headless);
    (setup.registerScenes ? setup.registerScenes : content::registerScenes)(rt);
    std::string start;
    try {
        start = startScene(options, rt);
    } catch (const UsageError& e) {
        err << "orrin: " << e.what() << '\n';
        return kExitUsage;
    }
    try {
        session.openDataDir(dataDir, options.packagedDir);
    } catch (const DataDirInUse& e) {
        err << "orrin: " << e.what() << '\n';
        return kExitFailed;
    }
    session.attachAdServices(options.platform, options.network, options.headless);
    const std::uint64_t seed = options.seed ? *options.seed : randomSeed();
    rt.random().setSeed(seed);
    rt.log().write("seed " + std::to_string(seed));
    if (options.play) applyPlay(*options.play, run);
    // A recording starts from the store as it stands; a replay from the recorded one.
    if (replay) RunReplayer::restorePrefs(rt, *replay);
    const std::vector<Prefs::Entry> startPrefs = options.record ? rt.prefs().entries() : std::vector<Prefs::Entry>{};
    rt.loadSceneNow(start);

    std::unique_ptr<FrameDriver> driver;
    try {
        driver = setup.makeDriver ? setup.makeDriver(options) : defaultFrameDriver(options);
    } catch (const WindowError& e) {
        err << "orrin: " << e.what() << " (--headless runs without a window)\n";
        return kExitFailed;
    }
    ScriptContext context{rt, run, driver->capture()};
    const auto limit = frameLimit(options, script.has_value());
    std::optional<Hunter> hunter;
    if (options.autoplay) {
        HunterPlan plan = huntPlan(options, *driver, out);
        plan.shadow = replay != nullptr;
        if (setup.adjustHunt) setup.adjustHunt(plan);
        hunter.emplace(std::move(plan));
    }
    std::optional<RunRecorder> recorder;
    std::optional<RunReplayer> replayer;
    try {
        if (options.record) {
            const bool reachable = session.adServices() && session.adServices()->device.isNetworkReachable();
            recorder.emplace(rt, *options.record, seed, options.frameTime, recordedArgs(options, reachable), startPrefs);
        }
    } catch (const std::runtime_error& e) {
        err << "orrin: " << e.what() << '\n';
        return kExitFailed;
    }
    if (replay) replayer.emplace(rt, *replay);
    int code = kExitOk;
    try {
        LoopRun loop{script ? &*script : nullptr, &context, limit, [&session, &recorder, &replayer] {
                         if (recorder) recorder->frameEnded();
                         if (replayer) replayer->frameEnded();
                         session.poll();
                     }, {}, {}};
        if (recorder) loop.frameStarting = [&recorder](double seconds) {
            recorder->frameStarting(seconds);
            return seconds;
        };
        if (replayer) loop.frameStarting = [&replayer](double) { return replayer->frameStarting(); };
        // In a window the game stays with the person once the hunter is done.
        if (hunter) loop.beforeFrame = [&hunter, &rt, headless = options.headless] { return hunter->advance(rt) && headless; };
        const LoopEnd end = runFrames(rt, *driver, session.quitFlag(), loop);
        code = endOfRun(end, script ? &*script : nullptr, limit.value_or(0), err);
        // A --play hunt ends the run when its levels are played, a script cut short with
        // it; following a script, the hunt fails the run only by a lost level.
        if (hunter && options.play) code = endOfHunt(*hunter, end, rt);
        else if (hunter) {
            const int verdict = endOfHunt(*hunter, end, rt);
            if (!hunter->outcomes().empty()) code = std::max(code, verdict);
        }
    } catch (const ScriptFailure& e) {
        err << "orrin: " << e.what() << '\n';
        code = kExitFailed;
    } catch (const ReplayDiverged& e) {
        err << "orrin: " << e.what() << '\n';
        code = kExitFailed;
    }
    if (recorder) recorder->finish();
    rt.log().write("run ended after " + std::to_string(rt.time().frameCount) + " frames");

    if (options.dump) {
        try {
            writeJsonFile(dumpState(rt, run), *options.dump);
        } catch (const std::runtime_error& e) {
            err << "orrin: --dump: " << e.what() << '\n';
            code = kExitFailed;
        }
    }
    // The scenes close as at a scene change, so what a level keeps in the store only
    // while it runs (the kill camera's "SlowMo" permission) is put back before it is
    // saved: quitting in a level must not hand it to the next start.
    std::vector<std::string> open;
    for (const Scene* s : rt.loadedScenes()) open.push_back(s->name());
    for (const std::string& name : open) rt.unloadScene(name);
    session.flush();
    return code;
}

}  // namespace orrin::app
