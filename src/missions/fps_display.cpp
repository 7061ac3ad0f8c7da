#include "missions/fps_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/gui.h"
#include "platform/runtime.h"

namespace orrin {

namespace {

// A float with a fixed number of decimals, rounded the way the overlay's original
// number formatting does it: first to 7 significant digits, then half away from
// zero on those digits (so 16.25 reads "16.3" and 2.4999999 reads "3").
std::string fixedDecimals(float value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(std::fabs(value)));
    std::string digits{buffer[0]};
    digits.append(buffer + 2, 6);                    // 7 significant digits
    int point = std::atoi(buffer + 9) + 1;           // digits before the decimal point

    const int keep = point + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
    }

    // Digit k of `digits` sits at decimal position point - 1 - k.
    auto digitAt = [&](int position) {
        const int k = point - 1 - position;
        return k >= 0 && k < static_cast<int>(digits.size()) ? digits[k] : '0';
    };
    std::string out;
    for (int position = std::max(point, 1) - 1; position >= 0; --position) out += digitAt(position);
    if (decimals > 0) {
        out += '.';
        for (int position = -1; position >= -decimals; --position) out += digitAt(position);
    }
    if (value < 0 && out.find_first_not_of("0.") != std::string::npos) out.insert(out.begin(), '-');
    return out;
}

}  // namespace

void fpsDisplay::update() { deltaTime += (runtime().time().unscaledDeltaTime - deltaTime) * 0.1f; }

std::string fpsDisplay::label() const {
    const float msec = deltaTime * 1000.0f;
    const float fps = 1.0f / deltaTime;
    return fixedDecimals(msec, 1) + " ms (" + fixedDecimals(fps, 0) + " fps)";
}

void fpsDisplay::onGui(Gui& gui) {
    const int h = gui.screenHeight();
    GuiStyle style;
    style.alignment = TextAnchor::UpperLeft;
    style.fontSize = h * 2 / 20;
    style.textColor = Color::white();
    gui.label({0, 0, static_cast<float>(gui.screenWidth()), static_cast<float>(h * 2 / 100)}, label(), style);
}

}  // namespace orrin
