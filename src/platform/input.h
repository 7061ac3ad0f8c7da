#pragma once
// Input sampled once a frame. Drivers (the window, scripts, tests) queue events;
// the runtime takes them at the input step so every component sees the same state.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace orrin {

class Input {
public:
    // Queue a key press for the next frame ("Escape", "Space", "Mouse0", ...).
    void queuePress(std::string key) { queuedDown_.push_back(std::move(key)); }
    void queueRelease(std::string key) { queuedUp_.push_back(std::move(key)); }
    void setPointer(Vec2 p) { pointer_ = p; }
    void addLook(Vec2 delta) { queuedLook_ = queuedLook_ + delta; }

    // Pressed during this frame.
    bool keyDown(std::string_view key) const;
    // Released during this frame.
    bool keyUp(std::string_view key) const;
    // Held now.
    bool key(std::string_view key) const;
    Vec2 pointer() const { return pointer_; }
    Vec2 look() const { return look_; }

    // Called by the runtime at the input step.
    void sample();

private:
    std::vector<std::string> queuedDown_, queuedUp_, down_, up_, held_;
    Vec2 pointer_, queuedLook_, look_;
};

}  // namespace orrin
