#pragma once
// What a player would see of the scenes, read the same way by the state dump and
// by a script's expectations: shown texts and active objects by path.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime.h"

namespace orrin::app {

struct ShownText {
    std::string path;  // of the object carrying the element
    std::string text;
};

// Every enabled text element of an active object, creation order.
std::vector<ShownText> shownTexts(const Runtime& rt);
// Paths of every object active in the hierarchy, creation order.
std::vector<std::string> activePaths(const Runtime& rt);
// An object matching `path` the way Runtime::find does, active or not: for
// telling an inactive object from a missing one.
GameObject* findIncludingInactive(const Runtime& rt, std::string_view path);

}  // namespace orrin::app
