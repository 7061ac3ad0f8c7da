#pragma once
// Where the 1280 x 720 reference screen of the interface lands in a framebuffer:
// scaled uniformly to fit and centred, so the layout keeps its proportions from
// 1280 x 720 up to 4K.
#include <algorithm>

#include "platform/ui.h"

namespace orrin {

// A rectangle in framebuffer pixels, y running down from the top.
struct PixelRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    bool contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

struct ScreenLayout {
    static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;
    float scale = 1, offsetX = 0, offsetY = 0;
    float width = kReferenceWidth, height = kReferenceHeight;

    static ScreenLayout fit(int w, int h) {
        ScreenLayout l;
        l.width = static_cast<float>(std::max(w, 1));
        l.height = static_cast<float>(std::max(h, 1));
        l.scale = std::min(l.width / kReferenceWidth, l.height / kReferenceHeight);
        l.offsetX = (l.width - kReferenceWidth * l.scale) / 2;
        l.offsetY = (l.height - kReferenceHeight * l.scale) / 2;
        return l;
    }
    // A reference rect (pixels from the lower left) in framebuffer pixels.
    PixelRect place(const UiRect& r) const {
        const float x = offsetX + r.position.x * scale;
        const float y = offsetY + (kReferenceHeight - r.position.y - r.size.y) * scale;
        return {x, y, x + r.size.x * scale, y + r.size.y * scale};
    }
    // A reference point (from the lower left) in framebuffer pixels.
    Vec2 point(Vec2 p) const { return {offsetX + p.x * scale, offsetY + (kReferenceHeight - p.y) * scale}; }
};

}  // namespace orrin
