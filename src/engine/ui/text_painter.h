#pragma once
// Blocks of text laid out in a rectangle: wrapped at its width, aligned on both
// axes, with a drop shadow or a dark outline so they read over any picture.
#include <string_view>

#include <imgui.h>

#include "engine/ui/screen_layout.h"

namespace orrin {

struct TextStyle {
    enum class Look { Shadow, Outline };
    float size = 24;  // pixels
    ImU32 color = IM_COL32_WHITE;
    float alignX = 0.5f;  // 0 left, 0.5 centre, 1 right
    float alignY = 0.5f;  // 0 top, 0.5 middle, 1 bottom
    Look look = Look::Shadow;
};

void drawText(ImDrawList& list, ImFont* font, const PixelRect& rect, std::string_view text, const TextStyle& style);

}  // namespace orrin
