#pragma once
// Input sampled once a frame. Drivers (the window, scripts, tests) queue events;
// the runtime takes them at the input step so every component sees the same state.
//
// Key names: "A".."Z", "0".."9", "F1".."F12", "Escape", "Space", "Return", "Tab",
// "Backspace", "Up", "Down", "Left", "Right", "LeftShift", "LeftControl"; mouse
// buttons "Mouse0" (left), "Mouse1" (right), "Mouse2" (middle). The wheel is an axis
// (scroll(), steps up positive), look is the pointer or touch drag in pixels.
//
// A layer over the game (a full-screen ad) can hold the input while it is on screen:
// one press is then handled once, by the ad, and nothing under it sees it. While any
// holder lives, the game's reads (keys, actions, look, scroll) see nothing; the
// holders read through with the holder* calls. A release takes effect at the next
// sample, so the press that closed the ad stays the ad's.
//
// Actions name what the game wants ("Fire", "Scope", "Reload", "ZoomIn", "ZoomOut",
// "Forward", "Backward", "StrafeLeft", "StrafeRight", "Back") and are bound to one or
// more keys; the player's settings can rebind them.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"

namespace orrin {

class Component;

class Input {
public:
    // Queue a key press for the next frame ("Escape", "Space", "Mouse0", ...).
    void queuePress(std::string key) { queuedDown_.push_back(std::move(key)); }
    void queueRelease(std::string key) { queuedUp_.push_back(std::move(key)); }
    void setPointer(Vec2 p) { pointer_ = p; }
    void addLook(Vec2 delta) { queuedLook_ = queuedLook_ + delta; }
    void addScroll(float steps) { queuedScroll_ += steps; }

    // Holds the input for `holder` (at once, for the rest of this frame too) until it
    // is released or the holder is destroyed.
    void hold(Component& holder);
    void release(const Component& holder);
    // Some layer holds the input this frame.
    bool held() const { return held_; }
    // What a holder reads: this frame's keys whatever holds the input.
    bool holderKeyDown(std::string_view key) const;
    bool holderKeyUp(std::string_view key) const;

    // Pressed during this frame.
    bool keyDown(std::string_view key) const;
    // Released during this frame.
    bool keyUp(std::string_view key) const;
    // Held now.
    bool key(std::string_view key) const;
    Vec2 pointer() const { return pointer_; }
    Vec2 look() const { return held_ ? Vec2{} : look_; }
    float scroll() const { return held_ ? 0 : scroll_; }
    // This frame's sample as a whole, held or not (a recording reads it after the frame).
    const std::vector<std::string>& pressedKeys() const { return down_; }
    const std::vector<std::string>& releasedKeys() const { return up_; }
    Vec2 sampledLook() const { return look_; }
    float sampledScroll() const { return scroll_; }

    // Any key bound to the action, pressed this frame / released this frame / held.
    bool actionDown(std::string_view action) const;
    bool actionUp(std::string_view action) const;
    bool action(std::string_view action) const;
    void bind(const std::string& action, std::vector<std::string> keys) { bindings_[action] = std::move(keys); }
    const std::vector<std::string>& keysFor(std::string_view action) const;
    const std::map<std::string, std::vector<std::string>, std::less<>>& bindings() const { return bindings_; }
    // The desktop defaults: left button or Space fires, right button scopes, the
    // wheel zooms (also "E"/"Q"), R reloads, WASD moves, Escape goes back.
    static std::map<std::string, std::vector<std::string>, std::less<>> defaultBindings();

    // Called by the runtime at the input step.
    void sample();

private:
    std::vector<std::string> queuedDown_, queuedUp_, down_, up_, heldKeys_;
    Vec2 pointer_, queuedLook_, look_;
    float queuedScroll_ = 0, scroll_ = 0;
    std::vector<Ref<Component>> holders_;
    bool held_ = false;
    std::map<std::string, std::vector<std::string>, std::less<>> bindings_ = defaultBindings();
};

}  // namespace orrin
