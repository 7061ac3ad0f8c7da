#pragma once
// The runtime: owns scene objects, runs the frame, keeps time, timed calls, routines
// and scenes, and hands out the engine services (physics, stored settings, log,
// random numbers, input) that components reach through it.
//
// One frame, top to bottom (see frame()):
//   1. time: deltaTime = min(real elapsed, 1/3 s) * timeScale; game and real time advance
//   2. start for components that have not had it
//   3. fixed physics steps: fixedUpdate hooks, world step, trigger contacts (capped)
//   4. input sampled once
//   5. update hooks
//   6. timed calls whose moment has come, then routines whose wait has ended
//   7. animation players advance
//   8. lateUpdate hooks
//   9. immediate-mode labels are collected (only with a drawing surface attached),
//      then the attached frame drawer draws the scene and those labels
//  10. pending destroys take effect; a requested scene load replaces the scene
// Drawing comes before step 10, so a frame shows the scene its labels were made for,
// objects destroyed in the frame included; the next frame shows the replacement.
//
// Design decisions:
// - Single-threaded: objects are created and touched on the main thread only.
// - Per-frame hook lists hold only components whose class overrides the hook, so an
//   idle component costs nothing per frame and an idle frame allocates nothing.
// - Timed calls and waits started in a frame end in a later frame at the earliest.
// - Destroy hides at once, releases at the end of the frame (Refs then read empty).
//   It covers the tree as it stands at the end of the frame: a child created under a
//   destroyed object, or a component added to one, is destroyed with it and never
//   woken (no hooks, no per-frame calls); a live object moved under one is hidden at
//   once and goes with it (its disabled and destroyed hooks run).
// - An object woken before and activated again by a scene builder (a survivor) is
//   enabled with the scene's objects, and disabled again when it is deactivated.
// - A component type that cannot be copied is left out of copies with a log line
//   naming the type and the template.
// - Plain scene loads asked for in one frame: the last request wins and the scene is
//   built once (a replacing load drops every plain load asked for before it; the
//   same additive load asked twice is one load). Background loads keep their handles.
// - While a scene is replaced, objects that the outgoing scene's disabled or
//   destroyed hooks create (without a parent) belong to the incoming scene and wake
//   with its objects; created under a parent that is going, they go with it. When an
//   additive scene is unloaded they land in the active scene (another one if the
//   active scene is the one going).
// - A routine is marked running while its wait condition is evaluated, so a
//   condition that stops its own routine (by name, handle, stop all, or deactivating
//   the object) ends it once the condition has returned.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/screen_insets.h"
#include "platform/time.h"

namespace orrin {

class Prefs;
class PhysicsWorld;
class Gui;
class Button;
struct TriggerContact;

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // ---- the frame ----
    void frame(double realElapsed);
    const FrameTime& time() const { return time_; }
    float deltaTime() const { return time_.deltaTime; }
    float timeScale() const { return time_.timeScale; }
    void setTimeScale(float scale);
    // Counts every setTimeScale: a layer that set the scale can tell whether anyone
    // has set it since, and so whether giving back its old value is still its call.
    std::uint64_t timeScaleSets() const { return timeScaleSets_; }
    void setFixedDeltaTime(float step);

    // ---- engine-side state ----
    // Fog and sky of the active scene, reset to defaults when a scene replaces the others.
    RenderSettings renderSettings;
    AudioSettings audioSettings;
    // What the ad network's banners take of the screen while they show.
    ScreenInsets screenInsets;

    // ---- services ----
    // What a runtime carries, in one place. Always there: log(), random(), input(),
    // prefs() (the in-memory store until a real one is attached). Attached by the app
    // and null when absent (headless tests attach only what they use):
    //   physics()                     PhysicsWorld     the physics world of the scenes
    //   gui()                         Gui              immediate-mode labels (windowed runs)
    //   service<AppFolders>()         packaged and user data folders
    //   service<AppControl>()         quitting the app
    //   service<SpriteLibrary>()      the interface pictures
    //   service<NavMeshBuilder>()     navigation meshes for the gameplay scene's load
    //   service<AddressOpener>()      web and store addresses
    //   service<SettingsOpener>()     the settings panel (windowed runs)
    //   service<AdSettings>(), service<WebRequests>(), service<XmlReader>(),
    //   service<ConfigCipher>(), service<PictureDecoder>(), service<Device>(),
    //   service<MobileAds>(), service<PlacementAds>()   the ad layer's services
    Log& log() { return log_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    // The stored settings: the attached store, else the runtime's own in-memory one, so
    // every runtime has a store and no caller needs to ask.
    Prefs& prefs() { return *prefs_; }
    // Null puts the in-memory store back.
    void setPrefs(Prefs* prefs);
    PhysicsWorld* physics() const { return physics_; }
    void setPhysics(PhysicsWorld* world) { physics_ = world; }
    // A drawing surface for immediate-mode labels; null in headless runs.
    void setGui(Gui* gui) { gui_ = gui; }
    Gui* gui() const { return gui_; }
    // Draws the scene and the labels collected in step 9, in step 9 itself (before
    // pending destroys and scene replacement); empty in headless runs.
    void setFrameDrawer(std::function<void(Runtime&)> draw) { drawFrame_ = std::move(draw); }
    // Recording and replaying a run. The click observer sees every button that fires,
    // before its bindings run. The load readiness decides, each time a background
    // load's preparation is waited on, whether it counts as finished: `prepared` says
    // whether the worker is done, and a yes before that waits for the worker, so a
    // replay can activate the load at the frame its recording did. Unset: finished
    // as soon as the worker is.
    using ClickObserver = std::function<void(const Button&)>;
    using LoadReadiness = std::function<bool(const std::string& scene, bool prepared)>;
    void setClickObserver(ClickObserver observer) { clickObserver_ = std::move(observer); }
    const ClickObserver& clickObserver() const { return clickObserver_; }
    void setLoadReadiness(LoadReadiness decide) { loadReadiness_ = std::move(decide); }
    // Further services by type (web, device, ad networks), owned by the caller.
    template <class T>
    void setService(T* service) { services_[std::type_index(typeid(T))] = service; }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---- objects ----
    // Created in the scene being built, else the parent's scene, else the active scene.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // A detached tree used only as an original for copies; released with its scene.
    GameObject& createTemplate(std::string name, GameObject* parent = nullptr);
    // Copies a tree and all its component fields. The copy's root is placed at the
    // world pose given (or keeps the original's local pose), under `parent` if set.
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    // A component attached to no object, with default values; released when the
    // active scene is replaced.
    template <class T>
    T& createDetached();

    // Hidden from look-ups at once; hooks run and memory is released at frame end.
    void destroy(GameObject& object, double delay = 0);
    void destroy(Component& component, double delay = 0);
    void markSurvivesSceneLoads(GameObject& root);

    // ---- look-ups: active objects of loaded scenes, creation order ----
    // A name, or a path "Root/Child" ("/Root/Child" anchors at a root).
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    // Every live object (not templates), creation order.
    std::vector<GameObject*> allObjects() const;
    // Every template object of the loaded scenes (roots and their children).
    std::vector<GameObject*> allTemplates() const;

    // ---- scenes ----
    void registerScene(SceneDef def);
    void setBuildList(std::vector<std::string> names);
    const std::vector<std::string>& buildList() const { return buildList_; }
    bool hasScene(std::string_view name) const;
    int buildIndexOf(std::string_view name) const;
    // Requests take effect at the end of the frame. Unknown names are logged and ignored.
    bool loadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    bool loadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Single);
    // Outside a frame the scene goes at once. During one its objects are hidden at
    // once and released at the end of the frame, like destroyed objects.
    bool unloadScene(std::string_view name);
    void reloadActiveScene();
    // Builds a scene right now (start-up, tests) instead of at the end of a frame.
    // Called during a frame it is an ordinary request, built at the end of the frame.
    bool loadSceneNow(std::string_view name, LoadMode mode = LoadMode::Single);
    Scene* activeScene() const { return active_; }
    std::vector<Scene*> loadedScenes() const;

    // ---- used by Component ----
    void scheduleCall(Component& c, const std::string& name, double seconds, bool realtime);
    void cancelCalls(const Component& c, const std::string& name);
    bool hasCall(const Component& c, const std::string& name) const;
    RoutineHandle startRoutine(Component& c, Routine routine, std::string name);
    void stopRoutines(const Component& c, const std::string* name, const RoutineState* only);
    void componentEnabledChanged(Component& c);
    void objectActiveChanged(GameObject& o);
    void objectTagChanged() { taggedStale_ = true; }
    void attachComponent(GameObject& o, std::shared_ptr<Component> c);

private:
    struct TimedCall {
        double due;
        std::uint64_t seq;
        std::int64_t frame;  // scheduled in this frame: runs in a later one
        std::weak_ptr<Entity> target;
        std::string name;  // empty: destroy the target
        bool operator>(const TimedCall& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct RoutineEntry {
        Routine::Handle handle;
        RoutineHandle state;
        Component* owner;
        std::string name;
        double due = 0;
        std::int64_t frame = 0;
        bool stop = false;
    };
    struct PendingLoad {
        std::string name;
        LoadMode mode;
        std::shared_ptr<AsyncLoad> async;  // null for a plain load
        std::shared_ptr<std::any> prepared;
        std::shared_ptr<std::exception_ptr> error;
        std::shared_ptr<bool> ready;
        std::shared_ptr<void> worker;  // the running preparation
        int framesWaited = 0;
    };

    GameObject& newObject(std::string name, GameObject* parent, bool asTemplate);
    void wake(GameObject& o);  // created + enabled for a tree, in order
    void refreshActive(GameObject& o, bool parentActive);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void registerHooks(Component& c);
    void runStarts();
    void runPhysics();
    void runUpdates(std::vector<Component*>& list, void (Component::*hook)(), const char* hookName);
    void runTimedCalls(std::vector<TimedCall>& heap, double now);
    void runRoutines();
    void resumeRoutine(std::size_t index);
    void armWait(RoutineEntry& e);
    bool waitEnded(std::size_t index);
    void endRoutine(RoutineEntry& e);
    void runGui();
    void endOfFrame();
    void processUnloads();
    void releaseDestroyed();
    void destroyNow(GameObject& o);
    void markDestroyed(GameObject& root);  // hidden from look-ups, tree and components
    void destroyComponentNow(Component& c);
    void processLoads();
    void buildScene(const SceneDef& def, LoadMode mode, std::any prepared);
    void unloadNow(Scene& scene);
    const SceneDef* sceneDef(std::string_view name) const;
    std::shared_ptr<AsyncLoad> requestLoad(std::string name, LoadMode mode, bool async);
    bool visible(const GameObject& o) const;
    GameObject* findPath(std::string_view path) const;
    Scene& defaultScene();
    static void compact(std::vector<Component*>& list);
    template <class F>
    void guarded(Component& c, const char* hook, F&& f);

    // The clocks are compensated sums, so n frames of length d read n * d: 90 frames
    // of 1/60 s are 1.5 s, where a plain sum reads 1.4999999999999996 and a wait of
    // 1.5 s would end a frame late.
    struct Clock {
        double sum = 0, carry = 0;
        double add(double x);
    };
    static bool reached(double now, double due);

    FrameTime time_;
    std::uint64_t timeScaleSets_ = 0;
    Clock gameClock_, realClock_;
    double physicsAccumulator_ = 0;
    Log log_;
    Random random_;
    Input input_;
    std::unique_ptr<Prefs> ownPrefs_;
    Prefs* prefs_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
    Gui* gui_ = nullptr;
    std::function<void(Runtime&)> drawFrame_;
    ClickObserver clickObserver_;
    LoadReadiness loadReadiness_;
    std::unordered_map<std::type_index, void*> services_;

    std::uint64_t nextSerial_ = 1;
    std::uint64_t nextCallSeq_ = 1;
    std::vector<std::shared_ptr<GameObject>> objects_;  // live, creation order
    // The objects of objects_ by tag (the default tag left out), each list in creation
    // order: tag look-ups run every frame, often for a tag no live object has. Rebuilt
    // on use after objects_ or a tag changed.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using TagIndex = std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>>;
    mutable TagIndex tagged_;
    mutable bool taggedStale_ = true;
    const std::vector<GameObject*>* tagged(std::string_view tag) const;
    std::vector<std::shared_ptr<GameObject>> templates_;
    std::vector<std::shared_ptr<Component>> detached_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;

    std::vector<Component*> starts_, fixedUpdates_, updates_, animates_, lateUpdates_, guis_;
    std::vector<TimedCall> gameCalls_, realCalls_;  // min-heaps
    // Reused every frame so that a frame allocates nothing once warmed up.
    std::vector<TimedCall> heldBackScratch_;
    std::vector<TriggerContact> contactScratch_;
    std::vector<RoutineEntry> routines_;
    // States of the routines executing right now, innermost last: a routine may start
    // or stop others before it suspends, and the vector of entries may move meanwhile.
    std::vector<const RoutineState*> running_;

    std::vector<SceneDef> sceneDefs_;
    std::vector<std::string> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // loaded
    std::unique_ptr<Scene> survivors_;             // objects kept across loads
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<GameObject*> wakeQueue_;  // objects created while a scene is built
    std::vector<PendingLoad> loads_;
    std::vector<Scene*> unloads_;  // requested during a frame
    bool inFrame_ = false;
};

template <class T>
T& Runtime::createDetached() {
    auto c = std::make_shared<T>();
    static_cast<Component&>(*c).meta_ = &detail::metaOf<T>();
    static_cast<Component&>(*c).runtime_ = this;
    T& ref = *c;
    detached_.push_back(std::move(c));
    return ref;
}

template <class T>
T* Runtime::findObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace orrin
