/*
 * Breaks a string into lines that fit a rectangle and draws them as one aligned block, with dark
 * copies underneath so the letters stand out. layoutLines does the breaking and measures each
 * line; drawText then places the block once vertically and each line on its own horizontally. The
 * lines point into the caller's text and are used up before drawText returns, so nothing is
 * copied.
 */
#include "engine/ui/text_painter.h"

#include <algorithm>
#include <vector>

#include "engine/ui/ui_theme.h"

namespace orrin {

namespace {

// Borrowed range into the source text, with the drawn width in pixels that horizontal alignment
// needs.
struct Line {
    const char* begin;
    const char* end;
    float width;
};

// Paragraphs split at newlines, each wrapped at `wrapWidth`, leading blanks of a
// wrapped line dropped as a typesetter would.
std::vector<Line> layoutLines(ImFont* font, float size, std::string_view text, float wrapWidth) {
    std::vector<Line> lines;
    const char* s = text.data();
    const char* end = s + text.size();
    // The wrap function takes a scale relative to the font's raster, while the measuring call
    // below takes the size in pixels.
    const float fontScale = size / font->FontSize;
    for (;;) {
        const char* para = std::find(s, end, '\n');
        const char* p = s;
        // The body runs at least once, so an empty paragraph still gives a blank line: "a\n\nb"
        // makes three lines.
        do {
            const char* cut = wrapWidth > 0 ? font->CalcWordWrapPositionA(fontScale, p, para, wrapWidth) : para;
            // Without this step p would never move and the loop would not end. Trailing UTF-8
            // bytes (10xxxxxx) are skipped too, so a character is not cut in half.
            if (cut == p && p < para) {  // a word wider than the rect still advances, by one character
                ++cut;
                while (cut < para && (static_cast<unsigned char>(*cut) & 0xC0) == 0x80) ++cut;
            }
            lines.push_back({p, cut, font->CalcTextSizeA(size, FLT_MAX, 0, p, cut).x});
            p = cut;
            while (p < para && (*p == ' ' || *p == '\t')) ++p;
        } while (p < para);
        if (para == end) break;
        s = para + 1;
    }
    return lines;
}

}  // namespace

void drawText(ImDrawList& list, ImFont* font, const PixelRect& rect, std::string_view text, const TextStyle& style) {
    if (text.empty() || style.size <= 0 || ((style.color >> IM_COL32_A_SHIFT) & 0xFF) == 0) return;
    const std::vector<Line> lines = layoutLines(font, style.size, text, rect.width());
    const float lineHeight = style.size * 1.12f;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // With size 24 and three lines the block is 80.64 high; in a rect 200 high at alignY 0.5 it
    // starts 59.68 below the top. A block taller than the rect spills out by the same rule.
    float y = rect.y0 + (rect.height() - blockHeight) * style.alignY;
    const float alpha = static_cast<float>((style.color >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
    // Offset of the dark copies: 2 pixels at size 36, and not below one pixel for small text.
    const float o = std::max(1.0f, style.size / 18);
    const ImU32 dark = theme::fade(IM_COL32(0, 0, 0, 255), alpha * (style.look == TextStyle::Look::Outline ? 0.85f : 0.55f));
    for (const Line& line : lines) {
        const ImVec2 at{rect.x0 + (rect.width() - line.width) * style.alignX, y};
        auto put = [&](float dx, float dy, ImU32 col) {
            list.AddText(font, style.size, {at.x + dx, at.y + dy}, col, line.begin, line.end);
        };
        if (style.look == TextStyle::Look::Outline) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy) put(dx * o, dy * o, dark);
        }
        put(0, o * 1.3f, dark);
        put(0, 0, style.color);
        y += lineHeight;
    }
}

}  // namespace orrin
