#include "platform/runtime.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/physics.h"
#include "platform/prefs.h"

namespace orrin {

namespace {
template <class Heap>
void heapPush(Heap& heap, typename Heap::value_type v) {
    heap.push_back(std::move(v));
    std::push_heap(heap.begin(), heap.end(), std::greater<>());
}
}  // namespace

// A fault in one component's hook is logged and the frame goes on, as in any engine:
// one broken object must not take the whole game down.
template <class F>
void Runtime::guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log_.write(c.typeName() + "." + hook + " failed: " + e.what());
    } catch (...) {
        log_.write(c.typeName() + "." + hook + " failed");
    }
}

Runtime::Runtime() : survivors_(std::make_unique<Scene>()) {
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

Prefs& Runtime::prefs() {
    if (!prefs_) throw std::logic_error("no stored-settings store attached to the runtime");
    return *prefs_;
}

void Runtime::setTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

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
    runUpdates(updates_, &Component::update);   // 5
    runTimedCalls(gameCalls_, time_.time);      // 6
    runTimedCalls(realCalls_, time_.realtime);
    runRoutines();
    runUpdates(animates_, &Component::animate);         // 7
    runUpdates(lateUpdates_, &Component::lateUpdate);   // 8
    runGui();                                           // 9
    endOfFrame();                                       // 10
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
    static thread_local std::vector<TriggerContact> contacts;
    while (physicsAccumulator_ >= time_.fixedDeltaTime) {
        if (steps == FrameTime::kMaxPhysicsSteps) {
            physicsAccumulator_ = std::fmod(physicsAccumulator_, static_cast<double>(time_.fixedDeltaTime));
            break;
        }
        physicsAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
        // Inside a physics step deltaTime reads the fixed step, as physics code expects.
        const float frameDelta = std::exchange(time_.deltaTime, time_.fixedDeltaTime);
        runUpdates(fixedUpdates_, &Component::fixedUpdate);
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

void Runtime::runUpdates(std::vector<Component*>& list, void (Component::*hook)()) {
    const std::size_t n = list.size();  // components added meanwhile wait a frame
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || c->isDestroyed() || !c->started_ || !c->isActiveAndEnabled()) continue;
        guarded(*c, "update", [c, hook] { (c->*hook)(); });
    }
}

void Runtime::runTimedCalls(std::vector<TimedCall>& heap, double now) {
    // Calls scheduled in this frame are put back afterwards: a call that schedules
    // itself again runs once per frame, never in a loop within one frame.
    std::size_t heldBack = 0;
    static thread_local std::vector<TimedCall> later;
    later.clear();
    while (!heap.empty() && reached(now, heap.front().due)) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<>());
        TimedCall call = std::move(heap.back());
        heap.pop_back();
        if (call.frame >= time_.frameCount) {
            later.push_back(std::move(call));
            ++heldBack;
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
    (void)heldBack;
}

// ---------------------------------------------------------------- routines

RoutineHandle Runtime::startRoutine(Component& c, Routine routine, std::string name) {
    auto state = std::make_shared<RoutineState>();
    Routine::Handle h = routine.release();
    if (!h) {
        state->done = true;
        return state;
    }
    if (c.isDestroyed() || (c.hasObject() && !c.gameObject().activeInHierarchy())) {
        log_.write("Coroutine '" + name + "' couldn't be started because the object '" +
                   (c.hasObject() ? c.gameObject().name() : std::string("?")) + "' is inactive");
        h.destroy();
        state->done = true;
        return state;
    }
    routines_.push_back(RoutineEntry{h, state, &c, std::move(name)});
    // Runs at once up to its first wait. The entry may move if that code starts more
    // routines, so it is found again by its state afterwards.
    const std::size_t index = routines_.size() - 1;
    resumeRoutine(index);
    return state;
}

void Runtime::resumeRoutine(std::size_t index) {
    RoutineState* state = routines_[index].state.get();
    Routine::Handle h = routines_[index].handle;
    running_.push_back(state);
    h.resume();
    running_.pop_back();
    // The vector may have grown (and moved) while the routine ran, but entries are
    // only erased between passes, so the index still holds it.
    if (index >= routines_.size() || routines_[index].state.get() != state) return;
    RoutineEntry& e = routines_[index];
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            log_.write("routine " + e.name + " failed: " + ex.what());
        } catch (...) {
            log_.write("routine " + e.name + " failed");
        }
        e.stop = true;
    }
    if (h.done() || e.stop) {
        h.destroy();
        e.handle = {};
        e.state->done = true;
        return;
    }
    armWait(e);
}

void Runtime::armWait(RoutineEntry& e) {
    const RoutineWait& w = e.handle.promise().wait;
    e.frame = time_.frameCount;
    switch (w.kind) {
        case RoutineWait::Kind::GameSeconds: e.due = time_.time + w.seconds; break;
        case RoutineWait::Kind::RealSeconds: e.due = time_.realtime + w.seconds; break;
        default: e.due = 0; break;
    }
}

void Runtime::runRoutines() {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.handle || e.frame >= time_.frameCount) continue;
        // A destroyed owner's routines are over; they are released with it.
        if (e.owner->isDestroyed()) continue;
        const RoutineWait& w = e.handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::NextFrame: ready = true; break;
            case RoutineWait::Kind::GameSeconds: ready = reached(time_.time, e.due); break;
            case RoutineWait::Kind::RealSeconds: ready = reached(time_.realtime, e.due); break;
            case RoutineWait::Kind::Until: ready = !w.until || w.until(); break;
        }
        // The condition may have stopped the routine it belongs to.
        if (ready && routines_[i].handle) resumeRoutine(i);
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

void Runtime::stopRoutines(const Component& c, const std::string* name, const RoutineState* only) {
    for (auto& e : routines_) {
        if (!e.handle || e.owner != &c) continue;
        if (name && e.name != *name) continue;
        if (only && e.state.get() != only) continue;
        e.state->done = true;
        if (std::find(running_.begin(), running_.end(), e.state.get()) != running_.end()) {
            e.stop = true;  // executing further up the stack: destroyed once it suspends
            continue;
        }
        e.handle.destroy();
        e.handle = {};
    }
}

// ---------------------------------------------------------------- timed calls

void Runtime::scheduleCall(Component& c, const std::string& name, double seconds, bool realtime) {
    TimedCall call{(realtime ? time_.realtime : time_.time) + std::max(0.0, seconds), nextCallSeq_++,
                   time_.frameCount, c.weak_from_this(), name};
    heapPush(realtime ? realCalls_ : gameCalls_, std::move(call));
}

void Runtime::cancelCalls(const Component& c, const std::string& name) {
    for (auto* heap : {&gameCalls_, &realCalls_}) {
        // Removing breaks the heap shape; rebuild it afterwards.
        const auto before = heap->size();
        std::erase_if(*heap, [&](const TimedCall& t) {
            return !t.name.empty() && t.target.lock().get() == &c && (name.empty() || t.name == name);
        });
        if (heap->size() != before) std::make_heap(heap->begin(), heap->end(), std::greater<>());
    }
}

bool Runtime::hasCall(const Component& c, const std::string& name) const {
    for (const auto* heap : {&gameCalls_, &realCalls_})
        for (const auto& t : *heap)
            if (!t.name.empty() && t.target.lock().get() == &c && (name.empty() || t.name == name)) return true;
    return false;
}

// ---------------------------------------------------------------- objects

Scene& Runtime::defaultScene() {
    if (active_) return *active_;
    auto s = std::make_unique<Scene>();
    s->name_ = "Untitled";
    s->loaded_ = true;
    active_ = s.get();
    scenes_.push_back(std::move(s));
    return *active_;
}

GameObject& Runtime::newObject(std::string name, GameObject* parent, bool asTemplate) {
    auto o = std::shared_ptr<GameObject>(new GameObject());
    o->name_ = std::move(name);
    o->runtime_ = this;
    o->serial_ = nextSerial_++;
    o->transform_.owner_ = o.get();
    o->template_ = asTemplate || (parent && parent->template_);
    // A template belongs to a scene too, and is released with it.
    o->scene_ = parent ? parent->scene_ : (building_ ? building_ : &defaultScene());
    GameObject& ref = *o;
    if (o->template_) templates_.push_back(std::move(o));
    else objects_.push_back(std::move(o));
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->transform_.children_.push_back(&ref);
    }
    if (!ref.template_) {
        ref.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
        if (building_) wakeQueue_.push_back(&ref);
    }
    return ref;
}

GameObject& Runtime::createObject(std::string name, GameObject* parent) { return newObject(std::move(name), parent, false); }

GameObject& Runtime::createTemplate(std::string name, GameObject* parent) { return newObject(std::move(name), parent, true); }

void Runtime::attachComponent(GameObject& o, std::shared_ptr<Component> c) {
    c->object_ = &o;
    c->runtime_ = this;
    Component& ref = *c;
    o.components_.push_back(std::move(c));
    if (o.template_) return;  // never woken
    if (building_) {
        // Woken after the build, with the scene's objects; the object may predate it.
        wakeQueue_.push_back(&o);
        return;
    }
    if (o.activeInHierarchy_) {
        ref.awoken_ = true;
        registerHooks(ref);
        ref.awake();
        if (ref.enabled_ && o.activeInHierarchy_ && !ref.isDestroyed()) enableComponent(ref);
    }
}

void Runtime::registerHooks(Component& c) {
    const unsigned hooks = c.meta_ ? c.meta_->hooks : ~0u;
    if (hooks & kHookFixedUpdate) fixedUpdates_.push_back(&c);
    if (hooks & kHookUpdate) updates_.push_back(&c);
    if (hooks & kHookAnimate) animates_.push_back(&c);
    if (hooks & kHookLateUpdate) lateUpdates_.push_back(&c);
    if (hooks & kHookGui) guis_.push_back(&c);
    c.pendingStart_ = true;
    starts_.push_back(&c);
}

void Runtime::enableComponent(Component& c) {
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.onEnable();
}

void Runtime::disableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
}

void Runtime::wake(GameObject& o) {
    if (!o.activeInHierarchy_ || o.isDestroyed()) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.awoken_ || c.isDestroyed()) continue;
        c.awoken_ = true;
        registerHooks(c);
        c.awake();
        if (c.enabled_ && o.activeInHierarchy_ && !c.isDestroyed()) enableComponent(c);
    }
}

void Runtime::componentEnabledChanged(Component& c) {
    if (!c.hasObject() || !c.awoken_ || c.isDestroyed()) return;
    if (c.enabled_ && c.gameObject().activeInHierarchy_) enableComponent(c);
    else disableComponent(c);
}

void Runtime::objectActiveChanged(GameObject& o) {
    if (o.template_) return;
    const bool parentActive = o.transform_.parent_ ? o.transform_.parent_->activeInHierarchy_ : true;
    refreshActive(o, parentActive);
}

void Runtime::refreshActive(GameObject& o, bool parentActive) {
    const bool now = parentActive && o.activeSelf_;
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    if (now) {
        if (building_) {
            wakeQueue_.push_back(&o);  // woken after the build, in creation order
        } else {
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                Component& c = *o.components_[i];
                if (c.isDestroyed()) continue;
                if (!c.awoken_) {
                    c.awoken_ = true;
                    registerHooks(c);
                    c.awake();
                }
                if (c.enabled_ && o.activeInHierarchy_ && !c.isDestroyed()) enableComponent(c);
            }
        }
    } else {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            disableComponent(c);
            stopRoutines(c, nullptr, nullptr);
        }
    }
    // Children may be re-parented by hooks; walk a copy.
    const std::vector<GameObject*> kids = o.transform_.children_;
    for (GameObject* child : kids) refreshActive(*child, o.activeInHierarchy_);
}

void Runtime::markSurvivesSceneLoads(GameObject& root) {
    GameObject* top = &root;
    while (top->transform_.parent_) top = top->transform_.parent_;
    std::vector<GameObject*> stack{top};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = survivors_.get();
        for (GameObject* c : o->transform_.children_) stack.push_back(c);
    }
}

GameObject& Runtime::instantiate(const GameObject& original, GameObject* parent) {
    const Transform& t = original.transform_;
    return instantiate(original, parent ? parent->transform_.transformPoint(t.localPosition) : t.localPosition,
                       parent ? parent->transform_.rotation() * t.localRotation : t.localRotation, parent);
}

GameObject& Runtime::instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    detail::CloneContext ctx;
    detail::CloneContext* outer = detail::CloneContext::current();
    detail::CloneContext::current() = &ctx;

    // Pass 1: the object tree, so that references to objects resolve as soon as
    // components are copied.
    std::vector<std::pair<const GameObject*, GameObject*>> order;
    Scene* savedBuilding = building_;
    std::vector<GameObject*> savedWake;
    savedWake.swap(wakeQueue_);
    building_ = nullptr;
    std::function<GameObject&(const GameObject&, GameObject*)> copyTree = [&](const GameObject& src,
                                                                              GameObject* dstParent) -> GameObject& {
        GameObject& dst = newObject(src.name_, dstParent, false);
        if (!dstParent && savedBuilding) dst.scene_ = savedBuilding;
        dst.tag_ = src.tag_;
        dst.layer_ = src.layer_;
        dst.activeSelf_ = src.activeSelf_;
        dst.transform_.localPosition = src.transform_.localPosition;
        dst.transform_.localRotation = src.transform_.localRotation;
        dst.transform_.localScale = src.transform_.localScale;
        ctx.map.emplace_back(&src, dst.shared_from_this());
        order.emplace_back(&src, &dst);
        for (GameObject* child : src.transform_.children_) copyTree(*child, &dst);
        return dst;
    };
    GameObject& root = copyTree(original, parent);
    // Pass 2: components, then references between them.
    for (auto& [src, dst] : order) {
        for (const auto& c : src->components_) {
            if (c->isDestroyed() || !c->meta_ || !c->meta_->clone) continue;
            auto copy = c->meta_->clone(*c);
            if (!copy) continue;
            copy->meta_ = c->meta_;
            copy->enabled_ = c->enabled_;
            copy->object_ = dst;
            copy->runtime_ = this;
            ctx.map.emplace_back(c.get(), copy);
            dst->components_.push_back(std::move(copy));
        }
    }
    ctx.resolve();
    detail::CloneContext::current() = outer;

    // World pose of the copy's root.
    if (parent) {
        root.transform_.localPosition = parent->transform_.inverseTransformPoint(position);
        root.transform_.localRotation = parent->transform_.rotation().inverse() * rotation;
    } else {
        root.transform_.localPosition = position;
        root.transform_.localRotation = rotation;
    }
    // Active flags follow the copied activeSelf values.
    for (auto& [src, dst] : order) {
        GameObject* p = dst->transform_.parent_;
        dst->activeInHierarchy_ = dst->activeSelf_ && (p ? p->activeInHierarchy_ : true);
    }
    building_ = savedBuilding;
    wakeQueue_.swap(savedWake);
    if (building_) {
        for (auto& [src, dst] : order) wakeQueue_.push_back(dst);
    } else {
        for (auto& [src, dst] : order) wake(*dst);
    }
    return root;
}

void Runtime::destroy(GameObject& object, double delay) {
    if (object.isDestroyed()) return;
    if (delay > 0) {
        heapPush(gameCalls_, TimedCall{time_.time + delay, nextCallSeq_++, time_.frameCount, object.weak_from_this(), {}});
        return;
    }
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        for (auto& c : o->components_) c->destroyed_ = true;
        for (GameObject* c : o->transform_.children_) stack.push_back(c);
    }
    pendingDestroy_.push_back(&object);
    anyDestroyed_ = true;
}

void Runtime::destroy(Component& component, double delay) {
    if (component.isDestroyed()) return;
    if (delay > 0) {
        heapPush(gameCalls_,
                 TimedCall{time_.time + delay, nextCallSeq_++, time_.frameCount, component.weak_from_this(), {}});
        return;
    }
    component.destroyed_ = true;
    pendingComponentDestroy_.push_back(&component);
    anyDestroyed_ = true;
}

// ---------------------------------------------------------------- look-ups

bool Runtime::visible(const GameObject& o) const { return !o.isDestroyed() && o.activeInHierarchy_ && !o.template_; }

GameObject* Runtime::findPath(std::string_view path) const {
    const bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& o : objects_) {
        if (!visible(*o) || o->name_ != first) continue;
        if (anchored && o->transform_.parent_) continue;
        GameObject* hit = rest.empty() ? o.get() : o->transform_.find(rest);
        if (hit && visible(*hit)) return hit;
    }
    return nullptr;
}

GameObject* Runtime::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) return findPath(nameOrPath);
    for (const auto& o : objects_)
        if (visible(*o) && o->name_ == nameOrPath) return o.get();
    return nullptr;
}

GameObject* Runtime::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (visible(*o) && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Runtime::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (visible(*o) && o->tag_ == tag) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Runtime::allObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (!o->isDestroyed()) out.push_back(o.get());
    return out;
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
    for (std::size_t i = 0; i < o.components_.size(); ++i) destroyComponentNow(*o.components_[i]);
    const std::vector<GameObject*> kids = o.transform_.children_;
    for (GameObject* child : kids) destroyNow(*child);
}

void Runtime::releaseDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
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
        // Detach destroyed roots from their parents.
        for (GameObject* o : objs)
            if (GameObject* p = o->transform_.parent_) std::erase(p->transform_.children_, o);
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
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->isDestroyed(); });
    std::erase_if(detached_, [](const std::shared_ptr<Component>& c) { return c->isDestroyed(); });
}

void Runtime::endOfFrame() {
    releaseDestroyed();
    compact(starts_);
    processUnloads();
    processLoads();
}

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
    auto scene = std::make_unique<Scene>();
    scene->name_ = def.name;
    scene->buildIndex_ = buildIndexOf(def.name);
    scene->loaded_ = true;
    scene->prepared_ = std::move(prepared);
    Scene* s = scene.get();
    scenes_.push_back(std::move(scene));
    if (mode == LoadMode::Single || !active_) active_ = s;

    building_ = s;
    wakeQueue_.clear();
    try {
        def.build(*this, *s);
    } catch (const std::exception& e) {
        log_.write("scene " + def.name + " failed to build: " + e.what());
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
            if (fut.wait_for(std::chrono::seconds(0)) == std::future_status::ready) *load.ready = true;
        }
        ++load.framesWaited;
        // Progress creeps towards 0.9 while preparing so a loading bar moves.
        const float target = *load.ready ? 0.9f : std::min(0.85f, 0.1f * static_cast<float>(load.framesWaited));
        a.progress_ = std::max(a.progress_, target);
        if (*load.ready && a.allowActivation) {
            if (*load.error) {
                try {
                    std::rethrow_exception(*load.error);
                } catch (const std::exception& e) {
                    log_.write("scene " + load.name + " failed to prepare: " + e.what());
                } catch (...) {
                    log_.write("scene " + load.name + " failed to prepare");
                }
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
