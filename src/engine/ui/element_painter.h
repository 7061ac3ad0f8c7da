#pragma once
// Draws the game's interface elements the way a finished mobile game shows them:
// pictures tinted and filled, text with a shadow, buttons with hover and press
// states, slider tracks with a fill and a handle, scroll bars.
#include <imgui.h>

#include "engine/ui/ui_elements.h"

namespace orrin {

class ElementPointer;
class GlTextureCache;
class SpriteLibrary;
class UiFonts;

struct PaintContext {
    ImDrawList& list;
    const ScreenLayout& layout;
    const UiFonts& fonts;
    GlTextureCache& textures;
    const SpriteLibrary* sprites;  // may be null
    const ElementPointer& pointer;
};

void paintElement(const UiElement& e, const PaintContext& ctx);

// A rounded, shaded panel: the look of a button without a picture of its own.
void paintPanel(ImDrawList& list, const PixelRect& r, ImU32 color, float rounding, float scale);

ImU32 toImColor(const Color& c, float tint = 1, float alphaScale = 1);

}  // namespace orrin
