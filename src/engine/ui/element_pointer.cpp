#include "engine/ui/element_pointer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui.h"

namespace orrin {

namespace {

bool interactable(const Component* c) {
    if (auto* b = dynamic_cast<const Button*>(c)) return b->interactable;
    if (auto* s = dynamic_cast<const Slider*>(c)) return s->interactable;
    return dynamic_cast<const Scrollbar*>(c) != nullptr || dynamic_cast<const ScrollRect*>(c) != nullptr;
}

// A press that may become a drag of its window's list: not one on a slider or a bar,
// which drag their own value.
bool startsListDrag(const UiElement& hit) {
    return hit.scroller && hit.kind != UiElement::Kind::Slider && hit.kind != UiElement::Kind::Scrollbar;
}

}  // namespace

bool ElementPointer::press(float x, float y, const std::vector<UiElement>& elements, PendingActions& out) {
    cancel();
    const UiElement* hit = pointerTarget(elements, x, y);
    if (!hit) return false;
    if (startsListDrag(*hit) && hit->scroller->bar) {
        scroller_ = hit->scroller;
        pressX_ = x;
        startValue_ = hit->scroller->bar->value();
        scale_ = hit->scale > 0 ? hit->scale : 1;
    }
    // A disabled button still starts a drag of the list it sits in.
    if (!interactable(hit->component)) {
        if (scroller_.get()) pressed_ = hit->scroller;
        return true;
    }
    pressed_ = hit->component;
    pressedRect_ = hit->rect;
    inside_ = true;
    drag(x, y, out);
    return true;
}

void ElementPointer::move(float x, float y, const std::vector<UiElement>& elements, PendingActions& out) {
    const UiElement* hit = pointerTarget(elements, x, y);
    inside_ = !listDrag_ && hit && hit->component == pressed_.get();
    drag(x, y, out);
}

void ElementPointer::release(float x, float y, const std::vector<UiElement>& elements, PendingActions& out) {
    move(x, y, elements, out);
    // The button is asked again, since it may have been disabled while held.
    if (auto* b = dynamic_cast<Button*>(pressed_.get()); b && inside_ && b->interactable) out.clicks.emplace_back(b);
    cancel();
    // This must follow cancel, which clears the hover as well.
    hover(x, y, elements);
}

void ElementPointer::hover(float x, float y, const std::vector<UiElement>& elements) {
    const UiElement* hit = pointerTarget(elements, x, y);
    hovered_ = hit && interactable(hit->component) ? hit->component : nullptr;
}

void ElementPointer::cancel() {
    pressed_ = nullptr;
    hovered_ = nullptr;
    scroller_ = nullptr;
    inside_ = false;
    listDrag_ = false;
}

void ElementPointer::dragList(float x, PendingActions& out) {
    auto* window = dynamic_cast<ScrollRect*>(scroller_.get());
    Scrollbar* bar = window ? window->bar.get() : nullptr;
    if (!bar) return;
    const float dx = (x - pressX_) / scale_;
    if (!listDrag_ && std::abs(dx) <= ScrollRect::kDragSlop) return;
    // From here on the press belongs to the list: the button under it does not click.
    listDrag_ = true;
    inside_ = false;
    out.setScrollbar(*bar, window->draggedValue(startValue_, dx));
}

void ElementPointer::drag(float x, float y, PendingActions& out) {
    if (scroller_.get()) dragList(x, out);
    // A drag keeps going when the pointer leaves the element, as a thumb slides off it.
    if (auto* s = dynamic_cast<Slider*>(pressed_.get())) {
        const float t = trackFraction(trackOf(pressedRect_, sliderInset(pressedRect_)), x, y);
        dragValue_ = s->minValue + t * (s->maxValue - s->minValue);
        out.setSlider(*s, dragValue_);
    } else if (auto* bar = dynamic_cast<Scrollbar*>(pressed_.get())) {
        const PixelRect& r = pressedRect_;
        const float length = r.height() > r.width() ? r.height() : r.width();
        dragValue_ = trackFraction(trackOf(r, length * std::max(bar->size, 0.0f) / 2), x, y);
        out.setScrollbar(*bar, dragValue_);
    }
}

std::optional<float> ElementPointer::dragValue(const Component* c) const {
    // A held button has no value to report.
    if (!c || pressed_.get() != c || dynamic_cast<const Button*>(c)) return std::nullopt;
    return dragValue_;
}

}  // namespace orrin
