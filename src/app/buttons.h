#pragma once
// The on-screen buttons a player can press now: active, enabled and interactable.
// The script's press step and the built-in hunter click them the same way.
#include <functional>
#include <string_view>

#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin::app {

bool clickable(const Button& b);
// The first clickable button with a live binding that `wanted` accepts, or null.
Button* findClickable(const Runtime& rt, const std::function<bool(const Binding&)>& wanted);
// The first clickable button bound to the operation `op` (any argument), or null.
Button* findClickable(const Runtime& rt, std::string_view op);

}  // namespace orrin::app
