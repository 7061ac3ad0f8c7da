/*
 * Checks how a scene singleton is found, kept and dropped. The first access searches the runtime's
 * scenes and remembers the result, which later accesses return until it is destroyed, forgotten or
 * asked for through another runtime. With nothing to find, a detached default is remembered
 * instead. What is remembered is shared by the whole process, so the fixture resets it around each
 * test.
 */
#include "state/scene_singleton.h"

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "state/run_state_reset.h"

namespace orrin {
namespace {

class Probe : public Component {
public:
    // Not zero, so a detached default that reads 7 shows that its initialiser ran.
    int value = 7;
};

struct SceneSingletonTest : ::testing::Test {
    testing::RunStateReset runState;
    Runtime rt;
    using Accessor = SceneSingleton<Probe>;
};

TEST_F(SceneSingletonTest, LooksUpTheFirstInCreationOrderAndRemembersIt) {
    Probe& first = rt.createObject("A").addComponent<Probe>();
    rt.createObject("B").addComponent<Probe>();
    EXPECT_EQ(&Accessor::instance(rt), &first);

    // Deactivated, it still exists: no new look-up.
    first.gameObject().setActive(false);
    EXPECT_EQ(&Accessor::instance(rt), &first);
}

TEST_F(SceneSingletonTest, LooksUpAgainOnceTheRememberedOneIsGone) {
    Probe& first = rt.createObject("A").addComponent<Probe>();
    Probe& second = rt.createObject("B").addComponent<Probe>();
    EXPECT_EQ(&Accessor::instance(rt), &first);
    rt.destroy(first.gameObject());
    EXPECT_EQ(&Accessor::instance(rt), &second);  // destroy hides it at once
    rt.frame(1.0 / 60);
    // The answer must also hold once a whole frame has followed the destroy.
    EXPECT_EQ(&Accessor::instance(rt), &second);
}

TEST_F(SceneSingletonTest, WithNoneInTheScenesLogsAndRemembersADetachedDefault) {
    Probe& made = Accessor::instance(rt);
    EXPECT_FALSE(made.hasObject());
    EXPECT_EQ(made.value, 7);
    EXPECT_TRUE(rt.log().contains("Probe.instance: no Probe in the loaded scenes"));

    const auto lines = rt.log().recent().size();
    EXPECT_EQ(&Accessor::instance(rt), &made);
    EXPECT_EQ(rt.log().recent().size(), lines);  // remembered: no second look-up

    // A scene object that turns up later is not looked for while the detached one lives.
    rt.createObject("Late").addComponent<Probe>();
    EXPECT_EQ(&Accessor::instance(rt), &made);
}

TEST_F(SceneSingletonTest, ForgetAllDropsEveryRememberedComponent) {
    Probe& first = rt.createObject("A").addComponent<Probe>();
    EXPECT_EQ(&Accessor::instance(rt), &first);
    SceneSingletons::forgetAll();
    // Asked through remembered(), because instance() would look the living component up again and
    // hide the loss.
    EXPECT_EQ(Accessor::remembered(), nullptr);
}

TEST_F(SceneSingletonTest, AComponentOfAnotherRuntimeIsNotReturned) {
    Runtime other;
    Probe& foreign = other.createObject("A").addComponent<Probe>();
    EXPECT_EQ(&Accessor::instance(other), &foreign);
    // The foreign component is still alive and remembered here, so being alive is not enough: it
    // must also belong to the runtime passed in.
    Probe& local = rt.createObject("B").addComponent<Probe>();
    EXPECT_EQ(&Accessor::instance(rt), &local);
}

}  // namespace
}  // namespace orrin
