#pragma once
// The static run state that crosses scene loads, as one table of named fields
// (name, read, write, start-up value). The state dump's "run", a script's expect
// "run", --play and the tests' reset all go through it, so a new piece of run state
// is one more row in RunState's constructor.
#include <nlohmann/json.hpp>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace orrin::app {

using RunValue = std::variant<bool, int, float>;

struct RunField {
    std::string name;
    std::function<RunValue()> get;
    // Takes a value of the field's own type only (RunState::set checks it).
    std::function<void(const RunValue&)> set;
    // The value a fresh process starts with.
    RunValue start;
};

// A row over a bool, int or float field that lives for the process; it starts at
// `start` (false, 0) in a fresh process.
template <class T>
RunField runField(std::string name, T& field, T start = T{}) {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float>);
    return {std::move(name), [&field] { return RunValue(field); },
            [&field](const RunValue& v) { field = std::get<T>(v); }, RunValue(start)};
}

class RunState {
public:
    RunState();
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    const std::vector<RunField>& fields() const { return fields_; }
    const RunField* find(std::string_view name) const;
    std::optional<RunValue> get(std::string_view name) const;
    // False when there is no such field or the value is of another type.
    bool set(std::string_view name, const RunValue& value);
    // Every field back to its start-up value, as in a fresh process.
    void reset() const;
    // "CurrLevelIndex, GameStarted, ..." for messages.
    std::string names() const;

    // Every field by name.
    nlohmann::json toJson() const;

private:
    std::vector<RunField> fields_;
};

nlohmann::json runValueJson(const RunValue& value);
std::string formatRunValue(const RunValue& value);
// `json` read as a value of the type `like` holds: a bool for a bool, an integer
// for an int, any number for a float; nullopt when it does not fit.
std::optional<RunValue> runValueFromJson(const nlohmann::json& json, const RunValue& like);

}  // namespace orrin::app
