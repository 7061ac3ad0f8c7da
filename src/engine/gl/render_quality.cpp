/*
 * Translates the player's quality values into renderer settings: percentages become fractions (75
 * gives 0.75), and the named levels pick fixed numbers or a row of the distance table.
 */
#include "engine/gl/render_quality.h"

namespace orrin {

namespace {

struct DistanceRow {
    float terrainErrorPixels;  // coarser terrain sooner
    float leastMeshPixels;     // small things drop out nearer
};
// By DrawDistance: Near, Medium, Far, VeryFar.
constexpr DistanceRow kDistances[] = {{12, 2.0f}, {9, 1.25f}, {6, 0.75f}, {4, 0.5f}};

}  // namespace

RenderQuality renderQualityFor(const QualityValues& v, bool softwareRasteriser) {
    RenderQuality q;
    q.renderScale = static_cast<float>(v.renderScale) / 100.0f;
    q.shadows = v.shadows != ShadowQuality::Off;
    // Size and range get the lower values even when shadows are off; only q.shadows tells the two
    // cases apart.
    q.shadowMapSize = v.shadows == ShadowQuality::High ? 1024 : 512;
    q.shadowRange = v.shadows == ShadowQuality::High ? 150.0f : 80.0f;
    // The enum value is used directly as the row index, so the table must keep the enum's order
    // and have a row for each value.
    const DistanceRow& d = kDistances[static_cast<int>(v.drawDistance)];
    q.terrainErrorPixels = d.terrainErrorPixels;
    q.leastMeshPixels = d.leastMeshPixels;
    q.sceneryDensity = static_cast<float>(v.sceneryDensity) / 100.0f;
    q.weatherDensity = static_cast<float>(v.weatherDensity) / 100.0f;
    q.blurScale = v.postEffects == PostEffectsQuality::High ? 4 : 8;
    q.filteredUpscale = !softwareRasteriser;
    return q;
}

}  // namespace orrin
