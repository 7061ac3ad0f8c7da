// The build list, scene builders, loads (plain, additive, background) and unloads.
#include "platform/runtime.h"

#include <algorithm>
#include <chrono>
#include <future>

#include "platform/runtime_internal.h"

namespace orrin {

// ---------------------------------------------------------------- scenes

void Runtime::registerScene(SceneDef def) {
    for (auto& d : sceneDefs_)
        if (d.name == def.name) {
            d = std::move(def);
            return;
        }
    sceneDefs_.push_back(std::move(def));
}

void Runtime::setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }

const SceneDef* Runtime::sceneDef(std::string_view name) const {
    for (const auto& d : sceneDefs_)
        if (d.name == name) return &d;
    return nullptr;
}

bool Runtime::hasScene(std::string_view name) const { return sceneDef(name) != nullptr; }

int Runtime::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AsyncLoad> Runtime::requestLoad(std::string name, LoadMode mode, bool async) {
    const SceneDef* def = sceneDef(name);
    if (!def) {
        log_.write("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    PendingLoad load{name, mode, nullptr, std::make_shared<std::any>(), std::make_shared<std::exception_ptr>(),
                     std::make_shared<bool>(false), nullptr, 0};
    if (async) {
        load.async = std::make_shared<AsyncLoad>();
        load.async->scene_ = name;
        load.async->mode_ = mode;
        if (def->prepare) {
            // Heavy data is prepared off the main thread; objects are built later, here.
            auto prep = def->prepare;
            auto out = load.prepared;
            auto err = load.error;
            auto ready = load.ready;
            auto fut = std::make_shared<std::future<void>>(std::async(std::launch::async, [prep, out, err] {
                try {
                    *out = prep();
                } catch (...) {
                    *err = std::current_exception();
                }
            }));
            load.worker = fut;
        } else {
            *load.ready = true;
        }
    }
    if (!async) {
        // The last plain request of a frame wins: a replacing load makes every plain
        // load asked for before it moot, and the same additive load is one load.
        std::erase_if(loads_, [&](const PendingLoad& p) {
            return !p.async && (mode == LoadMode::Single || (p.mode == mode && p.name == name));
        });
    }
    auto handle = load.async;
    loads_.push_back(std::move(load));
    return handle;
}

bool Runtime::loadScene(std::string_view name, LoadMode mode) { return requestLoad(std::string(name), mode, false) != nullptr || hasScene(name); }

bool Runtime::loadScene(int buildIndex, LoadMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log_.write("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: out of range");
        return false;
    }
    return loadScene(buildList_[buildIndex], mode);
}

std::shared_ptr<AsyncLoad> Runtime::loadSceneAsync(std::string_view name, LoadMode mode) {
    if (auto handle = requestLoad(std::string(name), mode, true)) return handle;
    // An unknown scene: a load that is over at once and failed, so waiting callers go on.
    auto failed = std::make_shared<AsyncLoad>();
    failed->scene_ = std::string(name);
    failed->mode_ = mode;
    failed->done_ = true;
    failed->failed_ = true;
    return failed;
}

std::shared_ptr<AsyncLoad> Runtime::loadSceneAsync(int buildIndex, LoadMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log_.write("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: out of range");
        return loadSceneAsync(std::string_view{}, mode);  // a failed, finished load
    }
    return loadSceneAsync(buildList_[buildIndex], mode);
}

void Runtime::reloadActiveScene() {
    if (active_) loadScene(active_->name_);
}

bool Runtime::unloadScene(std::string_view name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s->name_ == name; });
    if (it == scenes_.end()) {
        log_.write("Scene '" + std::string(name) + "' couldn't be unloaded because it is not loaded");
        return false;
    }
    Scene& scene = **it;
    if (!inFrame_) {
        unloadNow(scene);
        return true;
    }
    // The caller may be one of the scene's own components: release at frame end.
    for (auto& o : objects_)
        if (o->scene_ == &scene && !o->transform_.parent_) destroy(*o);
    if (std::find(unloads_.begin(), unloads_.end(), &scene) == unloads_.end()) unloads_.push_back(&scene);
    return true;
}

void Runtime::processUnloads() {
    // Hooks run by an unload may ask for more; those are taken in the same pass.
    while (!unloads_.empty()) {
        std::vector<Scene*> pending;
        pending.swap(unloads_);
        for (Scene* s : pending)
            if (std::any_of(scenes_.begin(), scenes_.end(), [s](const auto& p) { return p.get() == s; }))
                unloadNow(*s);
    }
}

void Runtime::unloadNow(Scene& scene) {
    scene.closing_ = true;  // objects its hooks create land in another scene
    for (auto& o : objects_)
        if (o->scene_ == &scene && !o->transform_.parent_) destroy(*o);
    releaseDestroyed();
    std::erase_if(templates_, [&](const std::shared_ptr<GameObject>& t) { return t->scene_ == &scene; });
    std::erase(unloads_, &scene);  // a later scene may reuse the address
    scene.loaded_ = false;
    const bool wasActive = active_ == &scene;
    std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (wasActive) active_ = scenes_.empty() ? nullptr : scenes_.back().get();
}

bool Runtime::loadSceneNow(std::string_view name, LoadMode mode) {
    // Building now would free objects whose hooks may be running.
    if (inFrame_) return loadScene(name, mode);
    const SceneDef* def = sceneDef(name);
    if (!def) {
        log_.write("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    buildScene(*def, mode, def->prepare ? def->prepare() : std::any{});
    return true;
}

void Runtime::buildScene(const SceneDef& def, LoadMode mode, std::any prepared) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = def.name;
    scene->buildIndex_ = buildIndexOf(def.name);
    scene->loaded_ = true;
    scene->prepared_ = std::move(prepared);
    Scene* s = scene.get();
    // Objects that the outgoing scene's hooks create belong to the incoming one and
    // wake with its objects.
    building_ = s;
    wakeQueue_.clear();
    if (mode == LoadMode::Single) {
        // Everything goes but the survivors; detached components go with the scene.
        std::vector<Scene*> old;
        for (auto& s : scenes_) old.push_back(s.get());
        for (auto& c : detached_) {
            c->destroyed_ = true;
            destroyComponentNow(*c);  // its routines refer to it: they end first
        }
        detached_.clear();
        for (Scene* s : old) unloadNow(*s);
        renderSettings = RenderSettings{};
    }
    scenes_.push_back(std::move(scene));
    if (mode == LoadMode::Single || !active_) active_ = s;

    try {
        def.build(*this, *s);
    } catch (...) {
        logFailure(log_, "scene " + def.name + " failed to build", std::current_exception());
    }
    building_ = nullptr;
    // Created and enabled hooks in creation order, a parent before its children.
    std::vector<GameObject*> queue;
    queue.swap(wakeQueue_);
    std::sort(queue.begin(), queue.end(), [](GameObject* a, GameObject* b) { return a->serial_ < b->serial_; });
    for (GameObject* o : queue) {
        std::vector<GameObject*> chain;
        for (GameObject* p = o->transform_.parent_; p; p = p->transform_.parent_) chain.push_back(p);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) wake(**it);
        // A hierarchy built inactive and activated during the build shows up here too.
        GameObject* parent = o->transform_.parent_;
        o->activeInHierarchy_ = o->activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
        wake(*o);
    }
}

void Runtime::processLoads() {
    if (loads_.empty()) return;
    std::vector<PendingLoad> pending;
    pending.swap(loads_);
    std::vector<PendingLoad> keep;
    for (auto& load : pending) {
        const SceneDef* def = sceneDef(load.name);
        if (!def) continue;
        if (!load.async) {
            buildScene(*def, load.mode, def->prepare ? def->prepare() : std::any{});
            continue;
        }
        AsyncLoad& a = *load.async;
        if (!*load.ready && load.worker) {
            auto& fut = *std::static_pointer_cast<std::future<void>>(load.worker);
            const bool prepared = fut.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            *load.ready = loadReadiness_ ? loadReadiness_(load.name, prepared) : prepared;
            if (*load.ready && !prepared) fut.wait();
        }
        ++load.framesWaited;
        // Progress creeps towards 0.9 while preparing so a loading bar moves.
        const float target = *load.ready ? 0.9f : std::min(0.85f, 0.1f * static_cast<float>(load.framesWaited));
        a.progress_ = std::max(a.progress_, target);
        if (*load.ready && a.allowActivation) {
            if (*load.error) {
                logFailure(log_, "scene " + load.name + " failed to prepare", *load.error);
                a.failed_ = true;
            }
            buildScene(*def, load.mode, std::move(*load.prepared));
            a.progress_ = 1.0f;
            a.done_ = true;
            continue;
        }
        keep.push_back(std::move(load));
    }
    // Loads requested by hooks during this pass wait for the next frame.
    for (auto& l : loads_) keep.push_back(std::move(l));
    loads_.swap(keep);
}

std::vector<Scene*> Runtime::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    return out;
}

}  // namespace orrin
