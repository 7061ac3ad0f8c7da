/*
 * Searches the runtime's buttons in the order it lists them and stops at the first match, skipping
 * bindings whose target is gone or destroyed; the search by operation name goes through the
 * general one.
 */
#include "app/buttons.h"

namespace orrin::app {

bool clickable(const Button& b) { return b.interactable && b.isActiveAndEnabled(); }

Button* findClickable(const Runtime& rt, const std::function<bool(const Binding&)>& wanted) {
    for (Button* b : rt.findObjectsOfType<Button>())
        if (clickable(*b))
            for (const Binding& binding : b->onClick)
                if (binding.target.get() && !binding.target->isDestroyed() && wanted(binding)) return b;
    return nullptr;
}

Button* findClickable(const Runtime& rt, std::string_view op) {
    return findClickable(rt, [op](const Binding& b) { return b.op == op; });
}

}  // namespace orrin::app
