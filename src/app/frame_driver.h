#pragma once
// Frame drivers decide when a frame runs and how much real time it covers. The
// headless driver steps a virtual clock as fast as the machine allows; the paced
// driver keeps real time at a fixed rate; a desktop window is one more driver that
// polls its events before a frame, draws within it and presents after it.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/runtime.h"

namespace orrin::app {

// Saves the last frame a driver drew as a PNG file; only drivers with a window have one.
class FrameCapture {
public:
    virtual ~FrameCapture() = default;
    // Throws std::runtime_error when the file cannot be written.
    virtual void saveScreenshot(const std::filesystem::path& file) = 0;
};

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // nullptr when the driver draws nothing (headless).
    virtual FrameCapture* capture() { return nullptr; }
    // Before each frame: waits or polls as the driver needs and returns the real
    // seconds the frame covers, or nullopt when the driver ends the run.
    virtual std::optional<double> beginFrame(Runtime& rt) = 0;
    // Within each frame, once the labels are collected and before pending destroys
    // and scene replacement (the runtime's frame drawer): draws the scene and the
    // labels made for it.
    virtual void draw(Runtime&) {}
    // After each frame: presents what was drawn.
    virtual void endFrame(Runtime&) {}
    // A person has pressed a key or a mouse button since the driver began (a window).
    virtual bool personActed() const { return false; }
};

// Every frame covers exactly frameTime: runs repeat exactly, however fast they go.
class HeadlessDriver : public FrameDriver {
public:
    explicit HeadlessDriver(double frameTime) : frameTime_(frameTime) {}
    std::optional<double> beginFrame(Runtime&) override { return frameTime_; }

private:
    double frameTime_;
};

// The wall clock a paced driver reads and sleeps on; tests hand in their own.
struct PaceClock {
    using Clock = std::chrono::steady_clock;
    std::function<Clock::time_point()> now;
    std::function<void(Clock::time_point)> sleepUntil;
    static PaceClock steady();
};

// Starts a frame every `period` of wall-clock time, sleeping in between (never
// spinning); a late frame starts at once and covers the time that really passed. A
// period of 0 does not wait at all (an unlimited frame rate).
class PacedDriver : public FrameDriver {
public:
    explicit PacedDriver(double period, PaceClock clock = PaceClock::steady());
    std::optional<double> beginFrame(Runtime&) override;
    // Takes effect from the next frame on.
    void setPeriod(double period);

private:
    using Clock = PaceClock::Clock;
    Clock::duration period_;
    PaceClock clock_;
    std::optional<Clock::time_point> last_;
};

}  // namespace orrin::app
