#include "app/frame_driver.h"

#include <algorithm>
#include <thread>

namespace orrin::app {

namespace {
// What the first frame of an unpaced run covers: a frame at the usual 60 Hz.
constexpr std::chrono::microseconds kFirstUnpaced{16667};
}  // namespace

PaceClock PaceClock::steady() {
    return {[] { return Clock::now(); }, [](Clock::time_point t) { std::this_thread::sleep_until(t); }};
}

PacedDriver::PacedDriver(double period, PaceClock clock) : clock_(std::move(clock)) { setPeriod(period); }

void PacedDriver::setPeriod(double period) {
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(period, 0.0)));
}

std::optional<double> PacedDriver::beginFrame(Runtime&) {
    if (!last_) {
        // The first frame covers one period, as if the loop had always been running.
        last_ = clock_.now();
        return std::chrono::duration<double>(period_ > Clock::duration::zero() ? period_ : kFirstUnpaced).count();
    }
    const Clock::time_point due = *last_ + period_;
    if (period_ > Clock::duration::zero() && clock_.now() < due) clock_.sleepUntil(due);
    const Clock::time_point now = clock_.now();
    const double elapsed = std::chrono::duration<double>(now - *last_).count();
    last_ = now;
    return elapsed;
}

}  // namespace orrin::app
