#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Foo::typeText() {
//       for (char c : text) { show(c); co_await WaitSeconds{pause}; }
//   }
//   startRoutine(typeText());
//
// A routine runs at once up to its first wait. Waits end in a later frame at the
// earliest, however short they are. The runtime resumes routines after the frame's
// timed calls, in the order they were started; a routine stops when its object is
// deactivated or destroyed, or when it is stopped by name or handle.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace orrin {

struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;           // for the timed kinds, relative at suspension
    std::function<bool()> until;  // polled once a frame
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await NextFrame{};
struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {{RoutineWait::Kind::NextFrame, 0, {}}}; }
};
// Seconds of game time: stretched by the time scale.
struct WaitSeconds {
    double seconds;
    detail::WaitAwaiter operator co_await() const { return {{RoutineWait::Kind::GameSeconds, seconds, {}}}; }
};
// Seconds of real time: not affected by the time scale.
struct WaitRealSeconds {
    double seconds;
    detail::WaitAwaiter operator co_await() const { return {{RoutineWait::Kind::RealSeconds, seconds, {}}}; }
};
// Polled once a frame until it returns true (a condition, a web request, a load).
//
// g++ 12 destroys the temporaries of a co_await expression twice when the routine is
// destroyed (stopped, its object deactivated) while it waits there. So the wait keeps
// its condition on the heap and hands it to the routine as it suspends, leaving
// nothing of its own to destroy; and a condition whose lambda owns what it captures
// (a shared_ptr, a string by value) is named before the wait, never written inside it:
//   auto ready = [request] { return request->done(); };
//   co_await WaitUntil{ready};
// Await each wait once; one that is never awaited keeps its condition. A condition
// that throws ends its routine, logged as the routine's own fault would be.
class WaitUntil {
public:
    WaitUntil(std::function<bool()> condition) : condition_(new std::function<bool()>(std::move(condition))) {}
    WaitUntil(WaitUntil&& other) noexcept : condition_(std::exchange(other.condition_, nullptr)) {}
    WaitUntil(const WaitUntil&) = delete;
    WaitUntil& operator=(const WaitUntil&) = delete;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        std::unique_ptr<std::function<bool()>> owned(std::exchange(condition_, nullptr));
        h.promise().wait = {RoutineWait::Kind::Until, 0, owned ? std::move(*owned) : std::function<bool()>{}};
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()>* condition_;  // owned until awaited; trivially destructible on purpose
};

// Shared view of a started routine.
struct RoutineState {
    bool done = false;  // finished or stopped
};
using RoutineHandle = std::shared_ptr<RoutineState>;

// co_await WaitRoutine{handle}: resumes once the other routine has ended.
struct WaitRoutine : WaitUntil {
    WaitRoutine(RoutineHandle handle) : WaitUntil([h = std::move(handle)] { return !h || h->done; }) {}
};

}  // namespace orrin
