/*
 * Carries the calls wired to buttons, sliders and scroll bars, and works out the values behind
 * them. A press or a changed value goes through fireAll to Binding::fire, which calls the named
 * operation on the target component. The value setters clamp first and compare with the stored
 * value second, so a set that changes nothing fires nothing. ScrollRect keeps no position of its
 * own: it moves the bar it refers to, and that bar's bindings pass the change on.
 */
#include "platform/ui.h"

#include "platform/runtime.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime.h"

namespace orrin {

namespace {
// Handlers may rewire the list they are called from; walk a copy.
void fireAll(const std::vector<Binding>& bindings, const OpArg& arg) {
    const std::vector<Binding> snapshot = bindings;
    // A binding added by a handler first runs at the next firing; one removed by a handler still
    // runs in this one.
    for (const Binding& b : snapshot) b.fire(arg);
}
}  // namespace

// ---------------------------------------------------------------- bindings

void Binding::fire() const { fire(OpArg{}); }

void Binding::fire(const OpArg& dynamicArg) const {
    Component* t = target.get();
    // A destroyed target is skipped from the moment of the destroy, not only once released.
    if (!t || t->isDestroyed()) return;
    // The fixed argument wins: a slider binding that holds 2 passes 2 whatever the slider's new
    // value is.
    t->callOp(op, std::holds_alternative<std::monostate>(arg) ? dynamicArg : arg);
}

// ---------------------------------------------------------------- image

void Image::setFill(float fill) { fillAmount = mathf::clamp01(fill); }

// The pointer leads into the component itself, so it is valid only while the component lives. A
// new element type with a rect needs its own line here, or callers get nullptr for it.
UiRect* uiRectOf(Component& c) {
    if (auto* i = dynamic_cast<Image*>(&c)) return &i->rect;
    if (auto* t = dynamic_cast<Text*>(&c)) return &t->rect;
    if (auto* b = dynamic_cast<Button*>(&c)) return &b->rect;
    if (auto* s = dynamic_cast<Slider*>(&c)) return &s->rect;
    if (auto* s = dynamic_cast<Scrollbar*>(&c)) return &s->rect;
    if (auto* m = dynamic_cast<RectMask*>(&c)) return &m->rect;
    if (auto* w = dynamic_cast<ScrollRect*>(&c)) return &w->rect;
    return nullptr;
}

// ---------------------------------------------------------------- button

Button::Button() { op("Click", &Button::clickOp); }

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The observer runs before the bindings, so it sees the button before a handler can change
    // anything.
    if (const auto& observe = runtime().clickObserver()) observe(*this);
    fireAll(onClick, OpArg{});
    // Also true when onClick is empty: the result says the press was accepted, not that something
    // was called.
    return true;
}

bool Button::isBoundTo(const std::string& name) const {
    return std::any_of(onClick.begin(), onClick.end(),
                       [&](const Binding& b) { return b.op == name && b.target.get() != nullptr; });
}

void Button::bind(Component& target, std::string name, OpArg arg) {
    onClick.push_back(Binding{Ref<Component>(target), std::move(name), std::move(arg)});
}

// ---------------------------------------------------------------- slider

float Slider::clampValue(float v) const {
    // A range entered backwards still clamps between its two ends.
    float c = mathf::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    // std::round takes halves away from zero, so 2.5 in a range of 0 to 10 becomes 3.
    if (wholeNumbers) c = std::round(c);
    return c;
}

void Slider::setValue(float v) {
    const float next = clampValue(v);
    // Compares the clamped value: with a range of 0 to 1 and the slider at 1, setting 5 gives 1
    // again and stays silent.
    if (next == value_) return;
    // Stored before firing, so handlers that read value() see the new value, and one that sets the
    // same value again stops at the check above instead of recursing.
    value_ = next;
    fireAll(onValueChanged, OpArg{next});
    // Copied for the same reason as in fireAll. Listeners run after the bindings, and empty ones
    // are skipped because calling an empty std::function throws.
    const auto snapshot = listeners;
    for (const auto& listener : snapshot)
        if (listener) listener(next);
}

void Slider::setValueWithoutNotify(float v) { value_ = clampValue(v); }

float Slider::normalizedValue() const { return mathf::inverseLerp(minValue, maxValue, value_); }

// ---------------------------------------------------------------- scrollbar

void Scrollbar::setValue(float v) {
    const float next = mathf::clamp01(v);
    if (next == value_) return;
    value_ = next;
    fireAll(onValueChanged, OpArg{next});
}

// ---------------------------------------------------------------- scrolled window

float ScrollRect::draggedValue(float startValue, float dx) const {
    // Written as a negated comparison so that a NaN travel is refused along with zero and negative
    // ones.
    if (!(travel > 0)) return startValue;
    // With travel 600, a press at 0.5 dragged 150 to the right gives 0.5 - 0.25 = 0.25. The offset
    // counts from the press, so repeated calls during one drag do not add up.
    return mathf::clamp01(startValue - dx / travel);
}

void ScrollRect::update() {
    Scrollbar* b = bar.get();
    const float steps = runtime().input().scroll();
    if (!b || steps == 0 || !(travel > 0)) return;
    // With wheelStep 150 and travel 600, one step up lowers the bar by 0.25; setValue stops it at
    // the ends.
    b->setValue(b->value() - steps * wheelStep / travel);
}

}  // namespace orrin
