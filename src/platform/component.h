#pragma once
// Components: the behaviour attached to scene objects.
//
// Lifecycle hooks, in the order the runtime calls them:
//   awake        once, when the object is created active or first becomes active
//   onEnable     each time the component becomes enabled and active in the hierarchy
//   start        once, before the first update, if enabled then
//   fixedUpdate  each fixed physics step
//   update       once a frame
//   animate      engine-side animation players advance (after timed calls and routines)
//   lateUpdate   once a frame after every update, timed call and routine
//   onGui        immediate-mode labels, only when something draws
//   onDisable    each time it stops being enabled and active
//   onDestroy    when it or its object is destroyed (onDisable first if enabled)
//   onTriggerEnter / onTriggerExit   trigger contacts, after a physics step
//
// Operations that buttons, timed calls and scripts reach by name are registered
// per class with `op(...)`; the table is stateless, so copies of a component share it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace orrin {

class Collider;
class Gui;
class Component;

// The argument an operation bound to a button, a script or a trigger receives.
using OpArg = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>, Ref<Component>>;

int opArgInt(const OpArg& a);
float opArgFloat(const OpArg& a);
std::string opArgString(const OpArg& a);

// Which hooks a class overrides; per-frame lists only hold components that do.
enum HookBits : unsigned {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookAnimate = 1u << 3,
    kHookGui = 1u << 4,
};

struct ComponentMeta {
    std::string name;
    std::type_index type;
    unsigned hooks = 0;
    std::shared_ptr<Component> (*clone)(const Component&) = nullptr;
};

class Component : public Entity {
public:
    ~Component() override;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    // Detached components (attached to no object) still know their runtime.
    bool hasObject() const { return object_ != nullptr; }
    Runtime& runtime() const { return *runtime_; }
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // --- hooks ---
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void animate() {}
    virtual void lateUpdate() {}
    virtual void onGui(Gui&) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    // --- operations by name ---
    bool hasOp(std::string_view name) const;
    // Calls the named operation; false (and a log line) when there is none.
    bool callOp(std::string_view name, const OpArg& arg = {});
    std::vector<std::string> opNames() const;

    // --- timed calls (game time unless stated) ---
    void invoke(const std::string& name, double seconds);
    void invokeRealtime(const std::string& name, double seconds);
    // Empty name cancels every pending call of this component.
    void cancelInvoke(const std::string& name = "");
    bool isInvoking(const std::string& name = "") const;

    // --- routines ---
    RoutineHandle startRoutine(Routine routine, std::string name = "");
    RoutineHandle startRoutine(const std::string& registeredName);
    void stopRoutine(const std::string& name);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // --- shortcuts to the object ---
    template <class T>
    T* getComponent() const { return object_ ? object_->getComponent<T>() : nullptr; }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        return object_ ? object_->getComponentInChildren<T>(includeInactive) : nullptr;
    }
    template <class T>
    T* getComponentInParent() const { return object_ ? object_->getComponentInParent<T>() : nullptr; }

protected:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

    using OpFn = std::function<void(Component&, const OpArg&)>;
    using RoutineFn = std::function<Routine(Component&)>;

    // Registers `Self::method` under `name`; call from the constructor.
    template <class Self>
    void op(std::string name, void (Self::*method)()) {
        addOp(std::move(name), [method](Component& c, const OpArg&) { (static_cast<Self&>(c).*method)(); });
    }
    template <class Self, class A>
    void op(std::string name, void (Self::*method)(A)) {
        addOp(std::move(name), [method](Component& c, const OpArg& a) {
            (static_cast<Self&>(c).*method)(convertArg<std::decay_t<A>>(a));
        });
    }
    template <class Self>
    void routine(std::string name, Routine (Self::*method)()) {
        addRoutine(std::move(name), [method](Component& c) { return (static_cast<Self&>(c).*method)(); });
    }

private:
    friend class Runtime;
    friend class GameObject;
    void addOp(std::string name, OpFn fn);
    void addRoutine(std::string name, RoutineFn fn);
    template <class A>
    static A convertArg(const OpArg& a);

    struct Bound {
        std::string name;
        OpFn fn;
    };
    struct BoundRoutine {
        std::string name;
        RoutineFn fn;
    };
    std::shared_ptr<std::vector<Bound>> ops_;
    std::shared_ptr<std::vector<BoundRoutine>> routines_;

    // Bookkeeping, reset on copy.
    GameObject* object_ = nullptr;
    Runtime* runtime_ = nullptr;
    const ComponentMeta* meta_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool pendingStart_ = false;
};

template <class A>
A Component::convertArg(const OpArg& a) {
    if constexpr (std::is_same_v<A, int>) {
        return opArgInt(a);
    } else if constexpr (std::is_same_v<A, float>) {
        return opArgFloat(a);
    } else if constexpr (std::is_same_v<A, bool>) {
        return opArgInt(a) != 0;
    } else if constexpr (std::is_same_v<A, std::string>) {
        return opArgString(a);
    } else if constexpr (std::is_same_v<A, Ref<GameObject>>) {
        if (auto* p = std::get_if<Ref<GameObject>>(&a)) return *p;
        return {};
    } else if constexpr (std::is_pointer_v<A> && std::is_base_of_v<Component, std::remove_pointer_t<A>>) {
        if (auto* p = std::get_if<Ref<Component>>(&a)) return dynamic_cast<A>(p->get());
        return nullptr;
    } else if constexpr (std::is_same_v<A, GameObject*>) {
        if (auto* p = std::get_if<Ref<GameObject>>(&a)) return p->get();
        if (auto* c = std::get_if<Ref<Component>>(&a)) return c->get() ? &c->get()->gameObject() : nullptr;
        return nullptr;
    } else {
        static_assert(sizeof(A) == 0, "unsupported operation argument type");
    }
}

namespace detail {
std::string demangle(const char* name);

template <class T>
unsigned hooksOf() {
    unsigned bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) bits |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) bits |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) bits |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::animate), void (Component::*)()>) bits |= kHookAnimate;
    if constexpr (!std::is_same_v<decltype(&T::onGui), void (Component::*)(Gui&)>) bits |= kHookGui;
    return bits;
}

template <class T>
const ComponentMeta& metaOf() {
    static const ComponentMeta meta{
        demangle(typeid(T).name()), std::type_index(typeid(T)), hooksOf<T>(),
        [](const Component& c) -> std::shared_ptr<Component> {
            if constexpr (std::is_copy_constructible_v<T>) {
                return std::make_shared<T>(static_cast<const T&>(c));
            } else {
                return nullptr;
            }
        }};
    return meta;
}
}  // namespace detail

// ---- GameObject templates that need Component ----

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    static_cast<Component&>(ref).meta_ = &detail::metaOf<T>();
    attach(std::move(c));
    return ref;
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::getComponentCached(Ref<T>& cache) const {
    // Components are only ever appended: the first match stays first while it lives.
    if (T* t = cache.get(); t && !t->isDestroyed() && t->hasObject() && &t->gameObject() == this) return t;
    T* found = getComponent<T>();
    cache = found;
    return found;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T, class F>
void GameObject::visitTree(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (!f(t)) return;
    for (GameObject* child : transform_.children_) child->visitTree<T>(includeInactive, f);
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    visitTree<T>(includeInactive, [&](T* t) {
        if (!found) found = t;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    visitTree<T>(includeInactive, [&](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->transform_.parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace orrin
