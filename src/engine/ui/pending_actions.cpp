/*
 * Collects interface input and plays it back in one go through apply. Recording a value changes no
 * component.
 */
#include "engine/ui/pending_actions.h"

#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin {

namespace {
template <class T>
void setLatest(std::vector<std::pair<Ref<T>, float>>& list, T& target, float value) {
    // Overwriting the earlier entry means a drag with many moves sets the value once, to the
    // latest.
    for (auto& [ref, v] : list)
        if (ref.get() == &target) {
            v = value;
            return;
        }
    list.emplace_back(Ref<T>(target), value);
}
}  // namespace

void PendingActions::setSlider(Slider& s, float value) { setLatest(sliders, s, value); }
void PendingActions::setScrollbar(Scrollbar& s, float value) { setLatest(scrollbars, s, value); }

void PendingActions::apply(Runtime& rt) {
    // The lists are moved out and the members reset first, so an action recorded by a handler
    // running below waits for the next apply and cannot disturb these loops.
    PendingActions now = std::move(*this);
    *this = {};
    // Values go before clicks, so a click handler sees the sliders where the player left them.
    for (auto& [ref, v] : now.sliders)
        if (Slider* s = ref.get(); s && !s->isDestroyed()) s->setValue(v);
    for (auto& [ref, v] : now.scrollbars)
        if (Scrollbar* s = ref.get(); s && !s->isDestroyed()) s->setValue(v);
    for (const Ref<Button>& ref : now.clicks)
        if (Button* b = ref.get(); b && !b->isDestroyed()) b->click();
    for (const std::string& key : now.keys) {
        rt.input().queuePress(key);
        rt.input().queueRelease(key);
    }
    if (now.look.x != 0 || now.look.y != 0) rt.input().addLook(now.look);
}

}  // namespace orrin
