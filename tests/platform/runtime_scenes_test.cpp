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

class RuntimeScenes : public RuntimeFixture {
protected:
    std::map<std::string, int> builds;

    void SetUp() override {
        for (const char* name : {"Menu", "Level", "Extra"}) {
            scene(name, [this, name = std::string(name)](Runtime& r, Scene&) {
                ++builds[name];
                auto& root = r.createObject(name + "Root");
                root.addComponent<Recorder>(&trace);
                r.createObject(name + "Kid", &root).addComponent<Recorder>(&trace);
            });
        }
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
        auto& requester = rt.find("MenuKid")->addComponent<Scripted>();
        bool stillThere = false;
        requester.onUpdate = [&] { EXPECT_TRUE(c.load(rt)); };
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
    std::shared_future<void> gate = open.get_future().share();
    struct Opener {  // the worker must never outlive the test blocked
        std::promise<void>& p;
        bool opened = false;
        void operator()() {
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (load->progress() < 0.9f && std::chrono::steady_clock::now() < deadline) {
        step();
        std::this_thread::yield();
    }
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
    const auto* worker = std::any_cast<std::thread::id>(&rt.activeScene()->prepared());
    ASSERT_NE(worker, nullptr);
    EXPECT_NE(*worker, mainThread);
}

TEST_F(RuntimeScenes, ReloadRebuildsTheActiveSceneAndKeepsSurvivors) {
    ASSERT_TRUE(rt.loadSceneNow("Level"));
    auto& keeper = rt.createObject("Keeper");
    keeper.addComponent<Recorder>(&trace);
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
    EXPECT_EQ(keeperRef.get(), &keeper);
    EXPECT_NE(rt.find("Keeper/KeeperKid"), nullptr);
    EXPECT_FALSE(trace.has("Keeper.onDestroy"));
    EXPECT_FALSE(trace.has("KeeperKid.onDestroy"));

    rt.loadScene("Menu");
    step();
    EXPECT_EQ(keeperRef.get(), &keeper);
    EXPECT_EQ(keeper.scene(), rt.find("Keeper/KeeperKid")->scene());
    EXPECT_NE(keeper.scene(), rt.activeScene());
}

TEST_F(RuntimeScenes, DetachedComponentsGoWithTheReplacedScene) {
    ASSERT_TRUE(rt.loadSceneNow("Menu"));
    Recorder& loose = rt.createDetached<Recorder>();
    Ref<Recorder> ref(loose);
    loose.startRoutine(everyFrame(&trace, "tick"));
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

}  // namespace
}  // namespace orrin::testing
