#pragma once
// The renderer's knobs for the player's quality values.
#include "engine/gl/gl_renderer.h"
#include "engine/store/graphics_settings.h"

namespace orrin {

RenderQuality renderQualityFor(const QualityValues& values);

}  // namespace orrin
