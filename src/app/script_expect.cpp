// The script's "expect" step: checks that hold at that moment, any subset of
//   "scene": NAME            the active scene
//   "prefs": {KEY: V}        stored values, read as the game reads them: an integer
//                            V against the key read as an int, any other number
//                            against it read as a float (absent, or of the other
//                            type, reads 0)
//   "run":   {FIELD: V}      run-state fields
//   "text":  TEXT            an enabled text element of an active object contains TEXT
//   "active": PATH           the object at PATH is active in the hierarchy
//   "shooting": {FIELD: V}   fields of the dump's "shooting" (zone flags, rifle,
//                            crosshair, health, result)
// Every check that fails is named in the one failure, with the actual value.
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <thread>

#include "app/scene_view.h"
#include "app/shooting_view.h"
#include "app/script.h"
#include "app/usage_error.h"
#include "app/value_format.h"
#include "platform/json_text.h"
#include "platform/prefs.h"

namespace orrin::app {

namespace {

using nlohmann::json;

// Returns the failure text, or an empty string when the check holds.
using Check = std::function<std::string(ScriptContext&)>;
using CheckFactory = std::function<std::vector<Check>(const json& value, const StepParseContext&)>;

// Names and texts the game shows: whole, as the player sees them.
std::string quoted(const std::string& s) { return json(s).dump(-1, ' ', false, json::error_handler_t::replace); }

std::string wantString(const json& v, const char* key) {
    if (!v.is_string()) throw UsageError(std::string("expect \"") + key + "\" wants a string, got " + json_text::shown(v));
    return v.get<std::string>();
}

const json& wantObject(const json& v, const char* key) {
    if (!v.is_object()) throw UsageError(std::string("expect \"") + key + "\" wants an object, got " + json_text::shown(v));
    return v;
}

std::vector<Check> sceneCheck(const json& v, const StepParseContext&) {
    return {[name = wantString(v, "scene")](ScriptContext& ctx) -> std::string {
        const Scene* s = ctx.rt.activeScene();
        const std::string actual = s ? s->name() : "(none)";
        return actual == name ? "" : "scene is " + quoted(actual) + ", expected " + quoted(name);
    }};
}

std::string storedText(const Prefs& prefs, const std::string& key) {
    for (const Prefs::Entry& e : prefs.entries())
        if (e.key == key) return formatPref(e);
    return "absent (0)";
}

std::vector<Check> prefsChecks(const json& v, const StepParseContext&) {
    std::vector<Check> checks;
    for (const auto& [key, value] : wantObject(v, "prefs").items()) {
        if (!value.is_number())
            throw UsageError("expect prefs " + quoted(key) + " wants a number, got " + json_text::shown(value));
        const bool isInt = value.is_number_integer();
        const double wanted = value.get<double>();
        checks.push_back([key = key, isInt, wanted, text = json_text::shown(value)](ScriptContext& ctx) -> std::string {
            const Prefs& prefs = ctx.rt.prefs();
            const bool holds = isInt ? prefs.getInt(key) == wanted
                                     : std::abs(prefs.getFloat(key) - wanted) <= 1e-6 * std::max(1.0, std::abs(wanted));
            return holds ? "" : "prefs " + quoted(key) + " is " + storedText(prefs, key) + ", expected " + text;
        });
    }
    return checks;
}

std::vector<Check> runChecks(const json& v, const StepParseContext& parse) {
    std::vector<Check> checks;
    for (const auto& [name, value] : wantObject(v, "run").items()) {
        const RunField* field = parse.run.find(name);
        if (!field) throw UsageError("expect run: unknown field " + quoted(name) + " (fields: " + parse.run.names() + ")");
        const RunValue like = field->get();
        const auto wanted = runValueFromJson(value, like);
        if (!wanted)
            throw UsageError("expect run " + quoted(name) + " wants a value like " + formatRunValue(like) + ", got " +
                             json_text::shown(value));
        checks.push_back([name = name, wanted = *wanted](ScriptContext& ctx) -> std::string {
            const RunValue actual = *ctx.run.get(name);
            const bool holds = std::holds_alternative<float>(actual)
                                   ? std::abs(std::get<float>(actual) - std::get<float>(wanted)) <=
                                         1e-6f * std::max(1.0f, std::abs(std::get<float>(wanted)))
                                   : actual == wanted;
            return holds ? "" : "run " + quoted(name) + " is " + formatRunValue(actual) + ", expected " +
                                    formatRunValue(wanted);
        });
    }
    return checks;
}

std::vector<Check> textCheck(const json& v, const StepParseContext&) {
    return {[text = wantString(v, "text")](ScriptContext& ctx) -> std::string {
        std::string shown;
        for (const ShownText& t : shownTexts(ctx.rt)) {
            if (t.text.find(text) != std::string::npos) return "";
            shown += (shown.empty() ? "" : ", ") + quoted(t.text);
        }
        return "no shown text contains " + quoted(text) + (shown.empty() ? "; no text is shown" : "; shown: " + shown);
    }};
}

std::vector<Check> activeCheck(const json& v, const StepParseContext&) {
    return {[path = wantString(v, "active")](ScriptContext& ctx) -> std::string {
        if (ctx.rt.find(path)) return "";
        return quoted(path) + (findIncludingInactive(ctx.rt, path) ? " is inactive" : " does not exist") +
               ", expected active";
    }};
}

std::vector<Check> shootingChecks(const json& v, const StepParseContext&) {
    std::vector<Check> checks;
    for (const auto& [name, value] : wantObject(v, "shooting").items()) {
        checks.push_back([name = name, value = value](ScriptContext& ctx) -> std::string {
            const json all = dumpShooting(ctx.rt);
            if (!all.contains(name)) return "shooting has no field " + quoted(name);
            const json& actual = all[name];
            const bool holds = actual.is_number() && value.is_number()
                                   ? std::abs(actual.get<double>() - value.get<double>()) <= 1e-4
                                   : actual == value;
            return holds ? "" : "shooting " + quoted(name) + " is " + json_text::shown(actual) + ", expected " + json_text::shown(value);
        });
    }
    return checks;
}

const std::map<std::string, CheckFactory>& checkTable() {
    static const std::map<std::string, CheckFactory> table{
        {"scene", sceneCheck}, {"prefs", prefsChecks}, {"run", runChecks},
        {"text", textCheck},   {"active", activeCheck}, {"shooting", shootingChecks},
    };
    return table;
}

std::string failures(const std::vector<Check>& checks, ScriptContext& ctx) {
    std::string failed;
    for (const Check& c : checks)
        if (std::string f = c(ctx); !f.empty()) failed += (failed.empty() ? "" : "; ") + f;
    return failed;
}

class ExpectStep : public ScriptStep {
public:
    explicit ExpectStep(std::vector<Check> checks) : checks_(std::move(checks)) {}
    bool advance(ScriptContext& ctx) override {
        if (const std::string failed = failures(checks_, ctx); !failed.empty())
            throw ScriptFailure("expectation failed: " + failed);
        return true;
    }

private:
    std::vector<Check> checks_;
};

// The checks of an "expect" or "until" object.
std::vector<Check> parseChecks(const json& what, const char* step, const StepParseContext& parse) {
    if (!what.is_object() || what.empty())
        throw UsageError(std::string("\"") + step +
                         "\" wants an object of checks (scene, prefs, run, text, active, shooting), got " + json_text::shown(what));
    std::vector<Check> checks;
    for (const auto& [key, value] : what.items()) {
        const auto it = checkTable().find(key);
        if (it == checkTable().end())
            throw UsageError("unknown expectation " + quoted(key) + " (scene, prefs, run, text, active, shooting)");
        for (Check& c : it->second(value, parse)) checks.push_back(std::move(c));
    }
    return checks;
}

// Frames until the checks hold. Outside work (a background load's preparation on its
// worker, a web request) ends in wall-clock time however fast the frames run, so the
// limit is in wall-clock seconds; while waiting, frames are spaced a millisecond apart
// so the worker gets the core.
class UntilStep : public ScriptStep {
public:
    UntilStep(std::vector<Check> checks, double timeout) : checks_(std::move(checks)), timeout_(timeout) {}
    bool advance(ScriptContext& ctx) override {
        const auto now = std::chrono::steady_clock::now();
        if (!started_) started_ = now;
        const std::string failed = failures(checks_, ctx);
        if (failed.empty()) return true;
        if (std::chrono::duration<double>(now - *started_).count() > timeout_)
            throw ScriptFailure("still not so after " + json(timeout_).dump() + " s: " + failed);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
    }

private:
    std::vector<Check> checks_;
    double timeout_;
    std::optional<std::chrono::steady_clock::time_point> started_;
};

}  // namespace

void addExpectStep(StepRegistry& registry) {
    registry.add("expect", [](const json& step, const StepParseContext& parse) -> std::unique_ptr<ScriptStep> {
        allowOnlyKeys(step, {"expect"});
        return std::make_unique<ExpectStep>(parseChecks(step.at("expect"), "expect", parse));
    });
    registry.add("until", [](const json& step, const StepParseContext& parse) -> std::unique_ptr<ScriptStep> {
        allowOnlyKeys(step, {"until", "timeout"});
        double timeout = 30;
        if (step.contains("timeout")) {
            const json& v = step.at("timeout");
            if (!v.is_number() || !(v.get<double>() > 0))
                throw UsageError("\"timeout\" wants a number of seconds above 0, got " + json_text::shown(v));
            timeout = v.get<double>();
        }
        return std::make_unique<UntilStep>(parseChecks(step.at("until"), "until", parse), timeout);
    });
}

}  // namespace orrin::app
