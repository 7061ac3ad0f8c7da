/*
 * Lists the shown texts and active objects of the scenes, and finds an object by path whether
 * active or not. Each walks the runtime's full object list and keeps its order, so the search
 * returns the first match.
 */
#include "app/scene_view.h"

#include "platform/ui.h"

namespace orrin::app {

namespace {

// "Canvas/Next" matches ".../Canvas/Next"; "/Canvas/Next" only a root "Canvas".
bool pathMatches(const GameObject& o, std::string_view pattern) {
    const bool anchored = pattern.starts_with('/');
    if (anchored) pattern.remove_prefix(1);
    const std::string full = o.path();
    if (full == pattern) return true;
    // The size test also keeps the index in the next line from wrapping below zero.
    if (anchored || full.size() <= pattern.size()) return false;
    // The slash keeps "Next" from matching "Canvas/BigNext", where the character before the match
    // is "g".
    return full.ends_with(pattern) && full[full.size() - pattern.size() - 1] == '/';
}

}  // namespace

std::vector<ShownText> shownTexts(const Runtime& rt) {
    std::vector<ShownText> out;
    for (GameObject* o : rt.allObjects()) {
        if (!o->activeInHierarchy()) continue;
        for (Text* t : o->getComponents<Text>())
            if (t->isActiveAndEnabled()) out.push_back({o->path(), t->text});
    }
    return out;
}

std::vector<std::string> activePaths(const Runtime& rt) {
    std::vector<std::string> out;
    for (GameObject* o : rt.allObjects())
        if (o->activeInHierarchy()) out.push_back(o->path());
    return out;
}

GameObject* findIncludingInactive(const Runtime& rt, std::string_view path) {
    for (GameObject* o : rt.allObjects())
        if (pathMatches(*o, path)) return o;
    return nullptr;
}

}  // namespace orrin::app
