#pragma once
// Frame timing as the game sees it. All clocks are in seconds; game time is kept in
// double precision so that the near-standstill time scales (1e-7) still advance it.
#include <cstdint>

namespace orrin {

struct FrameTime {
    float deltaTime = 0;          // min(real elapsed, kMaxDelta) * timeScale; the fixed step inside fixedUpdate
    float unscaledDeltaTime = 0;  // real elapsed this frame
    double time = 0;              // game time: sum of deltaTime
    double realtime = 0;          // real time since start (virtual in headless runs)
    std::int64_t frameCount = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    static constexpr float kMaxDelta = 1.0f / 3.0f;
    static constexpr int kMaxPhysicsSteps = 8;  // per frame; the excess is dropped
};

}  // namespace orrin
