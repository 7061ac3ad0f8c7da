/*
 * Draws recorded labels by scaling their rectangles from the gui's screen to the target and
 * passing each to drawText with a matching style.
 */
#include "engine/ui/gui_labels.h"

#include <algorithm>

#include "engine/ui/element_painter.h"
#include "engine/ui/text_painter.h"
#include "engine/ui/ui_fonts.h"
#include "platform/gui.h"

namespace orrin {

void paintLabels(ImDrawList& list, const UiFonts& fonts, const RecordingGui& labels, int width, int height) {
    // The lower bound of 1 avoids dividing by zero when the gui has no size yet.
    const float sx = static_cast<float>(width) / static_cast<float>(std::max(labels.screenWidth(), 1));
    const float sy = static_cast<float>(height) / static_cast<float>(std::max(labels.screenHeight(), 1));
    for (const RecordingGui::Label& l : labels.labels) {
        const int anchor = static_cast<int>(l.style.alignment);  // rows of three, upper first
        TextStyle style;
        // Text follows the vertical scale alone, so an uneven stretch changes the rectangle but
        // not the letter shapes.
        style.size = static_cast<float>(l.style.fontSize) * sy;
        style.color = toImColor(l.style.textColor);
        // Column and row become 0, 0.5 or 1: anchor 5 gives column 2 and row 1, so right and
        // middle.
        style.alignX = static_cast<float>(anchor % 3) / 2;
        style.alignY = static_cast<float>(anchor / 3) / 2;
        style.look = TextStyle::Look::Outline;
        const PixelRect r{l.rect.x * sx, l.rect.y * sy, (l.rect.x + l.rect.width) * sx, (l.rect.y + l.rect.height) * sy};
        drawText(list, fonts.text(style.size), r, l.text, style);
    }
}

}  // namespace orrin
