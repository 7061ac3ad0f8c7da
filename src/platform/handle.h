#pragma once
// Weak handles between scene objects and components.
//
// Every object and component is an Entity owned by the runtime. A Ref<T> never
// keeps its target alive: once the runtime releases a destroyed entity (at the
// end of the frame in which it was destroyed) every Ref to it reads as empty.
// Raw pointers obtained from a Ref stay valid until the end of the current frame.
//
// Copying a template tree remaps Refs that point inside the tree to the copy,
// the way a designer expects: an animal template's reference to its own head
// collider points at the new animal's head in every copy.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace orrin {

class Entity : public std::enable_shared_from_this<Entity> {
public:
    virtual ~Entity() = default;
    // Destroy was requested; the entity is hidden from look-ups from then on.
    bool isDestroyed() const { return destroyed_; }

protected:
    Entity() = default;
    Entity(const Entity&) : std::enable_shared_from_this<Entity>() {}
    Entity& operator=(const Entity&) { return *this; }

private:
    friend class Runtime;
    bool destroyed_ = false;
};

namespace detail {
// Active while a tree of objects is being copied (main thread only).
struct CloneContext {
    struct Fixup {
        std::weak_ptr<Entity>* slot;
        const Entity* source;
    };
    std::vector<std::pair<const Entity*, std::shared_ptr<Entity>>> map;  // original -> copy
    std::vector<Fixup> fixups;
    static CloneContext*& current();

    std::shared_ptr<Entity> lookup(const Entity* original) const;
    // Called by every Ref copied during the clone; in-tree targets are remapped.
    void note(std::weak_ptr<Entity>* slot, const std::weak_ptr<Entity>& source);
    void resolve();
};
inline void noteRefCopy(std::weak_ptr<Entity>* slot, const std::weak_ptr<Entity>& source) {
    if (CloneContext* ctx = CloneContext::current()) ctx->note(slot, source);
}
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) w_ = std::static_pointer_cast<Entity>(static_cast<Entity*>(target)->shared_from_this());
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_base_of_v<T, U> && (!std::is_same_v<T, U>)
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref(const Ref& other) : w_(other.w_) { detail::noteRefCopy(&w_, other.w_); }
    Ref(Ref&& other) noexcept = default;
    Ref& operator=(const Ref& other) {
        w_ = other.w_;
        detail::noteRefCopy(&w_, other.w_);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept = default;

    // Empty once the target has been released by the runtime.
    T* get() const {
        auto s = w_.lock();
        return s ? static_cast<T*>(s.get()) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !w_.expired(); }
    bool alive() const { return !w_.expired(); }
    void reset() { w_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::weak_ptr<Entity> w_;
};

}  // namespace orrin
