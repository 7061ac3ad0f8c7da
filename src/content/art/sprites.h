#pragma once
// Pictures the game draws without any image files: the scope mask and reticles, the
// crosshair, the zoom slider's back, the HUD icons and a lens glare, generated at
// start-up. Icons are white on transparent so an Image's colour tints them (the coin
// is gold already).
#include "platform/ui.h"

namespace orrin::content {

inline constexpr int kScopeMaskSize = 1024;  // square; drawn over the whole screen height
inline constexpr int kReticleSize = 512;     // "Reticle0".."Reticle2" and "LensGlare"
inline constexpr int kCrosshairSize = 128;
inline constexpr int kZoomSliderWidth = 128, kZoomSliderHeight = 512;
inline constexpr int kIconSize = 256;

// Adds "ScopeMask", "Reticle0" (mil-dot), "Reticle1" (duplex), "Reticle2" (chevron),
// "Crosshair", "ZoomSliderBack", "IconFire", "IconScope", "IconReload", "IconPause",
// "IconThermal", "IconCoin" and "LensGlare".
void registerBuiltinSprites(SpriteLibrary& library);

}  // namespace orrin::content
