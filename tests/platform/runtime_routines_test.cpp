// Routines: waits, order of resumption, stopping, errors.
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "platform/runtime.h"
#include "runtime_fixture.h"

namespace orrin::testing {
namespace {

// Exercises the coroutine routines that components run: what each kind of wait waits for, where in
// a frame resumption falls, and what stopping or throwing does. startRoutine runs a body up to its
// first wait and returns a shared handle whose done flag tells when the routine has ended; later
// frames poll the waits and resume the bodies. The tests watch through the fixture's trace or
// captured variables, and the last ones also count who still holds a handle or token, because
// lifetimes are what they measure.
class RuntimeRoutines : public RuntimeFixture {};

// Two waits split the body into three pieces: the first runs inside startRoutine, the others in
// the following two frames, after which the routine is done.
Routine threeSteps(Trace* t) {
    t->add("R.step1");
    co_await NextFrame{};
    t->add("R.step2");
    co_await NextFrame{};
    t->add("R.step3");
}

TEST_F(RuntimeRoutines, RunsToItsFirstWaitAtOnceAndResumesAfterUpdatesAndTimedCalls) {
    Recorder& r = recorded("R");
    trace.clear();
    // A zero delay does not call Ping at once; it falls due in the next frame, after the updates
    // and before routines resume.
    r.invoke("Ping", 0);
    RoutineHandle h = r.startRoutine(threeSteps(&trace));
    EXPECT_EQ(trace.lines, std::vector<std::string>{"R.step1"});
    EXPECT_FALSE(h->done);
    trace.clear();
    step();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"R.start", "R.update", "R.Ping", "R.step2", "R.lateUpdate"}));
    step();
    EXPECT_TRUE(h->done);
    EXPECT_TRUE(trace.has("R.step3"));
}

// One wait and the frame it should end in. The routine factory receives a callback to run after
// the wait; scale is the time scale and frame the real length of each frame in seconds.
struct WaitCase {
    const char* what;
    std::function<Routine(std::function<void()>)> routine;
    float scale;
    double frame;
    int frames;  // -1: never within the test
};

TEST_F(RuntimeRoutines, TimedWaitsEndInTheFrameTheirClockReachesThem) {
    // Game time advances by frame length times scale: at scale 0.5 a 0.25 s frame adds 0.125 s, so
    // one second takes 8 frames. Real waits ignore the scale, so 1.5 s at 60 frames a second takes
    // 90. The 120-frame case leaves no room for rounding to cost an extra frame.
    const WaitCase cases[] = {
        {"game seconds", [](auto then) { return waitThen(WaitSeconds{1.0}, then); }, 1, 0.25, 4},
        {"game seconds, slow motion", [](auto then) { return waitThen(WaitSeconds{1.0}, then); }, 0.5f, 0.25, 8},
        {"game seconds, 1/60 s frames", [](auto then) { return waitThen(WaitSeconds{2.0}, then); }, 1, 1.0 / 60, 120},
        {"game seconds, paused", [](auto then) { return waitThen(WaitSeconds{0.01}, then); }, 0, 1.0 / 60, -1},
        {"tiny wait: next frame", [](auto then) { return waitThen(WaitSeconds{0.0001}, then); }, 1, 1.0 / 60, 1},
        {"zero wait: next frame", [](auto then) { return waitThen(WaitSeconds{0}, then); }, 1, 1.0 / 60, 1},
        {"real seconds, paused", [](auto then) { return waitThen(WaitRealSeconds{1.5}, then); }, 0, 1.0 / 60, 90},
        {"real seconds, near standstill", [](auto then) { return waitThen(WaitRealSeconds{1.0}, then); }, 1e-7f,
         0.25, 4},
        {"next frame", [](auto then) { return waitThen(NextFrame{}, then); }, 0, 1.0 / 60, 1},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.what);
        rt.setTimeScale(c.scale);
        Recorder& r = recorded("R");
        int ended = -1;
        int frame = 0;
        r.startRoutine(c.routine([&] { ended = frame; }));
        // The limit of 200 lies above the longest expected wait of 120 frames and ends the paused
        // case, where ended stays -1.
        while (ended < 0 && frame < 200) {
            ++frame;
            rt.frame(c.frame);
        }
        EXPECT_EQ(ended, c.frames);
        rt.destroy(r.gameObject());
        step();
    }
}

TEST_F(RuntimeRoutines, WaitUntilIsPolledOncePerFrame) {
    Recorder& r = recorded("R");
    int polls = 0;
    bool flag = false, resumed = false;
    // The comma expression counts the poll and then yields the flag. Starting the routine does not
    // poll, hence three polls for three steps.
    r.startRoutine(waitThen(WaitUntil{[&] { return ++polls, flag; }}, [&] { resumed = true; }));
    step(3);
    EXPECT_EQ(polls, 3);
    EXPECT_FALSE(resumed);
    auto& s = rt.createObject("S").addComponent<Scripted>();
    step();  // S starts
    // Set after S has started, so the fourth poll still sees false. The next update turns the flag
    // on ahead of the fifth poll.
    s.onUpdate = [&] { flag = true; };
    step();
    EXPECT_TRUE(resumed) << "an update setting the condition resumes the routine in the same frame";
    EXPECT_EQ(polls, 5);
}

TEST_F(RuntimeRoutines, WaitRoutineResumesOnceTheOtherEnds) {
    Recorder& r = recorded("R");
    int frame = 0, innerEnded = -1, outerEnded = -1, afterStopped = -1;
    RoutineHandle inner = r.startRoutine(waitThen(WaitSeconds{1.0}, [&] { innerEnded = frame; }));
    r.startRoutine(waitThen(WaitRoutine{inner}, [&] { outerEnded = frame; }));
    RoutineHandle stopped = r.startRoutine(everyFrame(&trace, "loop"));
    r.startRoutine(waitThen(WaitRoutine{stopped}, [&] { afterStopped = frame; }));
    for (frame = 1; frame <= 8; ++frame) {
        // The loop routine stops before frame 2 is run, so its waiter is released by that frame's
        // poll.
        if (frame == 2) r.stopRoutine(stopped);
        rt.frame(0.25);
    }
    EXPECT_EQ(innerEnded, 4);
    EXPECT_EQ(outerEnded, 4) << "started after the other, so polled after it ended in the same frame";
    EXPECT_EQ(afterStopped, 2) << "a stopped routine counts as ended";
}

TEST_F(RuntimeRoutines, ResumeInTheOrderTheyWereStarted) {
    Recorder& r = recorded("R");
    r.startRoutine(everyFrame(&trace, "A"), "A");
    r.startRoutine(everyFrame(&trace, "B"), "B");
    r.startRoutine(everyFrame(&trace, "C"), "C");
    trace.clear();
    step();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"R.start", "R.update", "A", "B", "C", "R.lateUpdate"}));
    r.stopRoutine("B");
    // Starting B again puts it at the back of the order, not into its old place, which gives A, C,
    // B.
    r.startRoutine(everyFrame(&trace, "B"), "B");
    trace.clear();
    step();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"R.update", "A", "C", "B", "R.lateUpdate"}));
}

// Routines reached by name, and one that stops itself.
class Runner : public Component {
public:
    explicit Runner(Trace* t) : trace(t) {
        routine("Run", &Runner::run);
        routine("Walk", &Runner::walk);
        routine("SelfStop", &Runner::selfStop);
    }
    Trace* trace;

private:
    Routine run() { return everyFrame(trace, "run"); }
    Routine walk() { return everyFrame(trace, "walk"); }
    // Stopping itself marks the handle done but cannot cut off code already running; the body goes
    // on to its co_await and is never resumed from there.
    Routine selfStop() {
        trace->add("before stop");
        stopRoutine("SelfStop");
        trace->add("after stop");  // runs on to its next wait
        co_await NextFrame{};
        trace->add("resumed after stop");
    }
};

// A subclass that registers its own routine under an inherited name.
class Sprinter : public Runner {
public:
    // Runner's constructor runs first and registers Run for its own method; registering the name
    // again here replaces that entry.
    explicit Sprinter(Trace* t) : Runner(t) { routine("Run", &Sprinter::sprint); }

private:
    Routine sprint() { return everyFrame(trace, "sprint"); }
};

TEST_F(RuntimeRoutines, StartedAndStoppedByRegisteredName) {
    auto& r = rt.createObject("R").addComponent<Runner>(&trace);
    r.startRoutine("Run");
    r.startRoutine("Walk");
    r.startRoutine("Walk");
    step();
    // The first three lines come from startRoutine running each body to its first wait, the last
    // three from the frame.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"run", "walk", "walk", "run", "walk", "walk"}));

    trace.clear();
    r.stopRoutine("Walk");
    step();
    EXPECT_EQ(trace.lines, std::vector<std::string>{"run"}) << "every routine of that name stops";

    trace.clear();
    r.stopAllRoutines();
    step();
    EXPECT_TRUE(trace.lines.empty());

    RoutineHandle h = r.startRoutine("SelfStop");
    EXPECT_TRUE(h->done);
    step(2);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"before stop", "after stop"}));

    trace.clear();
    RoutineHandle missing = r.startRoutine("Fly");
    // An unknown name still returns a handle, already done, so a caller can read it without a null
    // check; the name goes to the log.
    EXPECT_TRUE(missing->done);
    EXPECT_TRUE(rt.log().contains("Fly"));

    auto& s = rt.createObject("S").addComponent<Sprinter>(&trace);
    s.startRoutine("Run");
    EXPECT_EQ(trace.lines, std::vector<std::string>{"sprint"}) << "the subclass's registration wins";
}

TEST_F(RuntimeRoutines, StopWhenTheObjectGoesInactiveOrIsDestroyedButNotWhenDisabled) {
    struct Case {
        const char* what;
        std::function<void(Runtime&, Recorder&)> act;
        int ticks;  // over the next three frames
    };
    // Disabling a component leaves its routine ticking, once for each of the three frames. Losing
    // the active state, here through the parent, or being destroyed ends it.
    const Case cases[] = {
        {"component disabled", [](Runtime&, Recorder& r) { r.setEnabled(false); }, 3},
        {"parent deactivated", [](Runtime&, Recorder& r) { r.transform().parent()->setActive(false); }, 0},
        {"component destroyed", [](Runtime& rt, Recorder& r) { rt.destroy(r); }, 0},
        {"object destroyed", [](Runtime& rt, Recorder& r) { rt.destroy(r.gameObject()); }, 0},
        {"parent destroyed", [](Runtime& rt, Recorder& r) { rt.destroy(*r.transform().parent()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& parent = rt.createObject("P");
        // Some cases destroy the parent and some do not; the Ref tells which after the steps,
        // where the plain reference might dangle.
        Ref<GameObject> parentRef(parent);
        Recorder& r = recorded("K", &parent);
        r.startRoutine(everyFrame(&trace, "tick"));
        step();
        trace.clear();
        c.act(rt, r);
        step(3);
        EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "tick"), c.ticks);
        if (GameObject* left = parentRef.get()) rt.destroy(*left);
        step();
    }
}

TEST_F(RuntimeRoutines, RefusedOnAnInactiveObject) {
    Recorder& r = recorded("R");
    r.gameObject().setActive(false);
    RoutineHandle h = r.startRoutine(everyFrame(&trace, "tick"));
    EXPECT_TRUE(h->done);
    EXPECT_FALSE(trace.has("tick")) << "not even its first step runs";
    EXPECT_TRUE(rt.log().contains("inactive"));
}

// Throws after its first wait, so the exception arises inside a frame and not in the startRoutine
// call.
Routine failing(Trace* t) {
    t->add("failing.before");
    co_await NextFrame{};
    throw std::runtime_error("the rope snapped");
}

TEST_F(RuntimeRoutines, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    Recorder& r = recorded("R");
    RoutineHandle bad = r.startRoutine(failing(&trace), "Failing");
    r.startRoutine(everyFrame(&trace, "tick"));
    step(3);
    EXPECT_TRUE(bad->done);
    EXPECT_TRUE(rt.log().contains("the rope snapped"));
    EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "tick"), 4);
}

// Routines that start and stop others before their first wait.
Routine startsOthersThenStopsItself(Component* c, Trace* t) {
    for (int i = 0; i < 8; ++i) c->startRoutine(everyFrame(t, "child"), "child");
    c->stopRoutine("parent");
    t->add("parent.after stop");
    co_await NextFrame{};
    t->add("parent.resumed");
}

// Runs nested inside outer's first piece and stops outer while it is still on the call stack.
// outer must nevertheless return from its startRoutine call and run on to its wait.
Routine stopsParent(Component* c) {
    c->stopRoutine("outer");
    co_await NextFrame{};
}

Routine outer(Component* c, Trace* t) {
    c->startRoutine(stopsParent(c), "inner");
    t->add("outer.continues");
    co_await NextFrame{};
    t->add("outer.resumed");
}

TEST_F(RuntimeRoutines, StoppingARoutineThatIsRunningLetsItReachItsNextWait) {
    Recorder& r = recorded("R");
    trace.clear();
    r.startRoutine(startsOthersThenStopsItself(&r, &trace), "parent");
    r.startRoutine(outer(&r, &trace), "outer");
    step(2);
    EXPECT_TRUE(trace.has("parent.after stop"));
    EXPECT_FALSE(trace.has("parent.resumed"));
    EXPECT_TRUE(trace.has("outer.continues"));
    EXPECT_FALSE(trace.has("outer.resumed"));
    // Each of the 8 children ticks once when started and once in each of the 2 frames.
    EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "child"), 8 * 3);
}

// What a wait condition reads of the test lives in statics, never in the routine's
// frame, so the probe itself reads no freed memory when the frame goes too early.
struct ConditionProbe {
    // Assigned after startRoutine has returned, as it needs the handle; that works because the
    // first poll comes with the next frame.
    static inline std::function<void()> act;
    // Watches the token without keeping it alive. The shares live in the routine's parameter and
    // its condition, so expiry means that both have been released.
    static inline std::weak_ptr<int> token;
    static inline bool frameAliveAfterAct = false;
    static inline int polls = 0;
};

Routine waitsOnACondition(Trace* t, std::shared_ptr<int> token) {
    auto condition = [token] {
        ++ConditionProbe::polls;
        ConditionProbe::act();
        ConditionProbe::frameAliveAfterAct = !ConditionProbe::token.expired();
        // True would normally resume the routine, so the absence of the resumed line shows that
        // the stop outranks the result.
        return true;
    };
    co_await WaitUntil{condition};
    t->add("resumed");
}

// Stopped while it waits for another routine: the wait holds a share of the other's
// state, released once.
Routine waitsForAnother(RoutineHandle other, Trace* t) {
    // Moving hands the parameter's share to the wait, so this routine holds one share of the
    // other's state and not two.
    co_await WaitRoutine{std::move(other)};
    t->add("other ended");
}

TEST_F(RuntimeRoutines, ConditionThatStopsItsOwnRoutineEndsItOnceTheConditionReturns) {
    struct Case {
        const char* what;
        std::function<void(Recorder&, const RoutineHandle&)> act;
    };
    const Case cases[] = {
        {"stop all", [](Recorder& r, const RoutineHandle&) { r.stopAllRoutines(); }},
        {"stop by name", [](Recorder& r, const RoutineHandle&) { r.stopRoutine("waiter"); }},
        {"stop by handle", [](Recorder& r, const RoutineHandle& h) { r.stopRoutine(h); }},
        {"object deactivated", [](Recorder& r, const RoutineHandle&) { r.gameObject().setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        Recorder& r = recorded("R");
        auto token = std::make_shared<int>(0);
        ConditionProbe::token = token;
        ConditionProbe::polls = 0;
        ConditionProbe::frameAliveAfterAct = false;
        // The token is moved in, leaving the test without a share; one kept here would stop the
        // token from ever expiring.
        RoutineHandle h = r.startRoutine(waitsOnACondition(&trace, std::move(token)), "waiter");
        ConditionProbe::act = [&r, h, &c] { c.act(r, h); };
        step(3);
        EXPECT_EQ(ConditionProbe::polls, 1);
        EXPECT_TRUE(ConditionProbe::frameAliveAfterAct) << "the condition's routine was freed while it ran";
        EXPECT_TRUE(ConditionProbe::token.expired()) << "released once the condition returned";
        EXPECT_TRUE(h->done);
        EXPECT_FALSE(trace.has("resumed"));
        rt.destroy(r.gameObject());
        step();
    }
    // Drops the captured handle and the references to a destroyed component and a local table,
    // which would otherwise outlast the test.
    ConditionProbe::act = nullptr;
}

TEST_F(RuntimeRoutines, RoutineStoppedWhileWaitingForAnotherReleasesItsShareOnce) {
    Recorder& r = recorded("R");
    RoutineHandle other = r.startRoutine(everyFrame(&trace, "tick"), "other");
    // Serves as a baseline, since the runtime may hold shares of its own; the checks look at the
    // difference.
    const long before = other.use_count();
    RoutineHandle waiter = r.startRoutine(waitsForAnother(other, &trace), "waiter");
    step();
    EXPECT_EQ(other.use_count(), before + 1) << "the wait holds one share";
    r.stopRoutine("waiter");
    EXPECT_TRUE(waiter->done);
    EXPECT_EQ(other.use_count(), before);
    r.stopRoutine("other");
    step(2);
    EXPECT_FALSE(trace.has("other ended"));
}

}  // namespace
}  // namespace orrin::testing
