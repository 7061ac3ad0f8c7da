#pragma once
// Scripted runs: a JSON array of steps run in order, one at a time, between frames.
//
// Each step is asked to advance before every frame until it reports done; the next
// step starts before the following frame, or at once when the step took no frame.
// Built-in steps (script_steps.cpp, script_expect.cpp):
//   {"wait": S}          frames until S seconds of unscaled (real) time have passed
//   {"frames": N}        N frames
//   {"press": "Op", "arg": V}  clicks a clickable button bound to Op (with that arg), then one frame
//   {"key": "Escape"}    pressed in the next frame, released in the one after; a name the
//                        input knows (platform/input.h)
//   {"expect": {...}}    checks state, takes no frame
//   {"until": {...}, "timeout": S}  frames until the checks hold; fails after S wall-clock
//                        seconds (default 30): outside work ends in wall-clock time
//   {"dump": "FILE"}     writes the state dump, takes no frame
//   {"screenshot": "FILE.png"}  saves the last frame the window drew, takes no frame
//                        (fails in a headless run: nothing is drawn there)
//   {"aim": ...}, {"fire": true}, {"scope": "open"|"close"}, {"zoom": N}, {"reload": true}
//                        the shooting steps (shooting_steps.cpp)
// Later steps plug in through StepRegistry::add.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame_driver.h"
#include "app/run_state.h"
#include "platform/runtime.h"

namespace orrin::app {

// A step that did not hold while running: the run fails with exit code 1.
struct ScriptFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a step reaches while the script runs.
struct ScriptContext {
    Runtime& rt;
    RunState& run;
    FrameCapture* capture = nullptr;  // the window's last frame; none in a headless run
};

class ScriptStep {
public:
    virtual ~ScriptStep() = default;
    // Called before each frame until it returns true. Throws ScriptFailure.
    virtual bool advance(ScriptContext& ctx) = 0;
};

// What a step's JSON is checked against when the script is read.
struct StepParseContext {
    const RunState& run;
};

// Builds a step from its JSON object (which holds the step's key); throws UsageError
// on a value of the wrong type.
using StepFactory = std::function<std::unique_ptr<ScriptStep>(const nlohmann::json& step, const StepParseContext&)>;

class StepRegistry {
public:
    void add(std::string key, StepFactory factory) { factories_[std::move(key)] = std::move(factory); }
    // The step's kind is the one key of the object that names a registered step.
    // Throws UsageError for an unknown step or a bad value.
    std::pair<std::string, std::unique_ptr<ScriptStep>> make(const nlohmann::json& step,
                                                             const StepParseContext& ctx) const;
    std::string keys() const;  // "dump, expect, ..." for messages

private:
    std::map<std::string, StepFactory> factories_;
};

// The steps every run knows.
StepRegistry builtinSteps();
void addBasicSteps(StepRegistry& registry);   // wait, frames, press, key, dump, screenshot
void addExpectStep(StepRegistry& registry);   // expect
void addAnimalStep(StepRegistry& registry);   // animal: an aggressive animal before the player
void addShootingSteps(StepRegistry& registry);  // aim, fire, scope, zoom, reload

// Throws UsageError unless every key of `step` is one of `allowed`.
void allowOnlyKeys(const nlohmann::json& step, std::initializer_list<std::string_view> allowed);

class Script {
public:
    // Throws UsageError (the file cannot be read, is not JSON, or a step is bad).
    static Script load(const std::filesystem::path& file, const StepRegistry& registry, const StepParseContext& ctx);
    static Script parse(const nlohmann::json& steps, const StepRegistry& registry, const StepParseContext& ctx);

    // Advances the steps that can go on before the next frame; true once all are done.
    // Throws ScriptFailure naming the step.
    bool advance(ScriptContext& ctx);
    bool done() const { return next_ == steps_.size(); }
    // The last step is running (it may end the game: a press of the quit button).
    bool onLastStep() const { return next_ + 1 == steps_.size(); }
    // "step 3 of 5 (wait)" for messages.
    std::string position() const;

private:
    struct Entry {
        std::string kind;
        std::unique_ptr<ScriptStep> step;
    };
    std::vector<Entry> steps_;
    std::size_t next_ = 0;
};

}  // namespace orrin::app
