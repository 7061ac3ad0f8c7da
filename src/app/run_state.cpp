/*
 * Gives the game's scattered static variables one table, through which they are read, written,
 * reset and printed by name. The rows hold references to the statics and not copies, so a read
 * sees the live value and a write changes the game at once. The alternative a RunValue holds
 * (bool, int or float) is the field's type, and setting, JSON and text conversion all branch on
 * it.
 */
#include "app/run_state.h"

#include <cmath>
#include <limits>

#include "app/value_format.h"
#include "hud/orrin_gameplay_ui_handler.h"
#include "missions/orrin_game_controller.h"
#include "screens/orrin_guns_selection.h"
#include "screens/orrin_mainmenuscript.h"
#include "shooting/bullet_ray_hit.h"
#include "shooting/damage_manager.h"
#include "shooting/follow.h"
#include "shooting/gun.h"
#include "state/global_scripts.h"

namespace orrin::app {

// The names are the keys that scripts and dumps use and need not match the member, as
// MainMenuIndex shows. Every row here takes the default start of false or 0; a static that starts
// otherwise must pass its start as the third argument, or reset would give it the wrong value.
RunState::RunState()
    : fields_{
          runField("CurrLevelIndex", GlobalScripts::CurrLevelIndex),
          runField("GameStarted", GlobalScripts::GameStarted),
          runField("timeOver", GlobalScripts::timeOver),
          runField("Forest", Orrin_Game_Controller::Forest),
          runField("Snow", Orrin_Game_Controller::Snow),
          runField("Desert", Orrin_Game_Controller::Desert),
          runField("challenge", Orrin_Game_Controller::challenge),
          runField("easy", Orrin_Game_Controller::easy),
          runField("g_no", Orrin_Guns_Selection::g_no),
          runField("KilledAnimal", DamageManager::KilledAnimal),
          runField("Bullet_hitted", bulletRayHit::Bullet_hitted),
          runField("Head_s", bulletRayHit::Head_s),
          runField("Body_s", bulletRayHit::Body_s),
          runField("brain_s", bulletRayHit::brain_s),
          runField("Heart_s", bulletRayHit::Heart_s),
          runField("lung_s", bulletRayHit::lung_s),
          runField("followChk", follow::followChk),
          runField("camDetachChk", Gun::camDetachChk),
          runField("isnextClick", Orrin_Guns_Selection::isnextClick),
          runField("AnimalDected", Orrin_GamePlay_UI_Handler::AnimalDected),
          runField("MainMenuIndex", Orrin_MainMenuScript::index),
      } {}

// Matches the exact name. The pointer stays valid as long as this RunState, because only the
// constructor fills fields_.
const RunField* RunState::find(std::string_view name) const {
    for (const RunField& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

std::optional<RunValue> RunState::get(std::string_view name) const {
    const RunField* f = find(name);
    if (!f) return std::nullopt;
    return f->get();
}

bool RunState::set(std::string_view name, const RunValue& value) {
    const RunField* f = find(name);
    // Nothing is converted: the int 3 is refused for a float field. Without this check std::get in
    // the row's setter would throw std::bad_variant_access.
    if (!f || f->get().index() != value.index()) return false;
    f->set(value);
    return true;
}

// Can be const because it writes to the statics behind the rows and leaves fields_ as it is.
void RunState::reset() const {
    for (const RunField& f : fields_) f.set(f.start);
}

std::string RunState::names() const {
    std::string out;
    for (const RunField& f : fields_) out += (out.empty() ? "" : ", ") + f.name;
    return out;
}

nlohmann::json RunState::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const RunField& f : fields_) out[f.name] = runValueJson(f.get());
    return out;
}

nlohmann::json runValueJson(const RunValue& value) {
    return std::visit(
        [](auto v) -> nlohmann::json {
            if constexpr (std::is_same_v<decltype(v), float>) return floatJson(v);
            else return v;
        },
        value);
}

std::string formatRunValue(const RunValue& value) {
    return std::visit(
        [](auto v) -> std::string {
            // Bool needs its own branch, since std::to_string(true) would give "1".
            if constexpr (std::is_same_v<decltype(v), bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<decltype(v), float>) return formatFloat(v);
            else return std::to_string(v);
        },
        value);
}

// The type comes from `like`, never from the JSON: 3 becomes 3.0f for a float, while 3.0 or true
// for an int gives nullopt.
std::optional<RunValue> runValueFromJson(const nlohmann::json& json, const RunValue& like) {
    if (std::holds_alternative<bool>(like)) {
        if (json.is_boolean()) return RunValue(json.get<bool>());
    } else if (std::holds_alternative<int>(like)) {
        if (json.is_number_integer()) {
            const auto v = json.get<long long>();
            // An unsigned value above the long long range would wrap in v: 18446744073709551615
            // reads as -1 and would pass the range test below.
            if (json.is_number_unsigned() && json.get<unsigned long long>() > std::numeric_limits<int>::max())
                return std::nullopt;
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                return RunValue(static_cast<int>(v));
        }
    } else if (json.is_number()) {
        // A double beyond the float range has no float value (the narrowing is undefined).
        const double v = json.get<double>();
        // NaN fails this comparison too and ends as nullopt.
        if (std::abs(v) <= std::numeric_limits<float>::max()) return RunValue(static_cast<float>(v));
    }
    return std::nullopt;
}

}  // namespace orrin::app
