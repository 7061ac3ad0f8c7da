// Weak handles, look-ups and copies of templates.
#include <memory>

#include "platform/runtime.h"
#include "runtime_fixture.h"

namespace orrin::testing {
namespace {

// Exercises weak references, look-ups and template copies against a live Runtime. Destruction
// shows in two phases: rt.destroy hides its target from look-ups at once, while a Ref still reads
// it until that frame ends, so the tests step a frame only where they need the release. Objects
// and components are kept as plain references at creation, and their addresses are compared with
// what look-ups and Refs return. Creation order matters throughout, because it decides which of
// several matches comes first.
class RuntimeHandles : public RuntimeFixture {};

TEST_F(RuntimeHandles, RefReadsItsTargetUntilTheEndOfTheDestroyingFrame) {
    struct Case {
        const char* what;
        bool wholeParent;  // destroy the parent instead of the object itself
        bool componentOnly;
    };
    const Case cases[] = {
        {"object", false, false},
        {"component only", false, true},
        {"parent of the object", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& parent = rt.createObject("Parent");
        Recorder& part = recorded("Target", &parent);
        Ref<GameObject> object(part.gameObject()), parentRef(parent);
        Ref<Recorder> component(part);
        // Destroys in update and looks again in lateUpdate of the same frame, which puts
        // sawInFrame between the destroy call and the release at the frame's end.
        auto& killer = rt.createObject("Killer").addComponent<Scripted>();
        bool sawInFrame = false;
        killer.onUpdate = [&] {
            if (c.wholeParent) rt.destroy(parent);
            else if (c.componentOnly) rt.destroy(part);
            else rt.destroy(part.gameObject());
        };
        killer.onLateUpdate = [&] {
            // With only the component destroyed the object is no subject of the check, so its
            // handle is compared in the other two cases alone.
            sawInFrame = component.get() == &part && (c.componentOnly || object.get() == &part.gameObject());
        };
        step();
        EXPECT_TRUE(sawInFrame) << "handles read the target for the rest of the frame";
        EXPECT_FALSE(component) << "empty from the end of that frame";
        EXPECT_EQ(component.get(), nullptr);
        // True for "object" and "parent of the object", where the object is released; false for
        // "component only", where it outlives its part and line by line access through the handle
        // still works.
        EXPECT_EQ(object.get() == nullptr, !c.componentOnly);
        if (c.componentOnly) {
            EXPECT_EQ(object->getComponent<Recorder>(), nullptr);
        }
        // The killer goes before the next step because its lambdas capture this iteration's locals
        // and a target that is already released. Left alive, it would destroy that target again.
        rt.destroy(killer.gameObject());
        // The parent survives the first two cases and has to be cleared away. In the third it is
        // already gone, and the reference `parent` dangles, so the weak handle decides.
        if (GameObject* left = parentRef.get()) rt.destroy(*left);
        step();
    }
}

TEST_F(RuntimeHandles, DestroyedObjectsAreHiddenFromLookupsAtOnce) {
    auto& a = rt.createObject("A");
    a.setTag("Enemy");
    Recorder& first = a.addComponent<Recorder>();
    recorded("Kid", &a);
    auto& b = rt.createObject("B");
    b.setTag("Enemy");
    Recorder& second = b.addComponent<Recorder>();
    // Baseline: A's recorder wins while it lives, so the later answer &second can only come from
    // hiding A.
    ASSERT_EQ(rt.findObjectOfType<Recorder>(), &first);

    // No frame is stepped from here to the end of the test. The objects are not released yet, so
    // the look-ups themselves have to skip them.
    rt.destroy(a);
    EXPECT_EQ(rt.find("A"), nullptr);
    EXPECT_EQ(rt.find("Kid"), nullptr) << "children go with their parent";
    EXPECT_EQ(rt.find("A/Kid"), nullptr);
    EXPECT_EQ(rt.findWithTag("Enemy"), &b);
    EXPECT_EQ(rt.findAllWithTag("Enemy"), std::vector<GameObject*>{&b});
    EXPECT_EQ(rt.findObjectOfType<Recorder>(), &second);
    EXPECT_EQ(rt.findObjectsOfType<Recorder>(), std::vector<Recorder*>{&second});

    rt.destroy(second);
    EXPECT_EQ(rt.findObjectOfType<Recorder>(), nullptr) << "a destroyed component is hidden too";
    EXPECT_EQ(rt.find("B"), &b);
}

TEST_F(RuntimeHandles, LookupsSeeActiveLiveObjectsInCreationOrder) {
    // Created first and tagged alike, the template would head the tag results if templates were
    // not left out.
    rt.createTemplate("T").setTag("Enemy");
    auto& a = rt.createObject("Same");
    a.setTag("Enemy");
    auto& kid = rt.createObject("Kid", &a);
    kid.setTag("Enemy");
    // Older than the recorder on b, so it wins a type search whenever inactive objects count.
    kid.addComponent<Recorder>();
    auto& b = rt.createObject("Same");
    b.setTag("Enemy");
    Recorder& bPart = b.addComponent<Recorder>();
    auto& hidden = rt.createObject("Hidden");
    hidden.setTag("Enemy");
    hidden.setActive(false);

    EXPECT_EQ(rt.find("Same"), &a);
    EXPECT_EQ(rt.find("Same/Kid"), &kid);
    EXPECT_EQ(rt.find("Hidden"), nullptr);
    EXPECT_EQ(rt.findAllWithTag("Enemy"), (std::vector<GameObject*>{&a, &kid, &b})) << "no template, no inactive";

    // Only the parent is switched off. Kid's own flag is untouched, so the look-ups must judge by
    // the whole chain of parents.
    a.setActive(false);  // its child goes inactive with it
    EXPECT_EQ(rt.find("Kid"), nullptr);
    EXPECT_EQ(rt.findWithTag("Enemy"), &b);
    EXPECT_EQ(rt.findObjectOfType<Recorder>(), &bPart);
    // The argument true lets inactive objects in, and the kid's recorder was created before bPart.
    EXPECT_EQ(rt.findObjectOfType<Recorder>(true), kid.getComponent<Recorder>());
}

// Tag look-ups go through an index, which must follow retagging, copies, new objects
// and released ones.
TEST_F(RuntimeHandles, TagLookupsFollowRetaggingCopiesAndReleases) {
    auto& plain = rt.createObject("Plain");
    auto& a = rt.createObject("A");
    a.setTag("Enemy");
    auto& b = rt.createObject("B");
    // Looking up before any retagging gives the index entries that the later setTag calls must
    // move. B is untagged here too, but Plain is older and is returned.
    EXPECT_EQ(rt.findWithTag("Enemy"), &a);
    EXPECT_EQ(rt.findWithTag("Friend"), nullptr);
    EXPECT_EQ(rt.findWithTag("Untagged"), &plain);

    // Two moves at once: b goes from Untagged to Enemy, a from Enemy to Friend. Each must leave
    // its old list as well as join the new one.
    b.setTag("Enemy");
    a.setTag("Friend");
    EXPECT_EQ(rt.findAllWithTag("Enemy"), std::vector<GameObject*>{&b});
    EXPECT_EQ(rt.findWithTag("Friend"), &a);
    EXPECT_EQ(rt.findAllWithTag("Untagged"), std::vector<GameObject*>{&plain});

    auto& tmpl = rt.createTemplate("T");
    tmpl.setTag("Enemy");
    // The copy gets its tag from the template, without a setTag call of its own, and still has to
    // enter the index between b and later.
    GameObject& copy = rt.instantiate(tmpl);
    auto& later = rt.createObject("Later");
    later.setTag("Enemy");
    EXPECT_EQ(rt.findAllWithTag("Enemy"), (std::vector<GameObject*>{&b, &copy, &later})) << "creation order, no template";

    rt.destroy(b);
    rt.frame(0.02);  // released
    EXPECT_EQ(rt.findWithTag("Enemy"), &copy);
    EXPECT_EQ(rt.findAllWithTag("Enemy"), (std::vector<GameObject*>{&copy, &later}));
}

// A remembered look-up serves while its component lives on that object, and finds the
// next match once it is gone.
TEST_F(RuntimeHandles, CachedComponentLookUpFollowsItsTarget) {
    auto& o = rt.createObject("O");
    Recorder& first = o.addComponent<Recorder>();
    Recorder& second = o.addComponent<Recorder>();
    auto& other = rt.createObject("Other");
    Recorder& elsewhere = other.addComponent<Recorder>();

    // The cached target is alive but sits on another object, so being non-empty is not enough: the
    // look-up must also check whose component it is.
    Ref<Recorder> cache(elsewhere);  // as a copy might carry it: not this object's
    EXPECT_EQ(o.getComponentCached(cache), &first);
    EXPECT_EQ(cache.get(), &first);
    // Without a frame in between, the Ref itself still reads `first`. The cached look-up has to
    // reject a destroyed target on its own and then store the next match.
    rt.destroy(first);
    EXPECT_EQ(o.getComponentCached(cache), &second) << "a destroyed component is not served";
    rt.destroy(second);
    EXPECT_EQ(o.getComponentCached(cache), nullptr);
}

// References a copy must carry over: in-tree targets move to the copy, outside
// targets stay.
class Holder : public Component {
public:
    Ref<GameObject> self, kid, outside;
    Ref<Recorder> kidPart, outsidePart;
    Ref<Recorder> ownLater;  // on the same object, added after this component
    std::vector<Ref<Recorder>> parts;
};

TEST_F(RuntimeHandles, CopiesRemapInTreeReferencesAndKeepOutsideOnes) {
    auto& outside = rt.createObject("Outside");
    Recorder& outsidePart = outside.addComponent<Recorder>();
    auto& tmpl = rt.createTemplate("Animal");
    auto& head = rt.createTemplate("Head", &tmpl);
    Holder& h = tmpl.addComponent<Holder>();
    Recorder& later = tmpl.addComponent<Recorder>();
    Recorder& headPart = head.addComponent<Recorder>();
    h.self = tmpl;
    h.kid = head;
    h.outside = outside;
    h.kidPart = headPart;
    h.outsidePart = outsidePart;
    // Added after Holder, so a remap that ran while components were still being copied in order
    // would not find this one's copy yet.
    h.ownLater = later;
    // Mixed on purpose: the copied vector must keep its order while elements 0 and 2 move to the
    // copy and element 1 stays outside.
    h.parts = {headPart, outsidePart, later};

    // The second round shows that a copy points into itself and not into the copy made before it.
    for (int copyIndex = 0; copyIndex < 2; ++copyIndex) {
        SCOPED_TRACE(copyIndex);
        GameObject& copy = rt.instantiate(tmpl, Vec3{1, 2, 3}, Quat{});
        ASSERT_NE(&copy, &tmpl);
        GameObject* copyHead = copy.transform().child(0);
        ASSERT_NE(copyHead, nullptr);
        const Holder& c = *copy.getComponent<Holder>();
        auto copyRecorders = copy.getComponents<Recorder>();
        // Head's recorder is not counted, since getComponents covers this object alone. Entry 0 is
        // therefore the copy of `later`.
        ASSERT_EQ(copyRecorders.size(), 1u);
        Recorder* copyHeadPart = copyHead->getComponent<Recorder>();

        EXPECT_EQ(c.self.get(), &copy);
        EXPECT_EQ(c.kid.get(), copyHead);
        EXPECT_EQ(c.outside.get(), &outside);
        EXPECT_EQ(c.kidPart.get(), copyHeadPart);
        EXPECT_EQ(c.outsidePart.get(), &outsidePart);
        EXPECT_EQ(c.ownLater.get(), copyRecorders[0]);
        ASSERT_EQ(c.parts.size(), 3u);
        EXPECT_EQ(c.parts[0].get(), copyHeadPart);
        EXPECT_EQ(c.parts[1].get(), &outsidePart);
        EXPECT_EQ(c.parts[2].get(), copyRecorders[0]);
    }
    // The original keeps pointing into itself.
    EXPECT_EQ(h.self.get(), &tmpl);
    // Remapping must write to the copy's references only; a change here would spoil each later
    // copy of the template.
    EXPECT_EQ(h.kidPart.get(), &headPart);
    EXPECT_EQ(h.parts[0].get(), &headPart);
}

// Holds something that cannot be copied, so neither can it.
class Unique : public Component {
public:
    std::unique_ptr<int> value = std::make_unique<int>(7);
};

TEST_F(RuntimeHandles, CopyOfATemplateWithAnUncopyablePartSaysSoInTheLog) {
    auto& tmpl = rt.createTemplate("Crate");
    // Placed on a child so that the log line has to give the full path, 'Crate/Lid', and not just
    // the object's name.
    rt.createTemplate("Lid", &tmpl).addComponent<Unique>();
    tmpl.addComponent<Recorder>();
    GameObject& copy = rt.instantiate(tmpl);
    EXPECT_NE(copy.getComponent<Recorder>(), nullptr) << "the parts that can be copied are";
    // Lid itself is copied and only its component is missing; child(0) is dereferenced here, so
    // the child must exist.
    EXPECT_EQ(copy.transform().child(0)->getComponent<Unique>(), nullptr);
    EXPECT_TRUE(rt.log().contains("Unique cannot be copied: left out of the copy of 'Crate/Lid'"));
}

}  // namespace
}  // namespace orrin::testing
