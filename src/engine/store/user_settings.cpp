/*
 * Turns stored preferences into a UserSettings value and back, and hands volumes and bindings to
 * the running game. load() takes one snapshot of the "settings." entries in StoredValues, whose
 * typed readers overwrite a default-built UserSettings, so a key that is absent or refused leaves
 * what was there before. save() writes the same keys, either all of them or those that differ from
 * an earlier copy. Both sides must agree on key names and on int or float, since a reader refuses
 * an entry of the other type. Key bindings travel as positions in storedKeyNames().
 */
#include "engine/store/user_settings.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/runtime.h"

namespace orrin {

namespace {

constexpr char kPrefix[] = "settings.";

std::string bindingKey(const std::string& action, const std::string& part) {
    return std::string(kPrefix) + "binding." + action + "." + part;
}

// What the store holds, by key, so a value of the wrong type is told from a 0.
class StoredValues {
public:
    StoredValues(const Prefs& prefs, Log* log) : log_(log) {
        // The map's pair copies the key before the entry is moved, because a pair builds its first
        // member first. The moved entry still carries its own key, which the log lines use.
        for (Prefs::Entry& e : prefs.entries())
            if (e.key.starts_with(kPrefix)) entries_.emplace(e.key, std::move(e));
    }

    void readFloat(const char* name, float& out, float lo, float hi) const {
        const Prefs::Entry* e = find(std::string(kPrefix) + name);
        if (!e) return;
        // Tested before the clamp: std::clamp lets a NaN through, and an infinity would turn into
        // one of the limits instead of the default.
        if (!e->isFloat || !std::isfinite(e->floatValue)) return fallBack(e->key);
        out = std::clamp(e->floatValue, lo, hi);
        if (out != e->floatValue) note(e->key + " out of range, clamped");
    }

    // A whole number `valid` accepts; anything else is logged and `out` stays.
    template <class Valid>
    void readInt(const char* name, int& out, Valid valid, const char* fallback = "the default") const {
        const Prefs::Entry* e = find(std::string(kPrefix) + name);
        if (!e) return;
        if (e->isFloat || !valid(e->intValue)) return fallBack(e->key, fallback);
        out = e->intValue;
    }

    // Fits enums numbered from 0 to `last` without gaps, as a number in that span is simply cast
    // back. `v` starts as the current value, so after a refused or absent entry the cast returns
    // the enumerator that was already there.
    template <class Enum>
    void readEnum(const char* name, Enum& out, Enum last, const char* fallback) const {
        int v = static_cast<int>(out);
        readInt(name, v, [&](int x) { return x >= 0 && x <= static_cast<int>(last); }, fallback);
        out = static_cast<Enum>(v);
    }

    void readBool(const char* name, bool& out) const {
        const Prefs::Entry* e = find(std::string(kPrefix) + name);
        if (!e) return;
        // Only the two numbers save() writes for a bool are taken; a stored 2 is logged and
        // refused, not read as true.
        if (e->isFloat || (e->intValue != 0 && e->intValue != 1)) return fallBack(e->key);
        out = e->intValue == 1;
    }

    // The stored keys of an action, or nothing (the default stays) when absent or corrupt.
    void readBinding(const std::string& action, std::vector<std::string>& out) const {
        const Prefs::Entry* count = find(bindingKey(action, "count"));
        if (!count) return;
        // A count of 0 is valid and leaves the action without keys, unlike an absent count, which
        // keeps its default keys.
        if (count->isFloat || count->intValue < 0 || count->intValue > UserSettings::kMaxKeysPerAction)
            return fallBack(count->key);
        const auto& names = storedKeyNames();
        // Collected aside and moved to `out` only after all slots have passed, so one bad slot
        // keeps the whole default list instead of a mix. Count 2 with slots 0 and 26 gives "A" and
        // "0"; if slot 1 is missing, `out` is not touched.
        std::vector<std::string> keys;
        for (int i = 0; i < count->intValue; ++i) {
            const std::string key = bindingKey(action, std::to_string(i));
            const Prefs::Entry* e = find(key);
            if (!e || e->isFloat || e->intValue < 0 || e->intValue >= static_cast<int>(names.size()))
                return fallBack(key);
            keys.push_back(names[static_cast<std::size_t>(e->intValue)]);
        }
        out = std::move(keys);
    }

private:
    const Prefs::Entry* find(const std::string& key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    void fallBack(const std::string& key, const char* fallback = "the default") const {
        note(key + " holds no usable value, using " + fallback);
    }
    void note(const std::string& text) const {
        if (log_) log_->write("settings: " + text);
    }

    std::map<std::string, Prefs::Entry> entries_;
    Log* log_;
};

int keyIndex(const std::string& name) {
    const auto& names = storedKeyNames();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace

const std::vector<std::string>& storedKeyNames() {
    // Built on the first call and shared afterwards. The positions follow from the order of the
    // loops: A to Z take 0 to 25, the digits 26 to 35, F1 to F12 36 to 47, then Escape 48 up to
    // Mouse2 61. A name inserted in the middle would shift the later ones and make stored bindings
    // read as other keys.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (char c = 'A'; c <= 'Z'; ++c) n.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) n.emplace_back(1, c);
        for (int f = 1; f <= 12; ++f) n.push_back(std::string(1, 'F').append(std::to_string(f)));
        for (const char* s : {"Escape", "Space", "Return", "Tab", "Backspace", "Up", "Down", "Left", "Right",
                              "LeftShift", "LeftControl", "Mouse0", "Mouse1", "Mouse2"})
            n.emplace_back(s);
        return n;
    }();
    return names;
}

UserSettings::Bindings UserSettings::defaultBindings() { return Input::defaultBindings(); }

namespace {

// The preset first (the first start's guess when none is stored), then each quality
// value over the preset's own; a value no longer matching the preset makes it Custom.
void readGraphics(const StoredValues& stored, GraphicsSettings& g, QualityPreset firstStart) {
    g.choose(firstStart);
    QualityPreset preset = firstStart;
    stored.readEnum("quality", preset, QualityPreset::Custom, "the first start's guess");
    g.choose(preset);
    QualityValues& v = g.values;
    constexpr const char* kPresetValue = "the preset's value";
    const auto percent = [](int lo) { return [lo](int x) { return x >= lo && x <= 100; }; };
    stored.readInt("renderScale", v.renderScale, percent(QualityValues::kMinRenderScale), kPresetValue);
    stored.readEnum("shadowQuality", v.shadows, ShadowQuality::High, kPresetValue);
    stored.readEnum("drawDistance", v.drawDistance, DrawDistance::VeryFar, kPresetValue);
    stored.readInt("sceneryDensity", v.sceneryDensity, percent(QualityValues::kMinDensity), kPresetValue);
    stored.readInt("weatherDensity", v.weatherDensity, percent(QualityValues::kMinDensity), kPresetValue);
    stored.readEnum("postEffects", v.postEffects, PostEffectsQuality::High, kPresetValue);
    // Runs after the last quality value is read, so that it judges the final set; the settings
    // read below it cannot sway the preset.
    g.matchPreset();
    stored.readBool("vsync", g.vsync);
    // A cap must be one of the listed values; a number between two of them is refused, not
    // rounded.
    stored.readInt("frameCap", g.frameCap, [](int x) {
        return std::find(std::begin(GraphicsSettings::kFrameCaps), std::end(GraphicsSettings::kFrameCaps), x) !=
               std::end(GraphicsSettings::kFrameCaps);
    });
    stored.readBool("showFps", g.showFps);
}

// Writes the whole group under the keys readGraphics() reads. Enums go out as their numbers, so
// renumbering an enumerator would change the meaning of settings already stored.
void saveGraphics(Prefs& prefs, const GraphicsSettings& g) {
    const std::string p = kPrefix;
    const QualityValues& v = g.values;
    prefs.setInt(p + "quality", static_cast<int>(g.preset));
    prefs.setInt(p + "renderScale", v.renderScale);
    prefs.setInt(p + "shadowQuality", static_cast<int>(v.shadows));
    prefs.setInt(p + "drawDistance", static_cast<int>(v.drawDistance));
    prefs.setInt(p + "sceneryDensity", v.sceneryDensity);
    prefs.setInt(p + "weatherDensity", v.weatherDensity);
    prefs.setInt(p + "postEffects", static_cast<int>(v.postEffects));
    prefs.setInt(p + "vsync", g.vsync ? 1 : 0);
    prefs.setInt(p + "frameCap", g.frameCap);
    prefs.setInt(p + "showFps", g.showFps ? 1 : 0);
}

}  // namespace

bool UserSettings::hasQualityChoice(const Prefs& prefs) { return prefs.hasKey(std::string(kPrefix) + "quality"); }

UserSettings UserSettings::load(const Prefs& prefs, Log* log, QualityPreset firstStart) {
    UserSettings s;
    const StoredValues stored(prefs, log);
    stored.readFloat("mouseSensitivity", s.mouseSensitivity, kMinSensitivity, kMaxSensitivity);
    stored.readBool("invertY", s.invertY);
    stored.readFloat("fieldOfView", s.fieldOfView, kMinFieldOfView, kMaxFieldOfView);
    stored.readFloat("masterVolume", s.masterVolume, 0, 1);
    stored.readFloat("musicVolume", s.musicVolume, 0, 1);
    stored.readFloat("effectsVolume", s.effectsVolume, 0, 1);
    stored.readBool("fullscreen", s.fullscreen);
    stored.readBool("touchControls", s.touchControls);
    stored.readBool("killCamera", s.killCamera);
    // Walks the default actions, so a stored binding for an action the defaults lack is not looked
    // up.
    for (auto& [action, keys] : s.bindings) stored.readBinding(action, keys);
    readGraphics(stored, s.graphics, firstStart);
    return s;
}

void UserSettings::save(Prefs& prefs, const UserSettings* before) const {
    const std::string p = kPrefix;
    auto changed = [&](auto UserSettings::*field) { return !before || before->*field != this->*field; };
    if (changed(&UserSettings::mouseSensitivity)) prefs.setFloat(p + "mouseSensitivity", mouseSensitivity);
    if (changed(&UserSettings::invertY)) prefs.setInt(p + "invertY", invertY ? 1 : 0);
    if (changed(&UserSettings::fieldOfView)) prefs.setFloat(p + "fieldOfView", fieldOfView);
    if (changed(&UserSettings::masterVolume)) prefs.setFloat(p + "masterVolume", masterVolume);
    if (changed(&UserSettings::musicVolume)) prefs.setFloat(p + "musicVolume", musicVolume);
    if (changed(&UserSettings::effectsVolume)) prefs.setFloat(p + "effectsVolume", effectsVolume);
    if (changed(&UserSettings::fullscreen)) prefs.setInt(p + "fullscreen", fullscreen ? 1 : 0);
    if (changed(&UserSettings::touchControls)) prefs.setInt(p + "touchControls", touchControls ? 1 : 0);
    if (changed(&UserSettings::killCamera)) prefs.setInt(p + "killCamera", killCamera ? 1 : 0);
    // Graphics are saved as one group: changing showFps alone also rewrites the preset and the
    // quality values.
    if (!before || before->graphics != graphics) saveGraphics(prefs, graphics);
    for (const auto& [action, keys] : bindings) {
        if (before) {
            const auto old = before->bindings.find(action);
            if (old != before->bindings.end() && old->second == keys) continue;
        }
        // Counts the keys written, not the keys seen, so the slots stay without gaps: "A", an
        // unknown name and "B" give slot 0 = 0, slot 1 = 1 and count 2. A gap below the count
        // would make readBinding() refuse the list.
        int count = 0;
        for (const std::string& key : keys) {
            const int index = keyIndex(key);
            if (index < 0 || count == kMaxKeysPerAction) continue;  // nothing the input can name
            prefs.setInt(bindingKey(action, std::to_string(count++)), index);
        }
        prefs.setInt(bindingKey(action, "count"), count);
        // Removes slots left by a longer earlier list: going from three keys to one deletes slots
        // 1 and 2.
        for (int i = count; i < kMaxKeysPerAction; ++i)
            if (const std::string stale = bindingKey(action, std::to_string(i)); prefs.hasKey(stale)) prefs.deleteKey(stale);
    }
}

void UserSettings::apply(Runtime& rt) const {
    rt.audioSettings.masterVolume = masterVolume;
    rt.audioSettings.musicVolume = musicVolume;
    rt.audioSettings.effectsVolume = effectsVolume;
    for (const auto& [action, keys] : bindings) rt.input().bind(action, keys);
}

}  // namespace orrin
