#pragma once
// The pointer against the game's interface elements: a press on a button clicks it
// when released over the same button; a press on a slider or scroll bar drags its
// value; a press in a scrolled window that moves sideways past the slop drags the
// list instead of clicking. Looks (hovered, pressed, the value being dragged) are
// kept for drawing.
#include <optional>
#include <vector>

#include "engine/ui/pending_actions.h"
#include "engine/ui/ui_elements.h"
#include "platform/component.h"

namespace orrin {

class ElementPointer {
public:
    // True when the press landed on an element (even a disabled one, which covers
    // what is below): the pointer belongs to the interface until released.
    bool press(float x, float y, const std::vector<UiElement>& elements, PendingActions& out);
    void move(float x, float y, const std::vector<UiElement>& elements, PendingActions& out);
    void release(float x, float y, const std::vector<UiElement>& elements, PendingActions& out);
    // Hover follows the free pointer; call when it moves without a press.
    void hover(float x, float y, const std::vector<UiElement>& elements);
    void cancel();

    bool holding() const { return pressed_.get() != nullptr; }
    bool hovered(const Component* c) const { return c && hovered_.get() == c; }
    // Pressed and the pointer still over it.
    bool pressed(const Component* c) const { return c && inside_ && pressed_.get() == c; }
    // The value a drag is giving a slider or scroll bar, before it is applied.
    std::optional<float> dragValue(const Component* c) const;

    // A press in a scrolled window has turned into a drag of its list.
    bool draggingList() const { return listDrag_; }

private:
    void drag(float x, float y, PendingActions& out);
    void dragList(float x, PendingActions& out);
    Ref<Component> pressed_, hovered_;
    Ref<Component> scroller_;  // the ScrollRect the press began in
    float pressX_ = 0, startValue_ = 0, scale_ = 1;
    bool listDrag_ = false;
    PixelRect pressedRect_;
    bool inside_ = false;
    float dragValue_ = 0;
};

}  // namespace orrin
