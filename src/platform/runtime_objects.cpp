// Creating, waking, activating, copying, destroying and finding objects.
#include "platform/runtime.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/runtime_internal.h"

namespace orrin {

// ---------------------------------------------------------------- objects

Scene& Runtime::defaultScene() {
    // unloadNow sets closing_ before it runs any hooks, so an object created by a hook of the
    // outgoing scene skips that scene here.
    if (active_ && !active_->closing_) return *active_;
    // The active scene is being unloaded: another loaded scene takes the object.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
        if (!(*it)->closing_) return **it;
    // active_ is left on the closing scene. The new one is appended last, and unloadNow picks
    // scenes_.back() once the closing scene is erased.
    if (active_) {
        // Nothing else is loaded: a scene of its own, which becomes the active one.
        auto s = std::make_unique<Scene>();
        s->name_ = "Untitled";
        s->loaded_ = true;
        Scene& ref = *s;
        scenes_.push_back(std::move(s));
        return ref;
    }
    auto s = std::make_unique<Scene>();
    s->name_ = "Untitled";
    s->loaded_ = true;
    active_ = s.get();
    scenes_.push_back(std::move(s));
    return *active_;
}

// Ownership goes to objects_ or templates_, while parent and child links are plain pointers. No
// hook runs here: outside a build, components wake as they are attached.
GameObject& Runtime::newObject(std::string name, GameObject* parent, bool asTemplate) {
    auto o = std::shared_ptr<GameObject>(new GameObject());
    o->name_ = std::move(name);
    o->runtime_ = this;
    // Serials grow in creation order, and buildScene sorts its wake queue by them.
    o->serial_ = nextSerial_++;
    o->transform_.owner_ = o.get();
    // A child of a template is a template too, even when it is made through createObject.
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
        if (parent && parent->isDestroyed()) ref.destroyed_ = true;  // goes with its parent, never woken
        else if (building_) wakeQueue_.push_back(&ref);
    }
    return ref;
}

GameObject& Runtime::createObject(std::string name, GameObject* parent) { return newObject(std::move(name), parent, false); }

GameObject& Runtime::createTemplate(std::string name, GameObject* parent) { return newObject(std::move(name), parent, true); }

// Wakes the component at once only on a live, active object outside a build. On an inactive object
// it stays unawoken until refreshActive turns the object on and calls wake.
void Runtime::attachComponent(GameObject& o, std::shared_ptr<Component> c) {
    c->object_ = &o;
    c->runtime_ = this;
    Component& ref = *c;
    o.components_.push_back(std::move(c));
    if (o.template_) return;  // never woken
    if (o.isDestroyed()) {
        ref.destroyed_ = true;  // goes with its object at the end of the frame, never woken
        return;
    }
    if (building_) {
        // Woken after the build, with the scene's objects; the object may predate it.
        wakeQueue_.push_back(&o);
        return;
    }
    if (o.activeInHierarchy_) {
        // Set before awake() runs, so if the hook switches its own object off and on, wake()
        // doesn't call awake() a second time.
        ref.awoken_ = true;
        registerHooks(ref);
        ref.awake();
        // Tested again because awake() may have disabled or destroyed the component, or
        // deactivated its object.
        if (ref.enabled_ && o.activeInHierarchy_ && !ref.isDestroyed()) enableComponent(ref);
    }
}

void Runtime::registerHooks(Component& c) {
    // Without meta data the hooks in use are unknown, so ~0u sets every bit and the component
    // joins all five lists.
    const unsigned hooks = c.meta_ ? c.meta_->hooks : ~0u;
    if (hooks & kHookFixedUpdate) fixedUpdates_.push_back(&c);
    if (hooks & kHookUpdate) updates_.push_back(&c);
    if (hooks & kHookAnimate) animates_.push_back(&c);
    if (hooks & kHookLateUpdate) lateUpdates_.push_back(&c);
    if (hooks & kHookGui) guis_.push_back(&c);
    c.pendingStart_ = true;
    starts_.push_back(&c);
}

// enabledCalled_ keeps onEnable and onDisable strictly paired. It flips before the hook runs, so a
// nested call for the same change returns at once.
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
    // Walked by index with the size read each turn, because awake() or onEnable() may attach
    // components and reallocate the vector. The reference c stays good, as the components live on
    // the heap.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.isDestroyed()) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            registerHooks(c);
            c.awake();
        }
        // An object woken before (a survivor activated again by a scene builder) is
        // only enabled again.
        if (c.enabled_ && o.activeInHierarchy_ && !c.isDestroyed()) enableComponent(c);
    }
}

void Runtime::componentEnabledChanged(Component& c) {
    // Before the first wake a change only stays recorded in enabled_, which wake() reads later.
    if (!c.hasObject() || !c.awoken_ || c.isDestroyed()) return;
    if (c.enabled_ && c.gameObject().activeInHierarchy_) enableComponent(c);
    else disableComponent(c);
}

void Runtime::objectActiveChanged(GameObject& o) {
    if (o.template_) return;
    // Moved under an object that is being destroyed: it goes with that tree.
    if (GameObject* p = o.transform_.parent_; p && p->isDestroyed()) markDestroyed(o);
    // A root has no parent to hold it back, so its own activeSelf_ decides.
    const bool parentActive = o.transform_.parent_ ? o.transform_.parent_->activeInHierarchy_ : true;
    refreshActive(o, parentActive);
}

void Runtime::refreshActive(GameObject& o, bool parentActive) {
    const bool now = parentActive && o.activeSelf_;
    // Children derive their flag from this one, so an unchanged flag ends the walk for the whole
    // subtree. For example, switching on an object under an inactive parent gives false again and
    // runs no hooks.
    if (now == o.activeInHierarchy_) return;
    // Stored before the hooks run, since wake() and attachComponent() both test it.
    o.activeInHierarchy_ = now;
    if (now) {
        if (building_) wakeQueue_.push_back(&o);  // woken after the build, in creation order
        else wake(o);
    } else {
        // Awoken components keep awoken_, so a later activation calls onEnable again but not
        // awake.
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            disableComponent(c);
            stopRoutines(c, nullptr, nullptr);
        }
    }
    // Children may be re-parented by hooks; walk a copy.
    const std::vector<GameObject*> kids = o.transform_.children_;
    // The flag is read again for each child, because a hook may have switched this object back
    // meanwhile.
    for (GameObject* child : kids) refreshActive(*child, o.activeInHierarchy_);
}

void Runtime::markSurvivesSceneLoads(GameObject& root) {
    // The whole tree has to move, not just the given object: unloadNow destroys the roots of a
    // scene, and their children go with them.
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

// The original's local pose is kept relative to the new parent. It is turned into a world pose
// here because the other overload expects one: local (1,0,0) under an unrotated, unscaled parent
// at (10,0,0) is passed as (11,0,0) and converted back to (1,0,0).
GameObject& Runtime::instantiate(const GameObject& original, GameObject* parent) {
    const Transform& t = original.transform_;
    return instantiate(original, parent ? parent->transform_.transformPoint(t.localPosition) : t.localPosition,
                       parent ? parent->transform_.rotation() * t.localRotation : t.localRotation, parent);
}

GameObject& Runtime::instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    detail::CloneContext ctx;
    // Saved and put back after the copy, so an instantiate that runs inside another leaves the
    // outer context in place.
    detail::CloneContext* outer = detail::CloneContext::current();
    detail::CloneContext::current() = &ctx;

    // Pass 1: the object tree, so that references to objects resolve as soon as
    // components are copied.
    std::vector<std::pair<const GameObject*, GameObject*>> order;
    // With building_ cleared and the wake queue set aside, newObject can't queue half-made copies.
    // Both are restored before waking.
    Scene* savedBuilding = building_;
    std::vector<GameObject*> savedWake;
    savedWake.swap(wakeQueue_);
    building_ = nullptr;
    std::function<GameObject&(const GameObject&, GameObject*)> copyTree = [&](const GameObject& src,
                                                                              GameObject* dstParent) -> GameObject& {
        GameObject& dst = newObject(src.name_, dstParent, false);
        // With building_ cleared, newObject put the root in the default scene. Children take the
        // scene of their parent, so correcting the root is enough.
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
        // Copies are added directly instead of through attachComponent, which could call awake()
        // before the other components exist.
        for (const auto& c : src->components_) {
            if (c->isDestroyed()) continue;
            auto copy = c->meta_ && c->meta_->clone ? c->meta_->clone(*c) : nullptr;
            if (!copy) {
                // Never a silent drop: the copy misses a part the template has.
                log_.write(c->typeName() + " cannot be copied: left out of the copy of '" + src->path() + "'");
                continue;
            }
            copy->meta_ = c->meta_;
            copy->enabled_ = c->enabled_;
            copy->object_ = dst;
            copy->runtime_ = this;
            ctx.map.emplace_back(c.get(), copy);
            dst->components_.push_back(std::move(copy));
        }
    }
    // Must follow both passes: only now does the map hold every copied object and component, so a
    // reference may point forwards as well as back.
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
        // order lists parents before children, so p already has its final flag. With an inactive
        // root and an active child, both come out false.
        GameObject* p = dst->transform_.parent_;
        dst->activeInHierarchy_ = dst->activeSelf_ && (p ? p->activeInHierarchy_ : true);
    }
    building_ = savedBuilding;
    wakeQueue_.swap(savedWake);
    if (building_) {
        // During a build the copies wake with the scene's other objects. Otherwise their hooks
        // have run by the time instantiate returns.
        for (auto& [src, dst] : order) wakeQueue_.push_back(dst);
    } else {
        for (auto& [src, dst] : order) wake(*dst);
    }
    return root;
}

void Runtime::destroy(GameObject& object, double delay) {
    // Also true for anything under a destroyed root, so only the root of a doomed tree enters
    // pendingDestroy_.
    if (object.isDestroyed()) return;
    if (delay > 0) {
        // The delay counts in game time: at time 12 a delay of 3 falls due at 15. The weak pointer
        // doesn't keep the object alive until then.
        heapPush(gameCalls_, TimedCall{time_.time + delay, nextCallSeq_++, time_.frameCount, object.weak_from_this(), {}});
        return;
    }
    markDestroyed(object);
    pendingDestroy_.push_back(&object);
}

// Only sets flags and runs no hooks. Look-ups and wake() skip the tree from here on, while its
// memory stays until the release.
void Runtime::markDestroyed(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        for (auto& c : o->components_) c->destroyed_ = true;
        for (GameObject* c : o->transform_.children_) stack.push_back(c);
    }
}

void Runtime::destroy(Component& component, double delay) {
    if (component.isDestroyed()) return;
    if (delay > 0) {
        heapPush(gameCalls_,
                 TimedCall{time_.time + delay, nextCallSeq_++, time_.frameCount, component.weak_from_this(), {}});
        return;
    }
    // Only the component is flagged; its object and the other components live on.
    component.destroyed_ = true;
    pendingComponentDestroy_.push_back(&component);
}

// ---------------------------------------------------------------- look-ups

bool Runtime::visible(const GameObject& o) const { return !o.isDestroyed() && o.activeInHierarchy_ && !o.template_; }

GameObject* Runtime::findPath(std::string_view path) const {
    const bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    // "Canvas/Panel" gives first "Canvas" and rest "Panel". Without a slash, first is the whole
    // text and rest is empty.
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Several objects may share the first name, so a candidate without a visible match below it
    // doesn't end the search.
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
    // Inactive objects are included, unlike in the find functions.
    for (const auto& o : objects_)
        if (!o->isDestroyed()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Runtime::allTemplates() const {
    std::vector<GameObject*> out;
    out.reserve(templates_.size());
    // Nothing is filtered here, not even templates marked destroyed. The pointers are borrowed and
    // end when unloadNow releases the template's scene.
    for (const auto& o : templates_) out.push_back(o.get());
    return out;
}

}  // namespace orrin
