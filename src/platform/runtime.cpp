#include "platform/runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/physics.h"
#include "platform/memory_prefs.h"
#include "platform/prefs.h"

#include "platform/runtime_internal.h"

namespace orrin {

Runtime::Runtime() : ownPrefs_(std::make_unique<MemoryPrefs>()), prefs_(ownPrefs_.get()), survivors_(std::make_unique<Scene>()) {
    survivors_->name_ = "DontDestroyOnLoad";
    survivors_->loaded_ = true;
    gameCalls_.reserve(64);
    realCalls_.reserve(16);
}

Runtime::~Runtime() {
    // Release everything without running hooks into a half-destroyed runtime.
    for (auto& e : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
    for (auto& o : objects_) {
        for (auto& c : o->components_) c->object_ = nullptr;
        o->transform_.children_.clear();
    }
    objects_.clear();
    templates_.clear();
    detached_.clear();
}

void Runtime::setPrefs(Prefs* prefs) { prefs_ = prefs ? prefs : ownPrefs_.get(); }

void Runtime::setTimeScale(float scale) {
    time_.timeScale = std::max(0.0f, scale);
    ++timeScaleSets_;
}

void Runtime::setFixedDeltaTime(float step) {
    // A zero step would spin the physics loop; keep a floor far below any real use.
    time_.fixedDeltaTime = std::max(step, 1e-9f);
}

// ---------------------------------------------------------------- the frame

double Runtime::Clock::add(double x) {
    // Neumaier's summation: the rounding of every step is kept in `carry`.
    const double t = sum + x;
    carry += std::abs(sum) >= std::abs(x) ? (sum - t) + x : (x - t) + sum;
    sum = t;
    return sum + carry;
}

bool Runtime::reached(double now, double due) {
    // A few units in the last place absorb the rounding of the due time itself.
    return now >= due - 4 * std::numeric_limits<double>::epsilon() * std::abs(due);
}

void Runtime::frame(double realElapsed) {
    // Scene loads and unloads asked for until the frame is over wait for its end.
    struct FrameScope {
        bool& flag;
        ~FrameScope() { flag = false; }
    } scope{inFrame_};
    inFrame_ = true;

    // 1. time
    realElapsed = std::max(0.0, realElapsed);
    const double capped = std::min(realElapsed, static_cast<double>(FrameTime::kMaxDelta));
    time_.unscaledDeltaTime = static_cast<float>(realElapsed);
    time_.deltaTime = static_cast<float>(capped * time_.timeScale);
    time_.time = gameClock_.add(capped * time_.timeScale);
    time_.realtime = realClock_.add(realElapsed);
    ++time_.frameCount;

    runStarts();                                // 2
    runPhysics();                               // 3
    input_.sample();                            // 4
    runUpdates(updates_, &Component::update, "update");  // 5
    runTimedCalls(gameCalls_, time_.time);      // 6
    runTimedCalls(realCalls_, time_.realtime);
    runRoutines();
    runUpdates(animates_, &Component::animate, "animate");           // 7
    runUpdates(lateUpdates_, &Component::lateUpdate, "lateUpdate");  // 8
    runGui();                                                         // 9
    if (drawFrame_) drawFrame_(*this);
    endOfFrame();  // 10
}

void Runtime::runStarts() {
    if (starts_.empty()) return;
    // Components woken during a start get theirs next frame.
    const std::size_t n = starts_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = starts_[i];
        if (!c || c->isDestroyed() || !c->isActiveAndEnabled()) continue;  // waits until enabled
        starts_[i] = nullptr;
        c->pendingStart_ = false;
        c->started_ = true;
        guarded(*c, "start", [c] { c->start(); });
    }
    compact(starts_);
}

void Runtime::runPhysics() {
    if (time_.deltaTime <= 0) return;  // paused: no steps, whatever is left over
    physicsAccumulator_ += time_.deltaTime;
    int steps = 0;
    std::vector<TriggerContact>& contacts = contactScratch_;
    while (physicsAccumulator_ >= time_.fixedDeltaTime) {
        if (steps == FrameTime::kMaxPhysicsSteps) {
            physicsAccumulator_ = std::fmod(physicsAccumulator_, static_cast<double>(time_.fixedDeltaTime));
            break;
        }
        physicsAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
        // Inside a physics step deltaTime reads the fixed step, as physics code expects.
        const float frameDelta = std::exchange(time_.deltaTime, time_.fixedDeltaTime);
        runUpdates(fixedUpdates_, &Component::fixedUpdate, "fixedUpdate");
        time_.deltaTime = frameDelta;
        if (!physics_) continue;
        contacts.clear();
        physics_->step(time_.fixedDeltaTime, contacts);
        for (const TriggerContact& tc : contacts) {
            if (!tc.self || !tc.other) continue;
            Collider& self = *tc.self;
            Collider& other = *tc.other;
            auto deliver = [&](Component& on, Collider& to) {
                if (!on.hasObject()) return;
                for (std::size_t i = 0; i < on.gameObject().components_.size(); ++i) {
                    Component* c = on.gameObject().components_[i].get();
                    if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
                    guarded(*c, tc.enter ? "onTriggerEnter" : "onTriggerExit", [&] {
                        if (tc.enter) c->onTriggerEnter(to);
                        else c->onTriggerExit(to);
                    });
                }
            };
            deliver(self, other);
            deliver(other, self);
        }
    }
}

void Runtime::runUpdates(std::vector<Component*>& list, void (Component::*hook)(), const char* hookName) {
    const std::size_t n = list.size();  // components added meanwhile wait a frame
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || c->isDestroyed() || !c->started_ || !c->isActiveAndEnabled()) continue;
        guarded(*c, hookName, [c, hook] { (c->*hook)(); });
    }
}

void Runtime::runTimedCalls(std::vector<TimedCall>& heap, double now) {
    // Calls scheduled in this frame are put back afterwards: a call that schedules
    // itself again runs once per frame, never in a loop within one frame.
    std::vector<TimedCall>& later = heldBackScratch_;
    later.clear();
    while (!heap.empty() && reached(now, heap.front().due)) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<>());
        TimedCall call = std::move(heap.back());
        heap.pop_back();
        if (call.frame >= time_.frameCount) {
            later.push_back(std::move(call));
            continue;
        }
        auto target = call.target.lock();
        if (!target || target->isDestroyed()) continue;
        if (call.name.empty()) {
            if (auto* o = dynamic_cast<GameObject*>(target.get())) destroy(*o);
            else if (auto* c = dynamic_cast<Component*>(target.get())) destroy(*c);
            continue;
        }
        Component& comp = static_cast<Component&>(*target);
        guarded(comp, call.name.c_str(), [&] { comp.callOp(call.name); });
    }
    for (auto& c : later) heapPush(heap, std::move(c));
}

// ---------------------------------------------------------------- end of frame

void Runtime::runGui() {
    if (!gui_) return;
    const std::size_t n = guis_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = guis_[i];
        if (!c || c->isDestroyed() || !c->started_ || !c->isActiveAndEnabled()) continue;
        guarded(*c, "onGui", [this, c] { c->onGui(*gui_); });
    }
}

void Runtime::compact(std::vector<Component*>& list) { std::erase(list, nullptr); }

void Runtime::destroyComponentNow(Component& c) {
    disableComponent(c);
    stopRoutines(c, nullptr, nullptr);
    // Once, though a component can be reached twice: through itself and its object.
    if (std::exchange(c.awoken_, false)) c.onDestroy();
    cancelCalls(c, "");
}

void Runtime::destroyNow(GameObject& o) {
    // The tree as it stands now: children and components added after destroy was
    // called go too (they were never woken, so they get no hooks).
    o.destroyed_ = true;
    for (auto& c : o.components_) c->destroyed_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) destroyComponentNow(*o.components_[i]);
    const std::vector<GameObject*> kids = o.transform_.children_;
    for (GameObject* child : kids) destroyNow(*child);
}

void Runtime::releaseDestroyed() {
    if (pendingDestroy_.empty() && pendingComponentDestroy_.empty()) return;
    // Components removed from live objects are freed last: the per-frame lists
    // below still point at them until they are cleaned.
    std::vector<std::shared_ptr<Component>> removed;
    // Hooks may destroy more; loop until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        std::vector<GameObject*> objs;
        objs.swap(pendingDestroy_);
        std::vector<Component*> comps;
        comps.swap(pendingComponentDestroy_);
        for (Component* c : comps) destroyComponentNow(*c);
        for (GameObject* o : objs) destroyNow(*o);
        // Detach destroyed roots from their parents, and objects marked with a tree
        // that they were moved out of before it went.
        for (const auto& o : objects_)
            if (GameObject* p = o->transform_.parent_; p && o->isDestroyed() && !p->isDestroyed())
                std::erase(p->transform_.children_, o.get());
        for (Component* c : comps)
            if (c->hasObject() && !c->gameObject().isDestroyed()) {
                auto& list = c->gameObject().components_;
                auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
                if (it == list.end()) continue;
                removed.push_back(std::move(*it));
                list.erase(it);
            }
    }
    for (auto* list : {&starts_, &fixedUpdates_, &updates_, &animates_, &lateUpdates_, &guis_})
        std::erase_if(*list, [](Component* c) { return !c || c->isDestroyed(); });
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
    // Objects made and destroyed while a scene is replaced never wake.
    std::erase_if(wakeQueue_, [](const GameObject* o) { return o->isDestroyed(); });
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->isDestroyed(); });
    std::erase_if(detached_, [](const std::shared_ptr<Component>& c) { return c->isDestroyed(); });
}

void Runtime::endOfFrame() {
    releaseDestroyed();
    compact(starts_);
    processUnloads();
    processLoads();
}

}  // namespace orrin
