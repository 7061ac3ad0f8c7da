#pragma once
// The runtime's interface elements as this frame draws them: every active and
// enabled Image, Text, Button, Slider, Scrollbar and ScrollRect, layer by layer
// (SortingLayer), each layer in creation order (an object always after its parent,
// components in their order on the object), placed in framebuffer pixels (rows under
// SafeAreaTop below the screen's top inset); and the geometry that drawing and
// dragging share.
#include <optional>
#include <vector>

#include "engine/ui/screen_layout.h"

namespace orrin {

class Component;
class Runtime;
class ScrollRect;

struct UiElement {
    // A ScrollArea is a scrolled window's own rect: it catches a press between the
    // list's buttons, so a drag can start there, and draws nothing.
    enum class Kind { Image, Text, Button, Slider, Scrollbar, ScrollArea };
    Kind kind;
    Component* component;  // valid until the end of the frame
    PixelRect rect;
    std::optional<PixelRect> clip;  // the nearest RectMask above it, when there is one
    ScrollRect* scroller = nullptr;  // the nearest ScrollRect above it (or itself)
    float scale = 1;                 // framebuffer pixels per reference pixel
    int layer = 0;                   // the nearest SortingLayer's order
};

std::vector<UiElement> collectElements(const Runtime& rt, const ScreenLayout& layout);

// The topmost element that catches the pointer at (x, y): buttons, sliders, scroll
// bars and scrolled windows, interactable or not (a disabled one on top still covers what is below).
// Outside its clip an element does not catch it. Pictures and texts never catch it, so overlays such as the scope mask do not block.
const UiElement* pointerTarget(const std::vector<UiElement>& elements, float x, float y);

// A slider's (or scroll bar's) run: along x when the rect is wider than tall, else
// along y with the low end at the bottom.
struct Track {
    bool vertical = false;
    float start = 0, end = 0;  // pixel coordinate along the run of the value 0 and 1
    float cross = 0;           // centre line across the run
    float thickness = 0;       // of the whole rect across the run
};
// The handle's centre travels inside the rect, `inset` from each end.
Track trackOf(const PixelRect& r, float inset);
// 0..1 along the track for a pointer position.
float trackFraction(const Track& t, float x, float y);
// The handle's inset for a slider rect.
float sliderInset(const PixelRect& r);

}  // namespace orrin
