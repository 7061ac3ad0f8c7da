#pragma once
// Which renderers have kept their pose long enough to be drawn into the cached part of
// the shadow map. One that moves stops counting as still at once, which takes it out
// of the cached set, and that set is what the cache is checked against.
#include <cstdint>
#include <unordered_map>

#include "platform/math.h"

namespace orrin {

class Renderer;

class CasterStillness {
public:
    // Frames a renderer must keep its pose before it counts as still.
    static constexpr int kSettleFrames = 30;

    void beginFrame() { ++frame_; }
    // Records this frame's pose; true when the renderer counts as still.
    bool observe(const Renderer* r, const Mat4& model);
    // Forgets renderers not observed this frame.
    void endFrame();

private:
    struct Track {
        Mat4 model;
        int unchanged = 0;
        std::uint64_t seen = 0;
    };
    std::unordered_map<const Renderer*, Track> tracks_;
    std::uint64_t frame_ = 0;
};

}  // namespace orrin
