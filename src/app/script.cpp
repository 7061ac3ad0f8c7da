/*
 * Turns a JSON array into step objects and runs them in order. The registry picks a factory by the
 * step's key, and parse builds every step up front, so a malformed one is reported before the
 * first step runs. Errors gain context on the way out: the step number in parse, then the file
 * name in load. At run time next_ is the only progress kept here; a step holds its own.
 */
#include "app/script.h"

#include <fstream>
#include <sstream>

#include "app/usage_error.h"
#include "platform/json_text.h"

namespace orrin::app {

std::pair<std::string, std::unique_ptr<ScriptStep>> StepRegistry::make(const nlohmann::json& step,
                                                                       const StepParseContext& ctx) const {
    if (!step.is_object()) throw UsageError("expected an object such as {\"wait\": 1}, got " + json_text::shown(step));
    const std::string* kind = nullptr;
    for (const auto& [key, value] : step.items()) {
        // Keys that name no step are passed over here, as they may be parameters such as
        // "timeout"; the factory judges them.
        if (!factories_.contains(key)) continue;
        if (kind) throw UsageError("\"" + *kind + "\" and \"" + key + "\" in one step; give each its own");
        // Points at the map's own key, which outlives this loop's variables.
        kind = &factories_.find(key)->first;
    }
    if (!kind) throw UsageError("unknown step " + json_text::shown(step) + " (steps: " + keys() + ")");
    return {*kind, factories_.at(*kind)(step, ctx)};
}

std::string StepRegistry::keys() const {
    std::string out;
    for (const auto& [key, factory] : factories_) out += (out.empty() ? "" : ", ") + key;
    return out;
}

StepRegistry builtinSteps() {
    StepRegistry registry;
    addBasicSteps(registry);
    addExpectStep(registry);
    addAnimalStep(registry);
    addShootingSteps(registry);
    return registry;
}

// Catches misspelled parameters: "distnce" beside "animal" would otherwise be ignored and the
// default distance used.
void allowOnlyKeys(const nlohmann::json& step, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : step.items()) {
        bool ok = false;
        for (std::string_view a : allowed) ok = ok || key == a;
        if (!ok) throw UsageError("unexpected " + json_text::shown(key) + " in " + json_text::shown(step));
    }
}

Script Script::load(const std::filesystem::path& file, const StepRegistry& registry, const StepParseContext& ctx) {
    std::ifstream in(file);
    if (!in) throw UsageError("cannot read script " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const std::optional<nlohmann::json> steps = json_text::tryParse(text.str(), error);
    if (!steps) throw UsageError("script " + file.string() + " is " + error);
    try {
        return parse(*steps, registry, ctx);
    } catch (const UsageError& e) {
        throw UsageError("script " + file.string() + ": " + e.what());
    }
}

Script Script::parse(const nlohmann::json& steps, const StepRegistry& registry, const StepParseContext& ctx) {
    if (!steps.is_array()) throw UsageError("expected a JSON array of steps");
    Script script;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        try {
            auto [kind, step] = registry.make(steps[i], ctx);
            script.steps_.push_back({std::move(kind), std::move(step)});
        } catch (const UsageError& e) {
            throw UsageError("step " + std::to_string(i + 1) + ": " + e.what());
        }
    }
    return script;
}

// Steps that finish at once run on in the same call: an "until" that already holds and the
// "expect" after it need no frame between them. On false or a throw next_ stays put, so position()
// still names the step concerned. An empty script is done at once.
bool Script::advance(ScriptContext& ctx) {
    while (next_ < steps_.size()) {
        bool finished = false;
        try {
            finished = steps_[next_].step->advance(ctx);
        } catch (const ScriptFailure& e) {
            throw ScriptFailure("script " + position() + ": " + e.what());
        }
        if (!finished) return false;
        ++next_;
    }
    return true;
}

std::string Script::position() const {
    // Must come first, since steps_[next_] is past the end once the script is done.
    if (done()) return "done after " + std::to_string(steps_.size()) + " steps";
    return "step " + std::to_string(next_ + 1) + " of " + std::to_string(steps_.size()) + " (" + steps_[next_].kind +
           ")";
}

}  // namespace orrin::app
