/*
 * Keeps the named presets in one table and converts both ways: choose() copies a row's values into
 * the settings, and matchPreset() finds the row equal to them. Custom has no row, so lookups treat
 * it apart. The rest guesses a preset from the renderer's name and lays command-line choices over
 * the settings.
 */
#include "engine/store/graphics_settings.h"

#include <algorithm>
#include <cctype>

namespace orrin {

namespace {

// The values are filled by position, so the rows depend on the member order of QualityValues.
struct PresetRow {
    QualityPreset preset;
    const char* name;
    QualityValues values;
};

// Low is sized for a software rasteriser on two cores; the post effects the game needs
// (the thermal palette, the kill camera's blur) are on in every row.
const PresetRow kPresets[] = {
    {QualityPreset::Low, "Low", {50, ShadowQuality::Off, DrawDistance::Near, 40, 35, PostEffectsQuality::Low}},
    {QualityPreset::Medium, "Medium", {75, ShadowQuality::Low, DrawDistance::Medium, 70, 60, PostEffectsQuality::Low}},
    {QualityPreset::High, "High", {100, ShadowQuality::High, DrawDistance::Far, 100, 100, PostEffectsQuality::High}},
    {QualityPreset::Ultra, "Ultra", {100, ShadowQuality::High, DrawDistance::VeryFar, 100, 100, PostEffectsQuality::High}},
};

const PresetRow& row(QualityPreset p) {
    for (const PresetRow& r : kPresets)
        if (r.preset == p) return r;
    // Picked by index: a row inserted above High would change what Custom reads as.
    return kPresets[2];  // Custom starts from High
}

}  // namespace

QualityValues GraphicsSettings::presetValues(QualityPreset preset) { return row(preset).values; }

void GraphicsSettings::choose(QualityPreset p) {
    preset = p;
    if (p != QualityPreset::Custom) values = presetValues(p);
}

void GraphicsSettings::matchPreset() {
    preset = QualityPreset::Custom;
    // The last equal row wins, so rows must differ. High with its draw distance changed to VeryFar
    // equals the Ultra row and becomes Ultra.
    for (const PresetRow& r : kPresets)
        if (r.values == values) preset = r.preset;
}

const char* presetName(QualityPreset preset) {
    // Custom is answered first because row() would name it "High".
    return preset == QualityPreset::Custom ? "Custom" : row(preset).name;
}

std::optional<QualityPreset> parsePresetName(std::string_view name) {
    for (const PresetRow& r : kPresets) {
        const std::string_view want = r.name;
        // Sizes are compared first because std::equal reads as many characters from name as want
        // has.
        if (want.size() == name.size() &&
            std::equal(want.begin(), want.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return r.preset;
    }
    return std::nullopt;
}

bool isSoftwareRenderer(std::string_view rendererName) {
    std::string lower(rendererName);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

QualityPreset guessPreset(std::string_view rendererName) {
    return isSoftwareRenderer(rendererName) ? QualityPreset::Low : QualityPreset::High;
}

// A cap of 60 gives about 0.0167 s; zero or less skips the division.
double framePeriod(int frameCap) { return frameCap > 0 ? 1.0 / frameCap : 0.0; }

void GraphicsOverride::applyTo(GraphicsSettings& g) const {
    // The preset goes first so that the scale replaces its value. Low with scale 75 matches no row
    // and ends as Custom; with 50 it stays Low.
    if (preset) g.choose(*preset);
    if (renderScale) {
        g.values.renderScale = *renderScale;
        g.matchPreset();
    }
}

}  // namespace orrin
