/*
 * Turns queued key, look and wheel events into one state per sample and answers key and action
 * queries from it. Action queries go through the bindings to the key queries, which report nothing
 * while held_ is set. Held keys carry over between samples; presses, releases, look and scroll
 * last for one.
 */
#include "platform/input.h"

#include <algorithm>

#include "platform/component.h"

namespace orrin {

namespace {
bool has(const std::vector<std::string>& v, std::string_view k) { return std::find(v.begin(), v.end(), k) != v.end(); }
}  // namespace

bool Input::keyDown(std::string_view k) const { return !held_ && has(down_, k); }
bool Input::keyUp(std::string_view k) const { return !held_ && has(up_, k); }
bool Input::key(std::string_view k) const { return !held_ && has(heldKeys_, k); }
bool Input::holderKeyDown(std::string_view k) const { return has(down_, k); }
bool Input::holderKeyUp(std::string_view k) const { return has(up_, k); }

void Input::hold(Component& holder) {
    // Drops an earlier entry first, so a holder that calls twice is listed once.
    release(holder);
    holders_.emplace_back(&holder);
    held_ = true;
}

void Input::release(const Component& holder) {
    std::erase_if(holders_, [&](const Ref<Component>& h) { return h.get() == &holder; });
}

void Input::sample() {
    down_.swap(queuedDown_);
    queuedDown_.clear();
    up_.swap(queuedUp_);
    queuedUp_.clear();
    // Presses are added before releases are taken out, so a key tapped between two samples reads
    // as down and up but not as held.
    for (const auto& k : down_)
        if (!has(heldKeys_, k)) heldKeys_.push_back(k);
    for (const auto& k : up_) std::erase(heldKeys_, k);
    // A holder destroyed without release() goes here, or held_ would stay set.
    std::erase_if(holders_, [](const Ref<Component>& h) {
        const Component* c = h.get();
        return !c || c->isDestroyed();
    });
    held_ = !holders_.empty();
    look_ = queuedLook_;
    queuedLook_ = {};
    scroll_ = queuedScroll_;
    queuedScroll_ = 0;
}

const std::vector<std::string>& Input::keysFor(std::string_view action) const {
    // Static, so the reference returned for an unbound action stays valid.
    static const std::vector<std::string> none;
    auto it = bindings_.find(action);
    return it == bindings_.end() ? none : it->second;
}

bool Input::actionDown(std::string_view a) const {
    for (const auto& k : keysFor(a))
        if (keyDown(k)) return true;
    return false;
}

// With Space and Mouse0 held, letting go of Space makes this true for Fire while action() stays
// true.
bool Input::actionUp(std::string_view a) const {
    for (const auto& k : keysFor(a))
        if (keyUp(k)) return true;
    return false;
}

bool Input::action(std::string_view a) const {
    for (const auto& k : keysFor(a))
        if (key(k)) return true;
    return false;
}

std::map<std::string, std::vector<std::string>, std::less<>> Input::defaultBindings() {
    return {
        {"Fire", {"Mouse0", "Space"}}, {"Scope", {"Mouse1"}},     {"Reload", {"R"}},
        {"ZoomIn", {"E"}},             {"ZoomOut", {"Q"}},        {"Forward", {"W"}},
        {"Backward", {"S"}},           {"StrafeLeft", {"A"}},     {"StrafeRight", {"D"}},
        {"Back", {"Escape"}},
    };
}

}  // namespace orrin
