#pragma once
// The on-screen frame-rate counter the graphics settings switch on: the real time
// between drawn frames, smoothed, shown small in the bottom-left corner (clear of the
// HUD's score, clock and buttons).
#include <string>

struct ImDrawList;

namespace orrin {

class UiFonts;
struct ScreenLayout;

class FpsCounter {
public:
    // Takes one frame's real length in seconds.
    void add(float seconds);
    // "60 fps  16.7 ms"; empty before the first frame.
    std::string label() const;
    void paint(ImDrawList& list, const UiFonts& fonts, const ScreenLayout& layout) const;

private:
    float smoothed_ = 0;
};

}  // namespace orrin
