#pragma once
// The renderer's knobs for the player's quality values.
#include "engine/gl/gl_renderer.h"
#include "engine/store/graphics_settings.h"

namespace orrin {

// softwareRasteriser: scale the scene up with a plain copy, not the filter (a full-window
// filtered pass costs a software rasteriser as much as a fifth of the scene).
RenderQuality renderQualityFor(const QualityValues& values, bool softwareRasteriser = false);

}  // namespace orrin
