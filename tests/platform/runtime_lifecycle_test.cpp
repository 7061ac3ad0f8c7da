// Order and count of the lifecycle hooks: scene builds, copies, enabling,
// activation and destruction.
#include <algorithm>
#include <utility>

#include "platform/runtime.h"
#include "runtime_fixture.h"

namespace orrin::testing {
namespace {

using Lines = std::vector<std::string>;

// Checks when and how often the runtime calls lifecycle hooks, by reading the lines that recording
// components append to the fixture's shared trace. Objects come from scene builders, direct
// creation or template copies; the tests then step frames and compare the trace. Comparing whole
// vectors fixes the order across objects as well as the number of calls, while counting or finding
// single lines serves tests where other lines may be mixed in. Clearing the trace drops earlier
// hooks, so its place between the calls decides what a comparison covers.
class RuntimeLifecycle : public RuntimeFixture {
protected:
    long count(std::string_view line) const { return std::count(trace.lines.begin(), trace.lines.end(), line); }
    // A missing line gives trace.lines.size(), past every real index. A less-than check therefore
    // still passes when only its right-hand line is missing, so the callers also count the lines
    // they compare.
    std::ptrdiff_t indexOf(std::string_view line) const {
        return std::find(trace.lines.begin(), trace.lines.end(), line) - trace.lines.begin();
    }
    // Needs d on an object named D that has woken disabled, with D.awake as the sole line so far,
    // so a caller must not clear the trace before handing it over.
    void expectStartsOnlyOnceEnabled(Recorder& d);
};

TEST_F(RuntimeLifecycle, SceneBuildWakesEveryObjectThenStartsThenRunsTheFrame) {
    scene("Level", [&](Runtime& r, Scene&) {
        auto& p = r.createObject("P");
        p.addComponent<Recorder>(&trace);
        auto& c = r.createObject("C", &p);
        c.addComponent<Recorder>(&trace);
        p.addComponent<Recorder>(&trace);  // added after the child existed: still wakes with P
        r.createObject("Q").addComponent<Recorder>(&trace);
        EXPECT_TRUE(trace.lines.empty()) << "no hook may run while the builder runs";
    });
    ASSERT_TRUE(rt.loadSceneNow("Level"));
    // A parent wakes before its child and roots wake in creation order, and each component gets
    // awake and onEnable together before the next one's turn. P's second component, added after C
    // existed, still comes ahead of C.
    EXPECT_EQ(trace.lines, (Lines{"P.awake", "P.onEnable", "P.awake", "P.onEnable", "C.awake", "C.onEnable",
                                  "Q.awake", "Q.onEnable"}));

    trace.clear();
    rt.setFixedDeltaTime(0.02f);
    step(1, 0.02);  // exactly one physics step
    // The frame goes phase by phase across all objects, not object by object: four starts, then
    // four fixed updates, updates and late updates, each phase in the waking order.
    EXPECT_EQ(trace.lines, (Lines{"P.start", "P.start", "C.start", "Q.start",                          //
                                  "P.fixedUpdate", "P.fixedUpdate", "C.fixedUpdate", "Q.fixedUpdate",  //
                                  "P.update", "P.update", "C.update", "Q.update",                      //
                                  "P.lateUpdate", "P.lateUpdate", "C.lateUpdate", "Q.lateUpdate"}));
}

TEST_F(RuntimeLifecycle, SceneBuildWakesAParentBeforeAChildCreatedEarlier) {
    scene("Level", [&](Runtime& r, Scene&) {
        auto& child = r.createObject("Child");
        child.addComponent<Recorder>(&trace);
        auto& parent = r.createObject("Parent");
        parent.addComponent<Recorder>(&trace);
        // Reparenting comes last, so when the build ends the older object sits under the younger
        // one; waking purely by creation order would put Child first.
        child.transform().setParent(&parent);
    });
    ASSERT_TRUE(rt.loadSceneNow("Level"));
    EXPECT_LT(indexOf("Parent.awake"), indexOf("Child.awake"));
    EXPECT_EQ(count("Parent.awake"), 1);
    EXPECT_EQ(count("Child.awake"), 1);
}

class Spawner : public Recorder {
public:
    Spawner(Trace* t, const GameObject* original) : Recorder(t), original_(original) {}
    void update() override {
        Recorder::update();
        // The pointer is cleared before the copy is made, so later updates find null and S spawns
        // a single copy. Recorder::update has already traced S.update, which therefore precedes
        // Copy.awake.
        if (original_) runtime().instantiate(*std::exchange(original_, nullptr));
    }

private:
    const GameObject* original_;
};

TEST_F(RuntimeLifecycle, CopyMadeDuringAFrameWakesAtOnceAndStartsBeforeItsFirstUpdateNextFrame) {
    auto& tmpl = rt.createTemplate("Copy");
    tmpl.addComponent<Recorder>(&trace);
    rt.createTemplate("Kid", &tmpl).addComponent<Recorder>(&trace);
    rt.createObject("S").addComponent<Spawner>(&trace, &tmpl);
    EXPECT_EQ(trace.of("awake"), Lines{"S.awake"}) << "templates never wake";
    trace.clear();

    step();  // S spawns in its first update
    // instantiate wakes the copy and its child before it returns, inside S's update. Neither of
    // them joins the update or late update of the frame that is already running.
    EXPECT_EQ(trace.lines, (Lines{"S.start", "S.update", "Copy.awake", "Copy.onEnable", "Kid.awake", "Kid.onEnable",
                                  "S.lateUpdate"}));
    trace.clear();
    step();
    // Starts for the new objects come before the frame's first update, even that of S, which is
    // older.
    EXPECT_EQ(trace.lines, (Lines{"Copy.start", "Kid.start", "S.update", "Copy.update", "Kid.update",
                                  "S.lateUpdate", "Copy.lateUpdate", "Kid.lateUpdate"}));
}

// A component that is disabled when its object wakes is created but neither
// enabled nor started until it is enabled.
void RuntimeLifecycle::expectStartsOnlyOnceEnabled(Recorder& d) {
    EXPECT_EQ(trace.lines, Lines{"D.awake"});
    step(3);
    EXPECT_EQ(trace.lines, Lines{"D.awake"}) << "no start or update while disabled";
    // Enabling calls onEnable at once, without a frame in between, whereas start waits for the
    // next step.
    d.setEnabled(true);
    EXPECT_EQ(trace.lines, (Lines{"D.awake", "D.onEnable"}));
    step();
    EXPECT_EQ(trace.lines, (Lines{"D.awake", "D.onEnable", "D.start", "D.update", "D.lateUpdate"}));
}

TEST_F(RuntimeLifecycle, ComponentDisabledInASceneBuildStartsOnlyOnceEnabled) {
    Recorder* made = nullptr;
    scene("Level", [&](Runtime& r, Scene&) {
        made = &r.createObject("D").addComponent<Recorder>(&trace);
        made->setEnabled(false);
    });
    ASSERT_TRUE(rt.loadSceneNow("Level"));
    expectStartsOnlyOnceEnabled(*made);
}

TEST_F(RuntimeLifecycle, CopyOfADisabledComponentStartsOnlyOnceEnabled) {
    auto& tmpl = rt.createTemplate("D");
    // The flag is turned off on the template alone and has to carry over to the copy, which is the
    // component the helper then enables.
    tmpl.addComponent<Recorder>(&trace).setEnabled(false);
    expectStartsOnlyOnceEnabled(*rt.instantiate(tmpl).getComponent<Recorder>());
}

TEST_F(RuntimeLifecycle, ObjectCreatedInactiveWakesWhenFirstActivated) {
    auto& o = rt.createObject("I");
    // Deactivation has to come before the component: on an active object outside a build, adding
    // one wakes it straight away, as the S.awake check in the copy test shows.
    o.setActive(false);
    o.addComponent<Recorder>(&trace);
    step(2);
    EXPECT_TRUE(trace.lines.empty());
    o.setActive(true);
    EXPECT_EQ(trace.lines, (Lines{"I.awake", "I.onEnable"}));
    step();
    EXPECT_EQ(trace.of("start"), Lines{"I.start"});
}

TEST_F(RuntimeLifecycle, DeactivatingAParentDisablesTheTreeAndReactivationOnlyEnablesAgain) {
    auto& parent = rt.createObject("P");
    parent.addComponent<Recorder>(&trace);
    auto& kid = recorded("K", &parent);
    kid.startRoutine(everyFrame(&trace, "K.tick"));
    step();
    trace.clear();

    parent.setActive(false);
    // kid's own flags were not touched; it counts as inactive because its parent is.
    EXPECT_FALSE(kid.isActiveAndEnabled());
    EXPECT_EQ(trace.lines, (Lines{"P.onDisable", "K.onDisable"}));
    step(2);
    EXPECT_EQ(trace.lines, (Lines{"P.onDisable", "K.onDisable"})) << "no per-frame calls, routine stopped";

    trace.clear();
    parent.setActive(true);
    EXPECT_EQ(trace.lines, (Lines{"P.onEnable", "K.onEnable"}));
    step();
    EXPECT_EQ(trace.lines, (Lines{"P.onEnable", "K.onEnable", "P.update", "K.update", "P.lateUpdate",
                                  "K.lateUpdate"}))
        << "no second awake or start, and the stopped routine stays stopped";
}

TEST_F(RuntimeLifecycle, DestroyRunsOnDisableThenOnDestroyExactlyOnce) {
    auto& whole = recorded("Whole");
    auto& both = recorded("Both");            // the component, then its object
    auto& parent = rt.createObject("Parent");  // a child, then its parent
    recorded("Kid", &parent);
    auto& off = recorded("Off");
    off.setEnabled(false);
    step();
    trace.clear();

    rt.destroy(whole.gameObject());
    rt.destroy(both);
    // Both now has two pending requests, one for the component and one for its object, yet must
    // get its hooks once. Kid is covered twice in the same way, through its parent.
    rt.destroy(both.gameObject());
    rt.destroy(*parent.transform().child(0));
    rt.destroy(parent);
    rt.destroy(off.gameObject());
    EXPECT_TRUE(trace.lines.empty()) << "hooks run at the end of the frame";
    step();
    for (const char* name : {"Whole", "Both", "Kid"}) {
        SCOPED_TRACE(name);
        const std::string disable = std::string(name) + ".onDisable", destroy = std::string(name) + ".onDestroy";
        EXPECT_EQ(count(disable), 1);
        EXPECT_EQ(count(destroy), 1);
        EXPECT_LT(indexOf(disable), indexOf(destroy));
    }
    EXPECT_EQ(count("Off.onDisable"), 0) << "it was not enabled";
    EXPECT_EQ(count("Off.onDestroy"), 1);
}

TEST_F(RuntimeLifecycle, ComponentsAddedToAnExistingObjectDuringABuildWakeAfterIt) {
    auto& keeper = rt.createObject("Keeper");
    // Without the mark, the replacing load below would take the object away with the old scene.
    rt.markSurvivesSceneLoads(keeper);
    auto& sleeper = rt.createObject("Sleeper");
    rt.markSurvivesSceneLoads(sleeper);
    sleeper.setActive(false);
    sleeper.addComponent<Recorder>(&trace);
    scene("Level", [&](Runtime&, Scene&) {
        keeper.addComponent<Recorder>(&trace);
        sleeper.setActive(true);
    });
    ASSERT_TRUE(rt.loadSceneNow("Level"));
    // The add or activation during the build and the waking after it could both reach the same
    // component; a count of 2 would reveal that.
    EXPECT_EQ(count("Keeper.awake"), 1);
    EXPECT_EQ(count("Keeper.onEnable"), 1);
    EXPECT_EQ(count("Sleeper.awake"), 1);
    EXPECT_EQ(count("Sleeper.onEnable"), 1);
    step();
    EXPECT_EQ(count("Keeper.start"), 1);
    EXPECT_EQ(count("Sleeper.start"), 1);
}

TEST_F(RuntimeLifecycle, DestroyCoversChildrenAndComponentsAddedAfterIt) {
    struct Case {
        const char* what;
        std::function<Recorder&(Runtime&, GameObject&, Trace&)> addLate;
    };
    const Case cases[] = {
        {"child created under it",
         [](Runtime& r, GameObject& p, Trace& t) -> Recorder& { return r.createObject("Late", &p).addComponent<Recorder>(&t); }},
        {"grandchild created under a child",
         [](Runtime& r, GameObject& p, Trace& t) -> Recorder& {
             return r.createObject("Late", p.transform().child(0)).addComponent<Recorder>(&t);
         }},
        {"component added to it",
         [](Runtime&, GameObject& p, Trace& t) -> Recorder& {
             auto& late = p.addComponent<Recorder>(&t);
             p.setName("Late");
             return late;
         }},
        {"live object moved under it",
         [](Runtime& r, GameObject& p, Trace& t) -> Recorder& {
             auto& late = r.createObject("Late").addComponent<Recorder>(&t);
             late.transform().setParent(&p);
             return late;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& p = rt.createObject("P");
        recorded("Kid", &p);
        step();
        trace.clear();
        rt.destroy(p);
        // p is only marked at this point and stays usable until the step, so the addition lands on
        // an object already due to go.
        Recorder& late = c.addLate(rt, p, trace);
        Ref<Recorder> lateRef(late);
        Ref<GameObject> lateObject(late.gameObject());
        EXPECT_EQ(rt.find("Late"), nullptr);
        step(2);
        EXPECT_FALSE(lateRef);
        EXPECT_FALSE(lateObject);
        EXPECT_EQ(count("Late.update"), 0) << "a per-frame call after destroy";
        EXPECT_EQ(count("Late.start"), 0);
        // Equality fits both kinds of case: 1 and 1 for something that woke before the end, 0 and
        // 0 for something that never woke.
        EXPECT_EQ(count("Late.awake"), count("Late.onDestroy")) << "woken ones are destroyed, once";
        EXPECT_TRUE(rt.allObjects().empty());
    }
}

}  // namespace
}  // namespace orrin::testing
