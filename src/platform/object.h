#pragma once
// Scene objects and their transforms.
//
// An object has a name, a tag, a layer (0..31), an active flag, a transform and an
// ordered list of components. "Active in the hierarchy" means the object and all its
// parents are active; only such objects are found by look-ups and get per-frame calls.
// Objects are created and destroyed through the Runtime, which owns them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"

namespace orrin {

class Component;
class GameObject;
class Runtime;
class Scene;

// Position, rotation and scale relative to the parent; world values are derived.
class Transform {
public:
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return *owner_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // nullptr when out of range.
    GameObject* child(int index) const;
    // A direct or nested child by name path ("Arm/Hand"), active or not.
    GameObject* find(std::string_view path) const;
    int siblingIndex() const;

    // worldPositionStays keeps the world pose, as when dragging in an editor.
    void setParent(GameObject* parent, bool worldPositionStays = true);

    Vec3 position() const { return parent_ ? positionUnderParent() : localPosition; }
    void setPosition(Vec3 world);
    Quat rotation() const { return parent_ ? rotationUnderParent() : localRotation; }
    void setRotation(Quat world);
    void setPositionAndRotation(Vec3 world, Quat rot);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    Vec3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { localRotation = Quat::euler(deg); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Mat4 localToWorld() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    void translate(Vec3 delta, bool world = false) {
        // Most moving objects are roots: one rotation and one sum.
        if (parent_) translateUnderParent(delta, world);
        else localPosition += world ? delta : localRotation * delta;
    }
    void rotate(Vec3 eulerDeg, bool world = false);
    void lookAt(Vec3 target, Vec3 up = Vec3::up());

private:
    friend class GameObject;
    friend class Runtime;
    // The child cases; a root's pose is its local one (inlined below).
    Vec3 positionUnderParent() const;
    Quat rotationUnderParent() const;
    void translateUnderParent(Vec3 delta, bool world);

    GameObject* owner_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
};

// The tag every object starts with.
inline constexpr std::string_view kUntagged = "Untagged";

class GameObject : public Entity {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer & 31; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Runtime& runtime() const { return *runtime_; }
    Scene* scene() const { return scene_; }
    // Templates are detached trees that only serve as originals for copies.
    bool isTemplate() const { return template_; }
    // Creation order; look-ups and per-frame calls follow it.
    std::uint64_t serial() const { return serial_; }
    // Names from the root down, joined by '/'.
    std::string path() const;

    // Adds a component; on an object active in the hierarchy its created and
    // enabled hooks run at once (deferred while a scene is being built).
    template <class T, class... Args>
    T& addComponent(Args&&... args);

    template <class T>
    T* getComponent() const;
    // getComponent<T>(), remembered in `cache` for the next call while that component
    // stays alive on this object: for a look-up made every frame.
    template <class T>
    T* getComponentCached(Ref<T>& cache) const;
    template <class T>
    std::vector<T*> getComponents() const;
    // This object first, then its children depth-first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

private:
    friend class Runtime;
    friend class Transform;
    GameObject() = default;
    void attach(std::shared_ptr<Component> component);
    template <class T, class F>
    void visitTree(bool includeInactive, F&& f) const;

    std::string name_;
    std::string tag_{kUntagged};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    std::uint64_t serial_ = 0;
    Runtime* runtime_ = nullptr;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

// Scene references are optional: switching a missing object on or off does nothing.
inline void setActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

}  // namespace orrin
