#pragma once
// The player's graphics quality: a preset (Low, Medium, High, Ultra) that sets every
// quality value at once, or Custom once one of them is changed by hand; vertical sync,
// the frame cap and the frame-rate counter sit beside the preset and are not part of it.
#include <optional>
#include <string>
#include <string_view>

namespace orrin {

enum class QualityPreset { Low, Medium, High, Ultra, Custom };
enum class ShadowQuality { Off, Low, High };
enum class DrawDistance { Near, Medium, Far, VeryFar };
enum class PostEffectsQuality { Low, High };

struct QualityValues {
    static constexpr int kMinRenderScale = 50, kMaxRenderScale = 100;
    static constexpr int kMinDensity = 25, kMaxDensity = 100;

    int renderScale = 100;  // percent of the window's pixels the 3D scene is drawn at
    ShadowQuality shadows = ShadowQuality::High;
    DrawDistance drawDistance = DrawDistance::Far;
    int sceneryDensity = 100;  // percent of the small scenery props drawn
    int weatherDensity = 100;  // percent of the rain, snow and sand particles drawn
    PostEffectsQuality postEffects = PostEffectsQuality::High;

    bool operator==(const QualityValues&) const = default;
};

struct GraphicsSettings {
    // Frame caps offered; 0 is unlimited.
    static constexpr int kFrameCaps[] = {30, 60, 120, 144, 0};

    QualityPreset preset = QualityPreset::High;
    QualityValues values = presetValues(QualityPreset::High);
    bool vsync = true;
    int frameCap = 60;
    bool showFps = false;

    // The values a named preset stands for (Custom reads as High).
    static QualityValues presetValues(QualityPreset preset);
    // Sets the preset and its values; Custom keeps the values as they are.
    void choose(QualityPreset p);
    // After a value was changed by hand: the preset whose values these are, else Custom.
    void matchPreset();

    bool operator==(const GraphicsSettings&) const = default;
};

// "Low", "Medium", "High", "Ultra", "Custom".
const char* presetName(QualityPreset preset);
// "low|medium|high|ultra" (any case), as the command line takes it; Custom is not one.
std::optional<QualityPreset> parsePresetName(std::string_view name);

// Mesa's software rasterisers (llvmpipe, softpipe, swrast) by the GL_RENDERER string.
bool isSoftwareRenderer(std::string_view rendererName);
// The preset a first start picks: Low on a software rasteriser, otherwise High.
QualityPreset guessPreset(std::string_view rendererName);

// Seconds between frames for a frame cap; 0 (unlimited) is 0.
double framePeriod(int frameCap);

// One run's choice from the command line, laid over the stored settings (not stored).
struct GraphicsOverride {
    std::optional<QualityPreset> preset;
    std::optional<int> renderScale;
    bool empty() const { return !preset && !renderScale; }
    void applyTo(GraphicsSettings& g) const;
};

}  // namespace orrin
