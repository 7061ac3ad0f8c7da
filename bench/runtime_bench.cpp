// Cost of the runtime's frame: idle objects, pending and due timed calls, waiting routines.
#include <benchmark/benchmark.h>

#include "platform/runtime.h"

namespace orrin {
namespace {

constexpr double kFrame = 1.0 / 60;

// Overrides no hook: it must cost nothing per frame.
template <int N>
class Idle : public Component {
public:
    float value = N;
};

// A timed call that schedules itself again, so the pending count stays steady.
class Ticker : public Component {
public:
    Ticker() { op("Tick", &Ticker::tick); }
    void tick() {
        ++fired;
        if (period > 0) invoke("Tick", period);
    }
    double period = 0;
    long fired = 0;
};

class Waiter : public Component {
public:
    Routine loop() {
        for (;;) {
            co_await NextFrame{};
            ++resumed;
        }
    }
    long resumed = 0;
};

void BM_FrameIdleObjects(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Runtime rt;
    for (int i = 0; i < objects; ++i) {
        auto& o = rt.createObject("idle");
        o.addComponent<Idle<1>>();
        o.addComponent<Idle<2>>();
        o.addComponent<Idle<3>>();
    }
    rt.frame(kFrame);  // first-active for everything
    for (auto _ : state) rt.frame(kFrame);
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_FrameIdleObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 10,000 pending calls, none due: the frame only looks at the earliest.
void BM_FramePendingCallsNoneDue(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < 1000; ++i) {
        auto& t = rt.createObject("ticker").addComponent<Ticker>();
        for (int k = 0; k < 10; ++k) t.invoke("Tick", 1e7 + i * 10 + k);
    }
    rt.frame(kFrame);
    for (auto _ : state) rt.frame(kFrame);
}
BENCHMARK(BM_FramePendingCallsNoneDue)->Unit(benchmark::kMicrosecond);

// 10,000 pending calls spread over a one-second period, each rescheduling itself when
// it runs: about 167 come due in each 1/60 s frame.
void BM_FrameCallsComingDue(benchmark::State& state) {
    constexpr int kCalls = 10000;
    constexpr double kPeriod = 1.0;
    Runtime rt;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 1000; ++i) {
        auto& t = rt.createObject("ticker").addComponent<Ticker>();
        t.period = kPeriod;
        tickers.push_back(&t);
    }
    for (int i = 0; i < kCalls; ++i) tickers[i % tickers.size()]->invoke("Tick", kPeriod * i / kCalls);
    rt.frame(kFrame);
    long before = 0;
    for (const Ticker* t : tickers) before += t->fired;
    for (auto _ : state) rt.frame(kFrame);
    long fired = -before;
    for (const Ticker* t : tickers) fired += t->fired;
    state.SetItemsProcessed(fired);
    state.counters["calls/frame"] = benchmark::Counter(static_cast<double>(fired) / state.iterations());
}
BENCHMARK(BM_FrameCallsComingDue)->Unit(benchmark::kMicrosecond);

// Routines waiting for the next frame, one per object, all resumed every frame.
void BM_FrameRoutinesNextFrame(benchmark::State& state) {
    const int routines = static_cast<int>(state.range(0));
    Runtime rt;
    for (int i = 0; i < routines; ++i) {
        auto& w = rt.createObject("waiter").addComponent<Waiter>();
        w.startRoutine(w.loop(), "loop");
    }
    rt.frame(kFrame);
    for (auto _ : state) rt.frame(kFrame);
    state.SetItemsProcessed(state.iterations() * routines);
}
BENCHMARK(BM_FrameRoutinesNextFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orrin
