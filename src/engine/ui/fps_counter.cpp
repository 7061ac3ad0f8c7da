/*
 * Keeps a running average of frame lengths and draws it as text on a dark box. add feeds the
 * average; paint draws nothing until a usable frame has arrived.
 */
#include "engine/ui/fps_counter.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>

#include "engine/ui/screen_layout.h"
#include "engine/ui/ui_fonts.h"

namespace orrin {

namespace {
constexpr float kSmoothing = 0.1f;  // share of each new frame: steady enough to read
constexpr float kTextSize = 20;     // reference pixels
}  // namespace

void FpsCounter::add(float seconds) {
    // Written as a negation so that NaN is rejected too; once in the average it would never leave.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    // The first frame sets the average outright. After that, a 26 ms frame moves an average of 16
    // ms to 17 ms.
    smoothed_ = smoothed_ > 0 ? smoothed_ + (seconds - smoothed_) * kSmoothing : seconds;
}

std::string FpsCounter::label() const {
    if (smoothed_ <= 0) return {};
    char text[48];
    std::snprintf(text, sizeof text, "%.0f fps  %.1f ms", 1.0f / smoothed_, smoothed_ * 1000.0f);
    return text;
}

void FpsCounter::paint(ImDrawList& list, const UiFonts& fonts, const ScreenLayout& layout) const {
    const std::string text = label();
    if (text.empty()) return;
    const float size = kTextSize * layout.scale;
    ImFont* font = fonts.text(size);
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
    const float pad = 6 * layout.scale;
    // Two pads from the edges leave room for the box, which extends beyond the text.
    const ImVec2 at{2 * pad, layout.height - extent.y - 2 * pad};
    list.AddRectFilled({at.x - pad, at.y - pad / 2}, {at.x + extent.x + pad, at.y + extent.y + pad / 2},
                       IM_COL32(0, 0, 0, 150), 4 * layout.scale);
    list.AddText(font, size, at, IM_COL32(235, 240, 200, 255), text.c_str());
}

}  // namespace orrin
