// Scene loading: replace, additive, background, unload, reload, survivors.
#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <thread>
#include <utility>

#include "platform/runtime.h"
#include "runtime_fixture.h"

namespace orrin::testing {
namespace {

// Tests how scenes enter and leave a running game: replacing and additive loads, background
// preparation, unloading, reloading and objects that survive. Three registered scenes each build a
// recorded root with a recorded child and bump a build counter, so a test can tell from names,
// hook lines and counts which scene was built, woken or torn down. loadSceneNow acts within the
// call and sets up the starting point; the other loads are requests that take effect at the end of
// a frame, so the checks sit around step.
class RuntimeScenes : public RuntimeFixture {
protected:
    std::map<std::string, int> builds;

    void SetUp() override {
        for (const char* name : {"Menu", "Level", "Extra"}) {
            // The name is copied into the builder, which runs after this loop has ended and its
            // variable is out of scope.
            scene(name, [this, name = std::string(name)](Runtime& r, Scene&) {
                ++builds[name];
                auto& root = r.createObject(name + "Root");
                root.addComponent<Recorder>(&trace);
                r.createObject(name + "Kid", &root).addComponent<Recorder>(&trace);
            });
        }
        // List position is the build index, counted from zero: Menu is 0, Level 1 and Extra 2.
        rt.setBuildList({"Menu", "Level", "Extra"});
    }
    std::vector<std::string> loadedNames() const {
        std::vector<std::string> out;
        for (Scene* s : rt.loadedScenes()) out.push_back(s->name());
        return out;
    }
};

TEST_F(RuntimeScenes, LoadByNameOrIndexReplacesAtTheEndOfTheFrame) {
    const struct {
        const char* what;
        std::function<bool(Runtime&)> load;
    } cases[] = {
        {"by name", [](Runtime& r) { return r.loadScene("Level"); }},
        {"by build index", [](Runtime& r) { return r.loadScene(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(rt.loadSceneNow("Menu"));
        step();
        Ref<GameObject> menu(rt.find("MenuRoot"));
        // The requester sits in the scene being replaced, so the load is asked for from inside a
        // component that the load will destroy.
        auto& requester = rt.find("MenuKid")->addComponent<Scripted>();
        bool stillThere = false;
        requester.onUpdate = [&] { EXPECT_TRUE(c.load(rt)); };
        // Late update runs after the request in the same frame; the menu must still be found and
        // the level must not.
        requester.onLateUpdate = [&] { stillThere = rt.find("MenuRoot") && !rt.find("LevelRoot"); };
        trace.clear();
        step();
        EXPECT_TRUE(stillThere) << "the old scene lasts the whole frame";
        EXPECT_FALSE(menu);
        EXPECT_NE(rt.find("LevelRoot/LevelKid"), nullptr);
        ASSERT_NE(rt.activeScene(), nullptr);
        EXPECT_EQ(rt.activeScene()->name(), "Level");
        EXPECT_EQ(rt.activeScene()->buildIndex(), 1);
        EXPECT_EQ(loadedNames(), std::vector<std::string>{"Level"});
        EXPECT_TRUE(trace.has("MenuRoot.onDestroy"));
        EXPECT_TRUE(trace.has("LevelRoot.awake"));
        EXPECT_FALSE(trace.has("LevelRoot.start")) << "starts wait for the next frame";
        step();
        EXPECT_TRUE(trace.has("LevelRoot.start"));
    }
}

TEST_F(RuntimeScenes, AdditiveSceneLoadsOnTopAndUnloadsAlone) {
    ASSERT_TRUE(rt.loadSceneNow("Level"));
    // A template made at run time belongs to the level, not to the extra scene.
    auto& tmpl = rt.createTemplate("Bullet");
    Ref<GameObject> tmplRef(tmpl);
    EXPECT_TRUE(rt.loadScene("Extra", LoadMode::Additive));
    step();
    EXPECT_EQ(loadedNames(), (std::vector<std::string>{"Level", "Extra"}));
    EXPECT_EQ(rt.activeScene()->name(), "Level") << "an additive scene does not become active";
    ASSERT_NE(rt.find("ExtraRoot"), nullptr);
    Ref<GameObject> extra(rt.find("ExtraRoot"));

    EXPECT_TRUE(rt.unloadScene("Extra"));
    // The unloaded scene's objects vanish from lookup at once; their destruction is checked
    // through the Ref after the step.
    EXPECT_EQ(rt.find("ExtraRoot"), nullptr);
    EXPECT_NE(rt.find("LevelRoot"), nullptr);
    step();
    EXPECT_FALSE(extra);
    EXPECT_EQ(loadedNames(), std::vector<std::string>{"Level"});
    EXPECT_TRUE(tmplRef) << "unloading one scene keeps the templates of the others";
}

TEST_F(RuntimeScenes, SceneUnloadedByOneOfItsOwnComponentsGoesAtTheEndOfTheFrame) {
    ASSERT_TRUE(rt.loadSceneNow("Level"));
    ASSERT_TRUE(rt.loadSceneNow("Extra", LoadMode::Additive));
    step();
    auto& self = rt.find("ExtraKid")->addComponent<Scripted>();
    bool hiddenInFrame = false;
    self.onUpdate = [&] {
        // The caller belongs to the scene it unloads: the objects leave lookup immediately, but
        // they must last until the frame has finished with them.
        EXPECT_TRUE(rt.unloadScene("Extra"));
        hiddenInFrame = rt.find("ExtraRoot") == nullptr;
    };
    step();  // must not free the component whose update is running
    EXPECT_TRUE(hiddenInFrame);
    EXPECT_EQ(loadedNames(), std::vector<std::string>{"Level"});
    EXPECT_TRUE(trace.has("ExtraKid.onDestroy"));
    step();
}

TEST_F(RuntimeScenes, BackgroundLoadPreparesOnAWorkerAndHoldsAtNineTenthsUntilAllowed) {
    std::promise<void> open;
    // A shared_future can be copied, so the prepare callback carries its own copy and blocks the
    // worker until the promise is set.
    std::shared_future<void> gate = open.get_future().share();
    struct Opener {  // the worker must never outlive the test blocked
        std::promise<void>& p;
        bool opened = false;
        void operator()() {
            // A promise throws if it is set twice. The flag lets the test open the gate itself
            // while the destructor still opens it after an early exit.
            if (!std::exchange(opened, true)) p.set_value();
        }
        ~Opener() { (*this)(); }
    } opener{open};
    const auto mainThread = std::this_thread::get_id();
    std::thread::id buildThread;
    scene(
        "Heavy",
        [&](Runtime& r, Scene&) {
            buildThread = std::this_thread::get_id();
            r.createObject("HeavyRoot");
        },
        [gate]() -> std::any {
            gate.wait();
            return std::this_thread::get_id();
        });
    ASSERT_TRUE(rt.loadSceneNow("Menu"));
    auto load = rt.loadSceneAsync("Heavy");
    ASSERT_NE(load, nullptr);
    load->allowActivation = false;
    step(20);
    EXPECT_LT(load->progress(), 0.9f) << "still preparing";
    EXPECT_FALSE(load->isDone());

    opener();
    // The worker finishes at its own pace, so frames are stepped until progress reaches 0.9; the
    // deadline turns a load that never gets there into a failed check.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (load->progress() < 0.9f && std::chrono::steady_clock::now() < deadline) {
        step();
        std::this_thread::yield();
    }
    // Further frames after preparation has finished: without permission, progress must stay at 0.9
    // and the old scene must stay loaded.
    step(5);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(rt.find("HeavyRoot"), nullptr);
    EXPECT_NE(rt.find("MenuRoot"), nullptr);

    load->allowActivation = true;
    step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_NE(rt.find("HeavyRoot"), nullptr);
    EXPECT_EQ(rt.find("MenuRoot"), nullptr);
    EXPECT_EQ(rt.activeScene()->name(), "Heavy");
    EXPECT_EQ(buildThread, mainThread);
    // The prepare callback returned its own thread id, and the scene keeps that result as a
    // std::any. The pointer form of any_cast gives null on a type mismatch, so the assertion stops
    // the test before the pointer is read.
    const auto* worker = std::any_cast<std::thread::id>(&rt.activeScene()->prepared());
    ASSERT_NE(worker, nullptr);
    EXPECT_NE(*worker, mainThread);
}

TEST_F(RuntimeScenes, ReloadRebuildsTheActiveSceneAndKeepsSurvivors) {
    ASSERT_TRUE(rt.loadSceneNow("Level"));
    auto& keeper = rt.createObject("Keeper");
    keeper.addComponent<Recorder>(&trace);
    // Only the parent gets marked; the child has to survive because it hangs under it.
    recorded("KeeperKid", &keeper);
    rt.markSurvivesSceneLoads(keeper);
    step();
    Ref<GameObject> oldRoot(rt.find("LevelRoot")), keeperRef(keeper);

    rt.reloadActiveScene();
    step();
    EXPECT_EQ(builds["Level"], 2);
    EXPECT_FALSE(oldRoot);
    EXPECT_NE(rt.find("LevelRoot"), nullptr);
    EXPECT_EQ(rt.activeScene()->name(), "Level");
    // Same address as before: the survivor is kept in place, not rebuilt or copied, while the old
    // root is gone.
    EXPECT_EQ(keeperRef.get(), &keeper);
    EXPECT_NE(rt.find("Keeper/KeeperKid"), nullptr);
    EXPECT_FALSE(trace.has("Keeper.onDestroy"));
    EXPECT_FALSE(trace.has("KeeperKid.onDestroy"));

    rt.loadScene("Menu");
    step();
    EXPECT_EQ(keeperRef.get(), &keeper);
    EXPECT_EQ(keeper.scene(), rt.find("Keeper/KeeperKid")->scene());
    // After a replacing load the survivor belongs to a scene apart from the active one, and its
    // child shares that scene.
    EXPECT_NE(keeper.scene(), rt.activeScene());
}

TEST_F(RuntimeScenes, DetachedComponentsGoWithTheReplacedScene) {
    ASSERT_TRUE(rt.loadSceneNow("Menu"));
    Recorder& loose = rt.createDetached<Recorder>();
    Ref<Recorder> ref(loose);
    loose.startRoutine(everyFrame(&trace, "tick"));
    // Both a routine and a timed call are still outstanding when the scene that the component goes
    // with is replaced.
    loose.invoke("Ping", 0.05);
    rt.loadScene("Level");
    step();
    trace.clear();
    EXPECT_FALSE(ref);
    step(5);
    EXPECT_FALSE(trace.has("tick"));
}

TEST_F(RuntimeScenes, UnknownScenesAreLoggedAndChangeNothing) {
    ASSERT_TRUE(rt.loadSceneNow("Menu"));
    EXPECT_FALSE(rt.loadScene("Nowhere"));
    EXPECT_FALSE(rt.loadScene(7));
    EXPECT_FALSE(rt.loadScene(-1));
    // Index 3 is one past the last of the three listed scenes. A failed request gives back a
    // finished handle, so a loop waiting for isDone ends.
    for (const auto& load : {rt.loadSceneAsync("Nowhere"), rt.loadSceneAsync(3)}) {
        ASSERT_NE(load, nullptr);  // callers wait on it without checking
        EXPECT_TRUE(load->isDone());
        EXPECT_TRUE(load->failed());
    }
    EXPECT_FALSE(rt.loadSceneNow("Nowhere"));
    EXPECT_FALSE(rt.unloadScene("Nowhere"));
    step(2);
    EXPECT_TRUE(rt.log().contains("Nowhere"));
    EXPECT_TRUE(rt.log().contains("7"));
    EXPECT_EQ(rt.activeScene()->name(), "Menu");
    EXPECT_NE(rt.find("MenuRoot"), nullptr);
    EXPECT_EQ(builds["Menu"], 1);
}

// Creates an object of its own from one of its teardown hooks.
class MakesAnOrphan : public Component {
public:
    MakesAnOrphan(Trace* t, bool fromDisable) : trace_(t), fromDisable_(fromDisable) {}
    void onDisable() override {
        if (fromDisable_) make("FromDisable");
    }
    void onDestroy() override {
        if (!fromDisable_) make("FromDestroy");
    }

private:
    // Makes two objects with different fates: a root without a parent, which should land in a
    // remaining scene, and a child under the object being torn down, which has to go with it.
    void make(const std::string& name) {
        runtime().createObject(name).addComponent<Recorder>(trace_);
        runtime().createObject(name + "Kid", &gameObject()).addComponent<Recorder>(trace_);
    }
    Trace* trace_;
    bool fromDisable_;
};

TEST_F(RuntimeScenes, ObjectsMadeByTheOutgoingScenesHooksLandInTheIncomingOne) {
    for (bool fromDisable : {false, true}) {
        SCOPED_TRACE(fromDisable ? "disabled hook" : "destroyed hook");
        const std::string made = fromDisable ? "FromDisable" : "FromDestroy";
        // Registered again on each pass, so the builder that runs is the one that captured this
        // pass's flag.
        scene("Maker", [&](Runtime& r, Scene&) { r.createObject("Maker").addComponent<MakesAnOrphan>(&trace, fromDisable); });
        ASSERT_TRUE(rt.loadSceneNow("Maker"));
        step();
        trace.clear();
        rt.loadScene("Level");
        step();
        GameObject* orphan = rt.find(made);
        ASSERT_NE(orphan, nullptr);
        EXPECT_EQ(orphan->scene(), rt.activeScene());
        EXPECT_EQ(rt.activeScene()->name(), "Level");
        EXPECT_EQ(rt.find(made + "Kid"), nullptr) << "made under a parent that went: goes with it";
        EXPECT_FALSE(trace.has(made + "Kid.awake"));
        // Woken with the incoming scene's objects, in creation order.
        EXPECT_EQ(trace.of("awake"), (std::vector<std::string>{made + ".awake", "LevelRoot.awake", "LevelKid.awake"}));
        Ref<GameObject> orphanRef(*orphan);
        step();
        EXPECT_TRUE(trace.has(made + ".update"));
        rt.loadScene("Menu");
        step();
        EXPECT_FALSE(orphanRef) << "goes with the scene it landed in";
    }
}

TEST_F(RuntimeScenes, ObjectsMadeWhileTheActiveSceneUnloadsLandInAnotherLoadedOne) {
    scene("Maker", [&](Runtime& r, Scene&) { r.createObject("Maker").addComponent<MakesAnOrphan>(&trace, false); });
    ASSERT_TRUE(rt.loadSceneNow("Maker"));
    ASSERT_TRUE(rt.loadSceneNow("Level", LoadMode::Additive));
    // An additive load leaves Maker active, so unloading it removes the active scene while Level
    // is still there to take over.
    ASSERT_EQ(rt.activeScene()->name(), "Maker");
    step();
    ASSERT_TRUE(rt.unloadScene("Maker"));
    step();
    EXPECT_EQ(loadedNames(), std::vector<std::string>{"Level"});
    GameObject* orphan = rt.find("FromDestroy");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->scene(), rt.activeScene());
    EXPECT_TRUE(trace.has("FromDestroy.awake"));
}

TEST_F(RuntimeScenes, SurvivorActivatedAgainByASceneBuilderIsEnabledAndLaterDisabled) {
    ASSERT_TRUE(rt.loadSceneNow("Menu"));
    Recorder& keeper = recorded("Keeper");
    rt.markSurvivesSceneLoads(keeper.gameObject());
    step();
    keeper.gameObject().setActive(false);
    scene("Wakes", [&](Runtime&, Scene&) { keeper.gameObject().setActive(true); });
    rt.loadScene("Wakes");
    // Drops the onDisable line from the deactivation above, so the frame's trace shows just what
    // the load brings about.
    trace.clear();
    step();
    EXPECT_EQ(trace.of("onEnable"), std::vector<std::string>{"Keeper.onEnable"});
    trace.clear();
    step();
    EXPECT_TRUE(trace.has("Keeper.update"));
    keeper.gameObject().setActive(false);
    // Checks the other half of the pair: enabling during the build must leave a state that a later
    // deactivation can undo.
    EXPECT_EQ(trace.of("onDisable"), std::vector<std::string>{"Keeper.onDisable"});
}

TEST_F(RuntimeScenes, LoadsAskedForInOneFrameBuildOnceAndTheLastRequestWins) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, LoadMode>> requests;
        std::map<std::string, int> built;
        std::vector<std::string> loaded;
        std::size_t destroyed;  // hooks: the menu's two objects, when it is replaced
    };
    // A single load cancels what was requested before it in the frame, an additive one joins it,
    // and repeats collapse. So Level then Extra, both single, builds Extra alone, while Level
    // followed by an additive Extra builds both.
    const Case cases[] = {
        {"same load twice", {{"Level", LoadMode::Single}, {"Level", LoadMode::Single}}, {{"Level", 1}}, {"Level"}, 2},
        {"another load after it", {{"Level", LoadMode::Single}, {"Extra", LoadMode::Single}}, {{"Extra", 1}}, {"Extra"}, 2},
        {"same additive load twice",
         {{"Extra", LoadMode::Additive}, {"Extra", LoadMode::Additive}},
         {{"Extra", 1}},
         {"Menu", "Extra"},
         0},
        {"a replacing load drops an additive one",
         {{"Extra", LoadMode::Additive}, {"Level", LoadMode::Single}},
         {{"Level", 1}},
         {"Level"},
         2},
        {"an additive load after a replacing one",
         {{"Level", LoadMode::Single}, {"Extra", LoadMode::Additive}},
         {{"Level", 1}, {"Extra", 1}},
         {"Level", "Extra"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(rt.loadSceneNow("Menu"));
        // Cleared after the menu has been built, since the map is compared whole: a scene that was
        // built and dropped would show as an extra entry.
        builds.clear();
        trace.clear();
        auto& asker = rt.createObject("Asker").addComponent<Scripted>();
        // asked lives in the closure, so the requests go out on the first update alone, even where
        // the asker outlives the load.
        asker.onUpdate = [this, &c, asked = false]() mutable {
            if (std::exchange(asked, true)) return;
            for (const auto& [name, mode] : c.requests) rt.loadScene(name, mode);
        };
        step();
        EXPECT_EQ(builds, c.built);
        EXPECT_EQ(loadedNames(), c.loaded);
        // The 2 stands for MenuRoot and MenuKid. Asker carries no Recorder and adds nothing, while
        // a level built and thrown away would push the count to 4.
        EXPECT_EQ(trace.of("onDestroy").size(), c.destroyed) << "no copy built and destroyed in the same frame";
    }
}

}  // namespace
}  // namespace orrin::testing
