#pragma once
// The player's own settings: look, field of view, volumes, window mode, on-screen
// controls, the kill camera, key bindings and graphics quality. Stored under keys of their own
// ("settings." ...), apart from the game's keys; the settings panel edits them.
#include <map>
#include <string>
#include <vector>

#include "engine/store/graphics_settings.h"

namespace orrin {

class Log;
class Prefs;
class Runtime;

struct UserSettings {
    using Bindings = std::map<std::string, std::vector<std::string>, std::less<>>;

    // Ranges enforced on load; the panel offers the same ones.
    static constexpr float kMinSensitivity = 0.1f, kMaxSensitivity = 5.0f;
    static constexpr float kMinFieldOfView = 40.0f, kMaxFieldOfView = 90.0f;
    // Keys one action may be bound to.
    static constexpr int kMaxKeysPerAction = 4;

    float mouseSensitivity = 1;
    bool invertY = false;
    float fieldOfView = 60;
    float masterVolume = 1, musicVolume = 1, effectsVolume = 1;
    bool fullscreen = false;
    bool touchControls = true;
    // The slow-motion camera that rides the level's last, killing bullet.
    bool killCamera = true;
    Bindings bindings = defaultBindings();
    GraphicsSettings graphics;

    static Bindings defaultBindings();

    // Absent keys read the defaults; values of the wrong type, not finite or naming no
    // key fall back to the default with a log line, numbers out of range are clamped.
    // Graphics: without a stored preset the game starts on `firstStart`; a quality value
    // out of range or of the wrong type is logged and replaced by the preset's value.
    static UserSettings load(const Prefs& prefs, Log* log = nullptr, QualityPreset firstStart = QualityPreset::High);
    // Whether the player's quality choice is stored (it wins over the first start's guess).
    static bool hasQualityChoice(const Prefs& prefs);
    // Every setting, or with `before` (what was loaded or saved last) only the ones
    // changed since: a setting another process changed meanwhile is left as it is.
    void save(Prefs& prefs, const UserSettings* before = nullptr) const;
    // Volumes into the runtime's audio settings, bindings into its input. Look and
    // field of view are read by the window driver each frame, graphics when they change.
    void apply(Runtime& rt) const;

    bool operator==(const UserSettings&) const = default;
};

// Every key name the input knows (see platform/input.h). A binding is stored as its
// index here, so names are only ever appended, never reordered.
const std::vector<std::string>& storedKeyNames();

}  // namespace orrin
