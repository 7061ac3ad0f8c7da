// Timed calls by name and destroy after a delay, under different time scales.
#include <utility>

#include "platform/runtime.h"
#include "runtime_fixture.h"

namespace orrin::testing {
namespace {

// Checks when calls scheduled by name and delayed destroys take effect as frames are stepped by
// hand. The tests share one pattern: set the time scale, schedule something, step a counted number
// of frames, then compare ping counts, frame numbers or the trace. Game-time delays follow the
// scaled clock, while realtime ones ignore the scale. The runtime belongs to the fixture, so time,
// scale and objects carry over between the cases of one test, and the loops reset the scale and
// destroy their objects themselves.
class RuntimeDelays : public RuntimeFixture {
protected:
    // Game time at scale 1 before a case starts, in frames of 0.25 s.
    void warmUp(double seconds) {
        // 0.25 is exact in binary, so the sum has no rounding drift: 100 s is exactly 400 frames.
        for (double t = 0; t < seconds; t += 0.25) rt.frame(0.25);
    }
    // Frames stepped until `r` got its first ping, or -1 within `limit`.
    int framesUntilPing(Recorder& r, double frame, int limit) {
        // Counts from 1, so a call that runs in the first frame stepped gives 1. The recorder must
        // start with no pings, or the first check succeeds at once.
        for (int i = 1; i <= limit; ++i) {
            rt.frame(frame);
            if (r.pings > 0) return i;
        }
        return -1;
    }
};

struct DelayCase {
    const char* what;
    float scale;
    double frame;
    double warmUp;
    double delay;
    bool realtime;
    // At scale 0.001 a 0.25 s frame adds 0.00025 s: four frames give 0.001, short of 0.0011, and
    // the fifth reaches 0.00125. At 1e-7 a 1/60 s frame adds about 1.67e-9 s, so 4e-9 is reached
    // in the third.
    int frames;  // the frame, counted from the call, in which the clock first reaches the delay
};

TEST_F(RuntimeDelays, TimedCallRunsInTheFrameItsClockReachesTheDueTime) {
    const DelayCase cases[] = {
        {"whole frames", 1, 0.25, 0, 1.0, false, 4},
        {"1/60 s frames sum up exactly", 1, 1.0 / 60, 0, 2.0, false, 120},
        {"1/60 s frames, later in the game", 1, 1.0 / 60, 100, 2.0, false, 120},
        {"slow motion 0.001", 0.001f, 0.25, 0, 0.0011, false, 5},
        {"near standstill 1e-7", 1e-7f, 0.25, 0, 1.1e-7, false, 5},
        {"near standstill 1e-7 after 100 s", 1e-7f, 0.25, 100, 1.1e-7, false, 5},
        {"near standstill 1e-7 after 1000 s, 1/60 s frames", 1e-7f, 1.0 / 60, 1000, 4e-9, false, 3},
        {"real time ignores a paused clock", 0, 1.0 / 60, 0, 1.5, true, 90},
        {"real time ignores slow motion", 1e-7f, 0.25, 10, 1.0, true, 4},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have left the clock nearly stopped, and the warm-up has to pass at
        // normal speed.
        rt.setTimeScale(1);
        warmUp(c.warmUp);
        rt.setTimeScale(c.scale);
        Recorder& r = recorded("Caller");
        const double before = rt.time().time;
        if (c.realtime) r.invokeRealtime("Ping", c.delay);
        else r.invoke("Ping", c.delay);
        EXPECT_TRUE(r.isInvoking("Ping"));
        // The ten spare frames let a late call report how late it was instead of just -1.
        EXPECT_EQ(framesUntilPing(r, c.frame, c.frames + 10), c.frames);
        EXPECT_EQ(r.pings, 1);
        EXPECT_FALSE(r.isInvoking());
        if (c.scale > 0) {
            // After 1000 s a frame at scale 1e-7 adds under 2e-9 s. A float clock could not hold
            // that step, as its spacing there is about 6e-5.
            EXPECT_GT(rt.time().time, before) << "game time must advance under any scale above 0";
        }
        rt.destroy(r.gameObject());
    }
}

TEST_F(RuntimeDelays, PausedGameTimeNeverRunsAGameTimeCall) {
    rt.setTimeScale(0);
    Recorder& r = recorded("Caller");
    r.invoke("Ping", 0.001);
    step(2000);
    EXPECT_EQ(r.pings, 0);
    // Exact comparison is right here: 2000 paused frames must add nothing at all, not merely
    // little.
    EXPECT_EQ(rt.time().time, 0.0);
    EXPECT_TRUE(r.isInvoking("Ping"));
    rt.setTimeScale(1);
    // One frame of 1/60 s passes the 0.001 s delay, so the call was kept through the pause, not
    // dropped.
    step();
    EXPECT_EQ(r.pings, 1);
}

// Schedules itself again from inside the call.
class Repeater : public Recorder {
public:
    // The base constructor has already registered "Ping", so a Repeater answers to both names. It
    // gets no trace and its hooks leave no lines.
    explicit Repeater(double delay) : delay_(delay) { op("Again", &Repeater::again); }
    std::vector<std::int64_t> frames;

private:
    void again() {
        frames.push_back(runtime().time().frameCount);
        invoke("Again", delay_);
    }
    double delay_;
};

TEST_F(RuntimeDelays, CallThatSchedulesItselfRunsOncePerFrame) {
    // Both delays are shorter than a frame. A runtime that kept running whatever is due would
    // repeat 0.0001 over a hundred times per frame and never finish with 0.
    for (double delay : {0.0001, 0.0}) {
        SCOPED_TRACE(delay);
        auto& r = rt.createObject("R").addComponent<Repeater>(delay);
        r.invoke("Again", delay);
        // The number of the next frame, as the counter has already moved on when a timed call
        // reads it.
        const std::int64_t first = frameCount() + 1;
        step(5);
        EXPECT_EQ(r.frames, (std::vector<std::int64_t>{first, first + 1, first + 2, first + 3, first + 4}));
        rt.destroy(r.gameObject());
        // Lets the destroy finish before the next round creates another "R".
        step();
    }
}

TEST_F(RuntimeDelays, CallScheduledDuringAFrameRunsInALaterOne) {
    Recorder& r = recorded("Caller");
    auto& s = rt.createObject("S").addComponent<Scripted>();
    s.onUpdate = [&] {
        // The pending check stops the second frame's update, which comes before the timed calls,
        // from scheduling a duplicate. The ping count stops later ones.
        if (!r.isInvoking() && r.pings == 0) r.invoke("Ping", 0);
    };
    step();
    EXPECT_EQ(r.pings, 0);
    step();
    EXPECT_EQ(r.pings, 1);
    EXPECT_EQ(r.lastPingFrame, frameCount());
}

TEST_F(RuntimeDelays, CallsRunOnDisabledAndInactiveComponentsButNotOnDestroyedOnes) {
    Recorder& disabled = recorded("Disabled");
    disabled.setEnabled(false);
    Recorder& inactive = recorded("Inactive");
    inactive.gameObject().setActive(false);
    auto& holder = rt.createObject("Holder");
    Recorder& removed = holder.addComponent<Recorder>(&trace);
    Recorder& gone = recorded("Gone");
    // 0.05 s is three frames of 1/60 s, so the calls are still pending after the single step below
    // and the destroys hit waiting calls.
    for (Recorder* r : {&disabled, &inactive, &removed, &gone}) r->invoke("Ping", 0.05);
    step();
    // Removes just the component and leaves its object alive, whereas the next line takes the
    // whole object.
    rt.destroy(removed);
    rt.destroy(gone.gameObject());
    step(10);
    EXPECT_TRUE(trace.has("Disabled.Ping"));
    EXPECT_TRUE(trace.has("Inactive.Ping"));
    EXPECT_FALSE(trace.has("Holder.Ping"));
    EXPECT_FALSE(trace.has("Gone.Ping"));
}

TEST_F(RuntimeDelays, CallDueInTheFrameItsComponentIsDestroyedIsDropped) {
    Recorder& r = recorded("Caller");
    r.invoke("Ping", 0.01);  // due in the first frame
    auto& s = rt.createObject("S").addComponent<Scripted>();
    bool killed = false;
    s.onUpdate = [&] {
        // The exchange yields the old flag, so this fires in the first frame alone. By the second,
        // `r` refers to a component that is gone.
        if (!std::exchange(killed, true)) rt.destroy(r);  // before the frame's timed calls
    };
    step(2);
    EXPECT_FALSE(trace.has("Caller.Ping"));
}

TEST_F(RuntimeDelays, CancelInvokeDropsByNameOrAll) {
    auto& r = rt.createObject("R").addComponent<Repeater>(1.0);
    r.invoke("Ping", 0.1);
    r.invoke("Again", 0.1);
    r.invokeRealtime("Ping", 0.1);
    // Must drop both pending pings, the game-time one and the realtime one.
    r.cancelInvoke("Ping");
    EXPECT_FALSE(r.isInvoking("Ping"));
    EXPECT_TRUE(r.isInvoking("Again"));
    step(10);
    EXPECT_EQ(r.pings, 0);
    // "Again" ran once after about six frames and put itself back 1 s ahead, beyond these ten
    // frames.
    EXPECT_EQ(r.frames.size(), 1u);
    r.cancelInvoke();
    EXPECT_FALSE(r.isInvoking());
    // Two seconds, enough for the rescheduled call to have run had it survived.
    step(120);
    EXPECT_EQ(r.frames.size(), 1u);
}

TEST_F(RuntimeDelays, DestroyAfterADelayUsesGameTimeAndHidesInItsFrame) {
    const struct {
        // 1 s of game time takes four 0.25 s frames at scale 1 and eight at 0.5.
        float scale;
        int frames;
    } cases[] = {{1, 4}, {0.5f, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        rt.setTimeScale(c.scale);
        auto& doomed = rt.createObject("Doomed");
        Ref<GameObject> ref(doomed);
        rt.destroy(doomed, 1.0);
        auto& probe = rt.createObject("Probe").addComponent<Scripted>();
        int hiddenAt = -1;
        bool readInThatFrame = false;
        int frame = 0;
        probe.onLateUpdate = [&] {
            ++frame;
            if (hiddenAt < 0 && !rt.find("Doomed")) {
                hiddenAt = frame;
                // Look-ups already miss the object in this frame, but the handle must still reach
                // it until the frame ends.
                readInThatFrame = ref.get() == &doomed;
            }
        };
        step(c.frames + 2, 0.25);
        EXPECT_EQ(hiddenAt, c.frames);
        EXPECT_TRUE(readInThatFrame);
        EXPECT_FALSE(ref);
        rt.destroy(probe.gameObject());
        // The probe's callback refers to locals of this round, so the probe has to be gone before
        // they are.
        step();
    }
}

}  // namespace
}  // namespace orrin::testing
