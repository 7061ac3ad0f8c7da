#pragma once
// Immediate-mode labels: components draw them anew in onGui every frame that
// something draws. Coordinates are pixels from the top left of the screen.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace orrin {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct GuiStyle {
    int fontSize = 14;
    Color textColor = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// Optional look a component can hand to its labels.
struct GuiSkin {
    GuiStyle label;
};

class Gui {
public:
    virtual ~Gui() = default;
    virtual void label(const GuiRect& rect, std::string_view text, const GuiStyle& style) = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};

// Where the labels of the 1280 x 720 reference screen land on the window: scaled
// uniformly to fit and centred, as the rest of the interface is.
struct GuiFit {
    static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;
    float scale = 1, offsetX = 0, offsetY = 0;

    static GuiFit of(const Gui& gui) {
        const float w = static_cast<float>(gui.screenWidth() > 0 ? gui.screenWidth() : 1);
        const float h = static_cast<float>(gui.screenHeight() > 0 ? gui.screenHeight() : 1);
        GuiFit f;
        f.scale = w / kReferenceWidth < h / kReferenceHeight ? w / kReferenceWidth : h / kReferenceHeight;
        f.offsetX = (w - kReferenceWidth * f.scale) / 2;
        f.offsetY = (h - kReferenceHeight * f.scale) / 2;
        return f;
    }
    // A reference rectangle (pixels from the top left) on the window.
    GuiRect place(const GuiRect& r) const {
        return {offsetX + r.x * scale, offsetY + r.y * scale, r.width * scale, r.height * scale};
    }
    int fontSize(int reference) const { return static_cast<int>(static_cast<float>(reference) * scale + 0.5f); }
};

// Keeps the labels of the last frame: for tests and for a headless dump.
class RecordingGui : public Gui {
public:
    struct Label {
        GuiRect rect;
        std::string text;
        GuiStyle style;
    };
    RecordingGui(int width = 1280, int height = 720) : width_(width), height_(height) {}
    void label(const GuiRect& rect, std::string_view text, const GuiStyle& style) override {
        labels.push_back({rect, std::string(text), style});
    }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    // The window's size in pixels, when it changes.
    void resize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    // Call at the start of each drawn frame.
    void clear() { labels.clear(); }
    std::vector<Label> labels;

private:
    int width_, height_;
};

}  // namespace orrin
