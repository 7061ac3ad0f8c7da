/*
 * Draws the settings window with ImGui and writes edits straight into the caller's UserSettings.
 * Each frame draw lays out the title, the tabs, the page of the current tab and the footer, and
 * any edit raises changed_, which takeChanged reports and clears. Rebinding a key spans frames: a
 * click in drawBindings stores the action's name in rebinding_, then handleEvent waits for the
 * next usable key or mouse button and passes it to bind. Events therefore have to go through
 * handleEvent first, and those it returns true for are taken.
 */
#include "engine/ui/settings_panel.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/sdl/sdl_input.h"
#include "engine/ui/screen_layout.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_theme.h"
#include "engine/store/user_settings.h"

namespace orrin {

namespace {

// The action is the key into the settings' bindings, and shown is the text on screen. Both are
// plain pointers, so whatever they point at must outlive the row.
struct ActionName {
    const char* action;
    const char* shown;
};
// The order players expect to find them in.
constexpr ActionName kActions[] = {
    {"Fire", "Fire"},         {"Scope", "Scope"},       {"Reload", "Reload"},           {"ZoomIn", "Zoom in"},
    {"ZoomOut", "Zoom out"},  {"Forward", "Forward"},   {"Backward", "Backward"},       {"StrafeLeft", "Strafe left"},
    {"StrafeRight", "Strafe right"}, {"Back", "Back / pause"},
};

// Names without a friendlier form here are shown as they are stored.
std::string shownKey(const std::string& key) {
    if (key == "Mouse0") return "Left mouse";
    if (key == "Mouse1") return "Right mouse";
    if (key == "Mouse2") return "Middle mouse";
    return key;
}

// For example, Mouse0 and R become "Left mouse, R". An action can end up with no key after bind
// gives its key to another one.
std::string shownKeys(const std::vector<std::string>& keys) {
    if (keys.empty()) return "(none)";
    std::string out;
    for (const std::string& k : keys) out += (out.empty() ? "" : ", ") + shownKey(k);
    return out;
}

// A label, then a full-width slider held within [lo, hi].
template <class T>
bool slider(const char* label, T& value, T lo, T hi, const char* format) {
    ImGui::TextUnformatted(label);
    ImGui::SetNextItemWidth(-FLT_MIN);
    // Each slider has the same hidden name "##v", so the label is pushed as an ID to tell them
    // apart. Two sliders with the same label in one place would clash.
    ImGui::PushID(label);
    bool changed;
    // The clamp flag also holds values typed into the slider, which ImGui would otherwise let past
    // the limits.
    if constexpr (std::is_same_v<T, float>)
        changed = ImGui::SliderFloat("##v", &value, lo, hi, format, ImGuiSliderFlags_AlwaysClamp);
    else
        changed = ImGui::SliderInt("##v", &value, lo, hi, format, ImGuiSliderFlags_AlwaysClamp);
    ImGui::PopID();
    return changed;
}

// A label on its own line, then a full-width control: easy to hit with a thumb.
bool percentSlider(const char* label, float& value) {
    // The value is a ratio shown as whole percent. It is written back only on a change, so a
    // stored 0.348 shows as 35% and stays 0.348 until the slider is moved.
    int percent = static_cast<int>(std::lround(value * 100));
    if (!slider(label, percent, 0, 100, "%d%%")) return false;
    value = static_cast<float>(percent) / 100;
    return true;
}

// A label, then a full-width list to pick one of `names` from.
bool choice(const char* label, int& index, std::initializer_list<const char*> names) {
    ImGui::TextUnformatted(label);
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::PushID(label);
    // Combo wants a contiguous array and uses it only during the call, so a local copy is enough.
    const std::vector<const char*> items(names);
    const bool changed = ImGui::Combo("##v", &index, items.data(), static_cast<int>(items.size()));
    ImGui::PopID();
    return changed;
}

template <class Enum>
bool enumChoice(const char* label, Enum& value, std::initializer_list<const char*> names) {
    // The enum's value is used directly as the list position, so its values must run from 0 in the
    // order of the names. Reordering either side alone makes the list pick the wrong setting.
    int index = static_cast<int>(value);
    if (!choice(label, index, names)) return false;
    value = static_cast<Enum>(index);
    return true;
}

}  // namespace

// Drops a waiting rebind on opening as well as closing, so a reopened panel does not catch the
// next key by surprise.
void SettingsPanel::setOpen(bool on) {
    open_ = on;
    rebinding_.clear();
}

// Reading clears the flag, so several edits between two calls are reported once.
bool SettingsPanel::takeChanged() {
    const bool was = changed_;
    changed_ = false;
    return was;
}

bool SettingsPanel::handleEvent(const SDL_Event& e, UserSettings& settings) {
    // Events are taken only while an action waits for its key; otherwise they are left to the
    // caller.
    if (!open_ || rebinding_.empty()) return false;
    switch (e.type) {
        case SDL_KEYDOWN:
            // Repeats from a key still held down are swallowed, so they cannot become the new
            // binding.
            if (e.key.repeat) return true;
            // Checked before binding, which means Escape cannot be assigned to an action from this
            // panel.
            if (e.key.keysym.sym == SDLK_ESCAPE) {
                rebinding_.clear();
                return true;
            }
            // A key without a name is swallowed and the panel goes on waiting.
            if (const std::string name = keyName(e.key.keysym.sym); !name.empty()) bind(settings, name);
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (const std::string name = mouseButtonName(e.button.button); !name.empty()) bind(settings, name);
            return true;
        // Releases are held back during the wait, so they do not reach the caller without the
        // press that went with them.
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONUP: return true;
        default: return false;
    }
}

void SettingsPanel::bind(UserSettings& settings, const std::string& key) {
    // A key serves one action at a time, so it is first taken from whichever has it. Giving R to
    // Fire leaves Reload without R, and Fire's earlier keys are replaced. The order matters:
    // erasing after the assignment would remove the new key as well.
    for (auto& [action, keys] : settings.bindings) std::erase(keys, key);
    settings.bindings[rebinding_] = {key};
    // Cleared only after it has served as the map key above. This also ends the wait.
    rebinding_.clear();
    changed_ = true;
}

void SettingsPanel::draw(UserSettings& settings, const UiFonts& fonts, const ScreenLayout& layout) {
    if (!open_) return;
    const float s = layout.scale;
    // The pivot of 0.5 centres the window on the framebuffer. At 1280 x 720 the scale is 1 and the
    // 900 x 640 window leaves margins of 190 and 40; at 1920 x 1080 it grows to 1350 x 960.
    ImGui::SetNextWindowPos({layout.width / 2, layout.height / 2}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowSize({900 * s, 640 * s}, ImGuiCond_Always);
    ImGui::PushFont(fonts.body());
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
    // ImGui wants End called whatever Begin returns, so End and the body font's pop stand outside
    // this block.
    if (ImGui::Begin("##settings", nullptr, flags)) {
        ImGui::PushFont(fonts.text(theme::kPanelTitleSize * s));
        ImGui::TextUnformatted("Settings");
        ImGui::PopFont();
        drawTabs(s);
        ImGui::Separator();
        // Read after drawTabs, so a click on a tab shows its page in the same frame.
        switch (tab_) {
            case Tab::Game: drawGeneral(settings); break;
            case Tab::Controls: drawBindings(settings, s); break;
            case Tab::Graphics: drawGraphics(settings.graphics); break;
        }
        // Comes after the page because a reset replaces the whole settings object, which the
        // page's widgets and binding rows refer to while they are drawn.
        drawFooter(settings, s);
    }
    ImGui::End();
    ImGui::PopFont();
}

void SettingsPanel::drawTabs(float s) {
    constexpr struct {
        Tab tab;
        const char* label;
    } kTabs[] = {{Tab::Game, "Game"}, {Tab::Controls, "Controls"}, {Tab::Graphics, "Graphics"}};
    const float w = 180 * s, h = 48 * s;
    const ImGuiStyle& style = ImGui::GetStyle();
    // Right-aligns the row by taking three buttons, the two gaps between them and the padding off
    // the window's width. At scale 1 the buttons take 540 of the 900.
    ImGui::SameLine(ImGui::GetWindowWidth() - style.WindowPadding.x - 3 * w - 2 * style.ItemSpacing.x);
    for (const auto& t : kTabs) {
        // Kept in a local because the click below can change tab_. Testing tab_ again for the pop
        // could leave the colour stack unbalanced.
        const bool selected = tab_ == t.tab;
        if (selected) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::ColorConvertU32ToFloat4(theme::kAccent));
        if (ImGui::Button(t.label, {w, h})) tab_ = t.tab;
        if (selected) ImGui::PopStyleColor();
        // The last tab ends the row; a further SameLine would pull the separator up beside it.
        if (t.tab != Tab::Graphics) ImGui::SameLine();
    }
}

void SettingsPanel::drawGeneral(UserSettings& settings) {
    bool changed = false;
    if (ImGui::BeginTable("columns", 2, ImGuiTableFlags_SizingStretchSame | ImGuiTableFlags_PadOuterX)) {
        ImGui::TableNextColumn();
        // The results are joined with |= so that each control is drawn even after an earlier one
        // changed. With || the rest would be skipped for that frame.
        changed |= slider("Look sensitivity", settings.mouseSensitivity, UserSettings::kMinSensitivity,
                               UserSettings::kMaxSensitivity, "%.2fx");
        changed |= slider("Field of view", settings.fieldOfView, UserSettings::kMinFieldOfView,
                               UserSettings::kMaxFieldOfView, "%.0f\xc2\xb0");
        ImGui::Spacing();
        changed |= ImGui::Checkbox("Invert look up/down", &settings.invertY);
        changed |= ImGui::Checkbox("Full screen", &settings.fullscreen);
        changed |= ImGui::Checkbox("On-screen controls", &settings.touchControls);
        changed |= ImGui::Checkbox("Kill camera", &settings.killCamera);
        ImGui::TableNextColumn();
        changed |= percentSlider("Master volume", settings.masterVolume);
        changed |= percentSlider("Music", settings.musicVolume);
        changed |= percentSlider("Effects", settings.effectsVolume);
        ImGui::EndTable();
    }
    // Added to the flag rather than assigned, so a frame without edits does not erase a change not
    // yet taken.
    changed_ |= changed;
}

void SettingsPanel::drawGraphics(GraphicsSettings& g) {
    // The two flags are kept apart because only edits to the quality values call for matching
    // against the presets again.
    bool changed = false, valueChanged = false;
    if (ImGui::BeginTable("graphics", 2, ImGuiTableFlags_SizingStretchSame | ImGuiTableFlags_PadOuterX)) {
        ImGui::TableNextColumn();
        int preset = static_cast<int>(g.preset);
        if (choice("Quality preset", preset, {"Low", "Medium", "High", "Ultra", "Custom"})) {
            // Done before the value controls are drawn, so they already read the settings as the
            // preset left them.
            g.choose(static_cast<QualityPreset>(preset));
            changed = true;
        }
        QualityValues& v = g.values;
        valueChanged |= slider("Render scale", v.renderScale, QualityValues::kMinRenderScale,
                                  QualityValues::kMaxRenderScale, "%d%%");
        valueChanged |= enumChoice("Shadows", v.shadows, {"Off", "Low", "High"});
        valueChanged |= enumChoice("Draw distance", v.drawDistance, {"Near", "Medium", "Far", "Very far"});
        valueChanged |= slider("Scenery density", v.sceneryDensity, QualityValues::kMinDensity,
                                  QualityValues::kMaxDensity, "%d%%");
        ImGui::TableNextColumn();
        valueChanged |= slider("Weather particles", v.weatherDensity, QualityValues::kMinDensity,
                                  QualityValues::kMaxDensity, "%d%%");
        valueChanged |= enumChoice("Post effects", v.postEffects, {"Low", "High"});
        // Finds the list position of the current cap. A cap equal to none of the first four
        // entries stops at 4, which shows as Unlimited. The names below must keep the order of
        // kFrameCaps.
        int cap = 0;
        while (cap < 4 && GraphicsSettings::kFrameCaps[cap] != g.frameCap) ++cap;
        if (choice("Frame cap", cap, {"30", "60", "120", "144", "Unlimited"})) {
            g.frameCap = GraphicsSettings::kFrameCaps[cap];
            changed = true;
        }
        ImGui::Spacing();
        changed |= ImGui::Checkbox("Vertical sync", &g.vsync);
        changed |= ImGui::Checkbox("Show frame rate", &g.showFps);
        ImGui::EndTable();
    }
    // Runs after all the value controls, so it sees this frame's edits together. Picking a preset
    // does not come here by itself.
    if (valueChanged) g.matchPreset();
    changed_ |= changed || valueChanged;
}

void SettingsPanel::drawFooter(UserSettings& settings, float s) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float w = 260 * s, h = 56 * s;
    // Places the two buttons in the lower right corner whatever the page above used. At scale 1
    // they take 520 of the width, plus one gap and the padding.
    ImGui::SetCursorPos({ImGui::GetWindowWidth() - 2 * w - style.ItemSpacing.x - style.WindowPadding.x,
                         ImGui::GetWindowHeight() - h - style.WindowPadding.y});
    if (ImGui::Button("Reset to defaults", {w, h})) {
        const bool fullscreen = settings.fullscreen;  // the window mode is not a control
        // Replaces everything, key bindings included, so what must survive is saved before and put
        // back after. The preset also has to be chosen after this line, or the fresh defaults
        // would overwrite it.
        settings = UserSettings{};
        settings.fullscreen = fullscreen;
        settings.graphics.choose(defaultPreset_);
        // A wait begun before the reset would otherwise put the next key into the fresh bindings.
        rebinding_.clear();
        changed_ = true;
    }
    ImGui::SameLine();
    ImGui::PushStyleColor(ImGuiCol_Button, ImGui::ColorConvertU32ToFloat4(theme::kAccent));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImGui::ColorConvertU32ToFloat4(theme::kAccentHover));
    // Goes through setOpen so that a waiting rebind is dropped too. The current frame is still
    // finished, and draw returns early from the next one.
    if (ImGui::Button("Close", {w, h})) setOpen(false);
    ImGui::PopStyleColor(2);
}

void SettingsPanel::drawBindings(UserSettings& settings, float s) {
    ImGui::TextDisabled("Pick an action, then press a key or a mouse button. Escape cancels.");
    // Leaves 76 * s free below the list, which covers the footer's 56 * s and some space around
    // it. The lower limit on the next line keeps the list usable when little height remains.
    const float height = ImGui::GetContentRegionAvail().y - 76 * s;
    // The main window has scrolling turned off, so a long list of actions scrolls inside this
    // child.
    ImGui::BeginChild("bindings", {0, std::max(height, 60 * s)}, false);
    // Known actions come first in their fixed order. Any others in the settings follow under their
    // raw names, so they can be rebound as well.
    std::vector<ActionName> rows(std::begin(kActions), std::end(kActions));
    for (const auto& entry : settings.bindings) {
        const std::string& action = entry.first;  // named: clang 14 cannot capture a structured binding
        // The added rows point into the map's own keys, so bindings must not lose entries while
        // this list is in use. The click below only records a name.
        if (std::none_of(rows.begin(), rows.end(), [&](const ActionName& a) { return action == a.action; }))
            rows.push_back({action.c_str(), action.c_str()});
    }
    if (ImGui::BeginTable("keys", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_PadOuterX)) {
        ImGui::TableSetupColumn("action", ImGuiTableColumnFlags_WidthStretch, 0.45f);
        ImGui::TableSetupColumn("keys", ImGuiTableColumnFlags_WidthStretch, 0.55f);
        for (const ActionName& row : rows) {
            // A known action that the settings do not contain gets no row.
            auto it = settings.bindings.find(row.action);
            if (it == settings.bindings.end()) continue;
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::AlignTextToFramePadding();
            ImGui::TextUnformatted(row.shown);
            ImGui::TableNextColumn();
            // Two rows can show the same text, such as "(none)", so the action's name keeps their
            // buttons distinct.
            ImGui::PushID(row.action);
            // Taken once, because the button may change rebinding_ before the matching colour pop.
            const bool waiting = rebinding_ == row.action;
            if (waiting) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::ColorConvertU32ToFloat4(theme::kAccentPressed));
            const std::string label = waiting ? std::string("Press a key or button...") : shownKeys(it->second);
            // Only the name is stored here; the binding itself changes later, when handleEvent
            // receives an input. Pressing the waiting row's button clears the name again.
            if (ImGui::Button(label.c_str(), {-FLT_MIN, 0})) rebinding_ = waiting ? std::string() : row.action;
            if (waiting) ImGui::PopStyleColor();
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    ImGui::EndChild();
}

}  // namespace orrin
