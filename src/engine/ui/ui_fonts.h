#pragma once
// The interface's fonts: a ladder of bold sizes for game text and a regular face for
// the settings panel, rasterised for the current screen scale so text stays crisp
// from 720 lines up to 4K. Text is drawn from the nearest larger raster.
#include <vector>

struct ImFont;

namespace orrin {

class Log;

class UiFonts {
public:
    explicit UiFonts(Log* log) : log_(log) {}
    // (Re)fills the current ImGui context's font atlas when the scale moved notably
    // since the last build; true when it did, so the GL font texture must be re-made.
    bool update(float scale);
    // The bold face for text of `pixelSize` screen pixels.
    ImFont* text(float pixelSize) const;
    // The panel's regular face, cut at its body size for the current scale.
    ImFont* body() const { return body_; }

private:
    void build(float scale);
    Log* log_;
    float scale_ = 0;
    std::vector<ImFont*> ladder_;  // rising sizes
    ImFont* body_ = nullptr;
    bool warned_ = false;
};

}  // namespace orrin
