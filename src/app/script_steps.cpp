// The script's action steps: wait, frames, press, key and dump.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/buttons.h"
#include "app/script.h"
#include "app/state_dump.h"
#include "app/usage_error.h"
#include "engine/store/user_settings.h"
#include "platform/json_text.h"
#include "platform/ui.h"

namespace orrin::app {

namespace {

using nlohmann::json;

// A step that is done once `frames` frames have passed since it began.
class FramesStep : public ScriptStep {
public:
    // The count is used up by advance, so a step object serves for one run only.
    explicit FramesStep(std::int64_t frames) : left_(frames) {}
    // The test reads the count before lowering it: with frames 2 the calls see 2, 1 and 0 and
    // return false, false, true. With 0 the first call already returns true.
    bool advance(ScriptContext&) override { return left_-- <= 0; }

private:
    std::int64_t left_;
};

// Unscaled time on the frames' own clock: the virtual clock in a headless run.
class WaitStep : public ScriptStep {
public:
    explicit WaitStep(double seconds) : seconds_(seconds) {}
    bool advance(ScriptContext& ctx) override {
        const double now = ctx.rt.time().realtime;
        // The deadline is set on the first advance rather than in the constructor, because steps
        // are built while the script is parsed and the time before this one begins must not count.
        // A wait of 0 is done on that same first call.
        if (!until_) until_ = now + seconds_;
        // Summed frame lengths fall a hair short of a whole second: allow for it.
        return now >= *until_ - 1e-9;
    }

private:
    double seconds_;
    std::optional<double> until_;
};

// Compares a button's bound argument with the script's JSON value, choosing the rule by the type
// the binding holds. Numbers are compared as doubles, so 2.0 matches a bound int 2 and 2.5 does
// not. An object matches by its name or its path, a component by those of the object it sits on,
// and an empty reference matches nothing. A type without a branch here never matches, so a new
// argument type needs its own.
bool argMatches(const OpArg& bound, const json& wanted) {
    return std::visit(
        [&](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            // JSON true is not a number to nlohmann, so a bound bool matches only true or false,
            // and a bound 1 is not matched by true.
            if constexpr (std::is_same_v<T, bool>) return wanted.is_boolean() && wanted.get<bool>() == v;
            else if constexpr (std::is_same_v<T, int>) return wanted.is_number() && wanted.get<double>() == v;
            else if constexpr (std::is_same_v<T, float>)
                return wanted.is_number() && std::abs(wanted.get<double>() - v) <= 1e-6 * std::max(1.0f, std::abs(v));
            else if constexpr (std::is_same_v<T, std::string>) return wanted.is_string() && wanted.get<std::string>() == v;
            else if constexpr (std::is_same_v<T, Ref<GameObject>>)
                return wanted.is_string() && v.get() && (v->name() == wanted.get<std::string>() || v->path() == wanted.get<std::string>());
            else if constexpr (std::is_same_v<T, Ref<Component>>)
                return wanted.is_string() && v.get() && v->hasObject() &&
                       (v->gameObject().name() == wanted.get<std::string>() || v->gameObject().path() == wanted.get<std::string>());
            else return false;
        },
        bound);
}

// Looks the button up when the step runs, not when the script is parsed, so it sees the buttons of
// that moment. It does not wait for one to appear: if none fits on the first call, the step fails
// at once, so a script has to wait beforehand.
class PressStep : public ScriptStep {
public:
    PressStep(std::string op, std::optional<json> arg) : op_(std::move(op)), arg_(std::move(arg)) {}

    bool advance(ScriptContext& ctx) override {
        if (pressed_) return true;  // the frame after the click has run
        Button* button = findButton(ctx.rt);
        if (!button) throw ScriptFailure(notFound(ctx.rt));
        button->click();
        pressed_ = true;
        return false;
    }

private:
    // A binding counts only while its target exists and is not destroyed; the null test must come
    // before isDestroyed. Without an "arg" in the script the operation name alone decides.
    bool bound(const Binding& b) const {
        return b.op == op_ && b.target.get() && !b.target->isDestroyed() && (!arg_ || argMatches(b.arg, *arg_));
    }

    Button* findButton(const Runtime& rt) const {
        return findClickable(rt, [this](const Binding& b) { return bound(b); });
    }

    // Builds the failure text, listing the operations of the buttons that are clickable now so
    // that a wrong name is easy to correct. Clickable buttons bound to Play and Quit end it with
    // "; buttons bound now: Play, Quit".
    std::string notFound(const Runtime& rt) const {
        std::string what = "no active, enabled, interactable button is bound to \"" + op_ + "\"";
        if (arg_) what += " with arg " + json_text::shown(*arg_);
        std::string offered;
        for (Button* b : rt.findObjectsOfType<Button>())
            if (clickable(*b))
                for (const Binding& binding : b->onClick)
                    offered += (offered.empty() ? "" : ", ") + binding.op;
        return what + (offered.empty() ? "; no button can be pressed now" : "; buttons bound now: " + offered);
    }

    std::string op_;
    // Empty when the script gave no "arg", which accepts whatever argument is bound.
    std::optional<json> arg_;
    bool pressed_ = false;
};

// Pressed in the next frame, released in the frame after.
class KeyStep : public ScriptStep {
public:
    explicit KeyStep(std::string key) : key_(std::move(key)) {}
    bool advance(ScriptContext& ctx) override {
        // The stage moves on with each call: press, release, done. Queuing both in one call would
        // leave no frame in which the key is held.
        switch (stage_++) {
            case 0: ctx.rt.input().queuePress(key_); return false;
            case 1: ctx.rt.input().queueRelease(key_); return false;
            default: return true;
        }
    }

private:
    std::string key_;
    int stage_ = 0;
};

class DumpStep : public ScriptStep {
public:
    explicit DumpStep(std::filesystem::path file) : file_(std::move(file)) {}
    bool advance(ScriptContext& ctx) override {
        // A failed write arrives as std::runtime_error and is passed on as a ScriptFailure with
        // the same message, which names the file.
        try {
            writeJsonFile(dumpState(ctx.rt, ctx.run), file_);
        } catch (const std::runtime_error& e) {
            throw ScriptFailure(e.what());
        }
        return true;
    }

private:
    std::filesystem::path file_;
};

class ScreenshotStep : public ScriptStep {
public:
    explicit ScreenshotStep(std::filesystem::path file) : file_(std::move(file)) {}
    bool advance(ScriptContext& ctx) override {
        // The capture pointer is null when nothing is drawn, so it must be tested before use.
        if (!ctx.capture) throw ScriptFailure("screenshot: nothing is drawn in a headless run (run without --headless)");
        try {
            ctx.capture->saveScreenshot(file_);
        } catch (const std::runtime_error& e) {
            throw ScriptFailure(e.what());
        }
        // Logged after the save has returned, so a failed screenshot leaves no such line.
        ctx.rt.log().write("screenshot " + file_.string());
        return true;
    }

private:
    std::filesystem::path file_;
};

// Reads a required, non-empty string. The text in `what` completes the message: {"dump": 5} is
// refused with "dump" wants a file name.
std::string stringValue(const json& step, const char* key, const char* what) {
    const json& v = step.at(key);
    if (!v.is_string() || v.get<std::string>().empty())
        throw UsageError(std::string("\"") + key + "\" wants " + what + ", got " + json_text::shown(v));
    return v.get<std::string>();
}

}  // namespace

// Registers one parser per step name. Each refuses unknown keys, checks its value and only then
// builds the step, so a malformed step is a UsageError at parsing, while trouble met during the
// run is a ScriptFailure.
void addBasicSteps(StepRegistry& registry) {
    registry.add("wait", [](const json& step, const StepParseContext&) -> std::unique_ptr<ScriptStep> {
        allowOnlyKeys(step, {"wait"});
        const json& v = step.at("wait");
        // The type is tested first because get<double> throws on a non-number. The finite test is
        // needed as well, since NaN is not below 0.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
            throw UsageError("\"wait\" wants a number of seconds (0 or more), got " + json_text::shown(v));
        return std::make_unique<WaitStep>(v.get<double>());
    });
    registry.add("frames", [](const json& step, const StepParseContext&) -> std::unique_ptr<ScriptStep> {
        allowOnlyKeys(step, {"frames"});
        const json& v = step.at("frames");
        // A number written 5.0 is a float to nlohmann and is refused; 5 passes. An unsigned value
        // of 2^63 or more turns negative when read as int64 and is refused too.
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0)
            throw UsageError("\"frames\" wants a whole number of frames (0 or more), got " + json_text::shown(v));
        return std::make_unique<FramesStep>(v.get<std::int64_t>());
    });
    registry.add("press", [](const json& step, const StepParseContext&) -> std::unique_ptr<ScriptStep> {
        allowOnlyKeys(step, {"press", "arg"});
        std::optional<json> arg;
        if (step.contains("arg")) {
            const json& given = step.at("arg");
            // Null counts as primitive in nlohmann, so it is excluded by name; objects and arrays
            // fail the first test.
            if (!given.is_primitive() || given.is_null())
                throw UsageError("\"arg\" wants a number, a string or true/false, got " + json_text::shown(given));
            arg = given;
        }
        return std::make_unique<PressStep>(stringValue(step, "press", "an operation name"), std::move(arg));
    });
    registry.add("key", [](const json& step, const StepParseContext&) -> std::unique_ptr<ScriptStep> {
        allowOnlyKeys(step, {"key"});
        std::string key = stringValue(step, "key", "a key name such as \"Escape\"");
        // A misspelt name would press nothing and the script would pass untested.
        const std::vector<std::string>& names = storedKeyNames();
        if (std::find(names.begin(), names.end(), key) == names.end())
            throw UsageError("\"key\" wants a key name such as \"Escape\", \"Space\", \"A\", \"F1\" or \"Mouse0\", got " +
                             json_text::shown(step.at("key")));
        return std::make_unique<KeyStep>(std::move(key));
    });
    registry.add("dump", [](const json& step, const StepParseContext&) -> std::unique_ptr<ScriptStep> {
        allowOnlyKeys(step, {"dump"});
        // The name is only stored here. The file is opened when the step runs, so an unwritable
        // path shows up then and not at parsing.
        return std::make_unique<DumpStep>(stringValue(step, "dump", "a file name"));
    });
    registry.add("screenshot", [](const json& step, const StepParseContext&) -> std::unique_ptr<ScriptStep> {
        allowOnlyKeys(step, {"screenshot"});
        return std::make_unique<ScreenshotStep>(stringValue(step, "screenshot", "a file name"));
    });
}

}  // namespace orrin::app
