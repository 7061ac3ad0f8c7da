// The frame clock: delta time cap, pause, and the capped physics steps.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui.h"

#include "platform/runtime.h"
#include "runtime_fixture.h"

namespace orrin::testing {
namespace {

// Checks what one frame does with the time it is given: how much reaches the game clock, how many
// physics steps run, and which delta the hooks read. Small components record or throw from their
// hooks, and the tests compare those records with the runtime's clock and log. Other tests cover
// faults inside hooks and the moment a scene change takes effect relative to drawing. Tests with
// tables build a new Runtime per case, so no left-over physics time or log line passes between
// cases.
class StepCounter : public Component {
public:
    int steps = 0;
    std::vector<float> deltas;
    std::vector<float> fixedDeltas;
    void fixedUpdate() override {
        ++steps;
        // The same deltaTime() call as in update, but read during a physics step, where it should
        // give the fixed step.
        fixedDeltas.push_back(runtime().deltaTime());
    }
    void update() override { deltas.push_back(runtime().deltaTime()); }
};

TEST(RuntimeFrame, DeltaTimeReadsTheFixedStepInsideAPhysicsStep) {
    Runtime rt;
    rt.setFixedDeltaTime(0.01f);
    auto& counter = rt.createObject("C").addComponent<StepCounter>();
    rt.frame(0.05);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(counter.fixedDeltas.empty());
    for (float d : counter.fixedDeltas) EXPECT_FLOAT_EQ(d, 0.01f);
    ASSERT_EQ(counter.deltas.size(), 1u);
    EXPECT_FLOAT_EQ(counter.deltas[0], 0.05f);
}

TEST(RuntimeFrame, AFaultInOneHookIsLoggedAndTheFrameGoesOn) {
    Runtime rt;
    auto& broken = rt.createObject("Broken").addComponent<Scripted>();
    broken.onUpdate = [] { throw std::runtime_error("no target"); };
    // Created after the broken object, so its update shows that the exception did not end the
    // frame for the others.
    auto& next = rt.createObject("Next").addComponent<StepCounter>();
    rt.frame(1.0 / 60);
    rt.frame(1.0 / 60);
    // One update per frame, though the other object throws in both frames.
    EXPECT_EQ(next.deltas.size(), 2u);
    EXPECT_TRUE(rt.log().contains("Scripted.update failed: no target"));
}

// Throws from the hook it is told to.
class Faulty : public Component {
public:
    // Name of the hook that throws. While it is empty none does.
    std::string hook;
    void fixedUpdate() override { fail("fixedUpdate"); }
    void update() override { fail("update"); }
    void animate() override { fail("animate"); }
    void lateUpdate() override { fail("lateUpdate"); }

private:
    void fail(const char* h) {
        if (hook == h) throw std::runtime_error("broken " + hook);
    }
};

TEST(RuntimeFrame, AFaultIsLoggedUnderTheNameOfTheHookThatFailed) {
    for (const char* hook : {"fixedUpdate", "update", "animate", "lateUpdate"}) {
        SCOPED_TRACE(hook);
        // A new runtime per hook keeps the log free of earlier faults, which the negative checks
        // below rely on.
        Runtime rt;
        // Makes the physics step as long as the frame, so that one frame is enough to reach
        // fixedUpdate too.
        rt.setFixedDeltaTime(1.0f / 60);
        rt.createObject("F").addComponent<Faulty>().hook = hook;
        rt.frame(1.0 / 60);
        const std::string line = std::string("Faulty.") + hook + " failed: broken " + hook;
        EXPECT_TRUE(rt.log().contains(line)) << line;
        for (const char* other : {"fixedUpdate", "update", "animate", "lateUpdate"}) {
            if (std::string(other) == hook) continue;
            EXPECT_FALSE(rt.log().contains(std::string("Faulty.") + other));
        }
    }
}

// Draws one label naming the scene it belongs to, and asks for the next scene.
class SceneLabel : public Component {
public:
    // Scene to ask for at each update; empty means stay in this one.
    std::string next;
    void update() override {
        if (!next.empty()) runtime().loadScene(next);
    }
    void onGui(Gui& gui) override { gui.label({}, gameObject().scene()->name(), {}); }
};

TEST(RuntimeFrame, TheFrameDrawerDrawsTheSceneItsLabelsWereMadeForBeforeItIsReplaced) {
    Runtime rt;
    for (const auto& [name, next] : {std::pair{"First", "Second"}, std::pair{"Second", ""}})
        rt.registerScene({name, [name = std::string(name), next = std::string(next)](Runtime& r, Scene&) {
                              r.createObject(name + " Label").addComponent<SceneLabel>().next = next;
                          },
                          nullptr});
    RecordingGui gui;
    rt.setGui(&gui);
    struct Drawn {
        std::string scene;
        std::vector<std::string> labels;
        bool labelObjectFound;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> drawn;
    rt.setFrameDrawer([&](Runtime& r) {
        // Looks up the label object of the active scene as well, to show that the scene is still
        // whole while it is drawn.
        Drawn d{r.activeScene()->name(), {}, r.find(r.activeScene()->name() + " Label") != nullptr};
        for (const auto& l : gui.labels) d.labels.push_back(l.text);
        drawn.push_back(d);
    });
    ASSERT_TRUE(rt.loadSceneNow("First"));
    for (int i = 0; i < 2; ++i) {
        // Emptied before each frame so that a snapshot holds the labels of its own frame and none
        // from the one before.
        gui.clear();
        rt.frame(1.0 / 60);  // the first frame asks for Second
    }
    // Second is requested during the first frame's update, yet that frame is still drawn as First,
    // with First's label and object. The switch shows in the second frame.
    EXPECT_EQ(drawn, (std::vector<Drawn>{{"First", {"First"}, true}, {"Second", {"Second"}, true}}));
}

TEST(RuntimeFrame, PhysicsStepsFollowGameTimeAndAreCappedPerFrame) {
    const struct {
        const char* what;
        float fixed;
        double frame;
        float scale;
        // Scaled, capped frame time divided by the fixed step, rounded down. 0.05 / 0.02 gives 2,
        // and 0.1 s at scale 0.5 gives the same; 1 s is cut to 1/3 s, and 1/3 / 0.1 gives 3. The
        // 1e-5 step would need over 1600 steps, so the cap decides.
        int steps;
    } cases[] = {
        {"two whole steps", 0.02f, 0.05, 1, 2},
        {"slow motion halves them", 0.02f, 0.1, 0.5f, 2},
        {"a long frame is cut to 1/3 s first", 0.1f, 1.0, 1, 3},
        {"a long frame is capped", 0.02f, 1.0, 1, FrameTime::kMaxPhysicsSteps},
        {"a tiny fixed step is capped", 1e-5f, 1.0 / 60, 1, FrameTime::kMaxPhysicsSteps},
        {"paused: none", 0.02f, 1.0 / 60, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt;
        rt.setFixedDeltaTime(c.fixed);
        rt.setTimeScale(c.scale);
        auto& counter = rt.createObject("C").addComponent<StepCounter>();
        rt.frame(c.frame);
        EXPECT_EQ(counter.steps, c.steps);
        EXPECT_EQ(counter.deltas.size(), 1u) << "update runs once whatever the physics did";
    }
}

TEST(RuntimeFrame, CappedFrameDropsTheExcessInsteadOfCatchingUp) {
    Runtime rt;
    rt.setFixedDeltaTime(1e-5f);
    auto& counter = rt.createObject("C").addComponent<StepCounter>();
    rt.frame(1.0 / 60);
    ASSERT_EQ(counter.steps, FrameTime::kMaxPhysicsSteps);
    rt.setFixedDeltaTime(0.02f);
    // Had the excess been kept, nearly 1/60 s would be waiting, and 0.01 s more would pass 0.02
    // and run a step. With under 1e-5 s left over, the sum stays short of it.
    rt.frame(0.01);
    EXPECT_EQ(counter.steps, FrameTime::kMaxPhysicsSteps) << "left over: less than one old step";
}

TEST(RuntimeFrame, DeltaTimeIsCappedAtAThirdOfASecondThenScaled) {
    const struct {
        float scale;
        double frame;
        float delta;
    } cases[] = {{1, 1.0, 1.0f / 3}, {0.5f, 1.0, 1.0f / 6}, {1, 0.25, 0.25f}, {0.001f, 0.25, 0.00025f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scale << " x " << c.frame);
        Runtime rt;
        rt.setTimeScale(c.scale);
        rt.frame(c.frame);
        EXPECT_NEAR(rt.deltaTime(), c.delta, 1e-6f);
        EXPECT_NEAR(rt.time().time, c.delta, 1e-6);
        // The unscaled delta is the full frame length, neither capped nor scaled.
        EXPECT_FLOAT_EQ(rt.time().unscaledDeltaTime, static_cast<float>(c.frame));
        EXPECT_DOUBLE_EQ(rt.time().realtime, c.frame) << "real time is not capped";
    }
}

TEST(RuntimeFrame, PausedFrameRunsUpdatesWithZeroDeltaAndNoPhysics) {
    Runtime rt;
    rt.setFixedDeltaTime(0.02f);
    auto& counter = rt.createObject("C").addComponent<StepCounter>();
    rt.frame(0.03);  // one step, 0.01 s left over
    ASSERT_EQ(counter.steps, 1);
    const double before = rt.time().time;
    rt.setTimeScale(0);
    rt.setFixedDeltaTime(0.005f);  // the left-over would cover two of these
    for (int i = 0; i < 3; ++i) rt.frame(1.0 / 60);
    // The 0.01 s left over must not be spent while paused, even though the step is now small
    // enough.
    EXPECT_EQ(counter.steps, 1);
    // Updates go on during the pause: one delta from the running frame, then three zeros.
    EXPECT_EQ(counter.deltas, (std::vector<float>{0.03f, 0, 0, 0}));
    EXPECT_EQ(rt.time().time, before);
    EXPECT_NEAR(rt.time().realtime, 0.03 + 3.0 / 60, 1e-12);
}

}  // namespace
}  // namespace orrin::testing
