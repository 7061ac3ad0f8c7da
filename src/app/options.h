#pragma once
// The game's command line (everything but the "prefs" subcommand).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/play_option.h"
#include "engine/device/desktop_device.h"
#include "platform/device.h"
#include "engine/store/graphics_settings.h"

namespace orrin::app {

struct WindowSize {
    int width = 1280;
    int height = 720;
};

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    double frameTime = 1.0 / 60.0;
    // A window run whose every frame covers frameTime, whatever the wall clock did: it
    // repeats exactly, as a headless run does, however busy the machine is.
    bool fixedStep = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> startScene;  // a name or a build index, as given
    std::optional<PlayChoice> play;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dump;
    // The built-in hunter plays the --play level (or range) through the controls.
    bool autoplay = false;
    WindowSize window;
    bool fullscreen = false;
    // The device the game believes it runs on: the phone by default (the ad layer runs).
    DevicePlatform platform = DevicePlatform::Android;
    NetworkMode network = NetworkMode::Auto;
    std::optional<std::filesystem::path> packagedDir;
    GraphicsOverride graphics;  // --quality, --render-scale: this run only
    // --record: every input event of the run, with the seed and the options, to a file.
    std::optional<std::filesystem::path> record;
    // --replay: the run a recording holds, played back (its options come from the file).
    std::optional<std::filesystem::path> replay;
    // Every option as given, as "--name" and its value ("" for a flag), in order.
    std::vector<std::pair<std::string, std::string>> given;

    // --frames, or --seconds as frames of frameTime (rounded up); nullopt: no limit.
    std::optional<std::int64_t> frameLimit() const;
};

// Accepts "--name value" and "--name=value". Throws UsageError.
Options parseOptions(const std::vector<std::string>& args);
// The options a replay takes from its own command line; the rest come from the recording.
bool isReplayOption(std::string_view name);
std::string helpText();

}  // namespace orrin::app
