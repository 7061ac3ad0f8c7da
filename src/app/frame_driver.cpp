#include "app/frame_driver.h"

#include <thread>

namespace orrin::app {

PaceClock PaceClock::steady() {
    return {[] { return Clock::now(); }, [](Clock::time_point t) { std::this_thread::sleep_until(t); }};
}

PacedDriver::PacedDriver(double period, PaceClock clock)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period))),
      clock_(std::move(clock)) {}

std::optional<double> PacedDriver::beginFrame(Runtime&) {
    if (!last_) {
        // The first frame covers one period, as if the loop had always been running.
        last_ = clock_.now();
        return std::chrono::duration<double>(period_).count();
    }
    const Clock::time_point due = *last_ + period_;
    if (clock_.now() < due) clock_.sleepUntil(due);
    const Clock::time_point now = clock_.now();
    const double elapsed = std::chrono::duration<double>(now - *last_).count();
    last_ = now;
    return elapsed;
}

}  // namespace orrin::app
