/*
 * Derives world poses from chains of parent-relative transforms and reports changes in the object
 * tree. World position, rotation, scale and matrix are worked out at each call by recursing up the
 * parents, so the cost grows with depth and there is no stored world pose to refresh. World
 * setters go the other way, converting through the parent into local values. A change of parent,
 * tag or active flag reaches the Runtime only after the object's own fields hold the new state.
 */
#include "platform/object.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/runtime.h"

namespace orrin {

// ---------------------------------------------------------------- Transform

GameObject* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

GameObject* Transform::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* c : children_) {
        if (c->isDestroyed() || c->name() != first) continue;
        if (slash == std::string_view::npos) return c;
        // When siblings share a name, a failed search below one goes on to the next: "Arm/Hand" is
        // found under a second "Arm" if the first has no "Hand".
        if (GameObject* deeper = c->transform().find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int Transform::siblingIndex() const {
    // A root reports 0, whatever other roots exist.
    if (!parent_) return 0;
    const auto& sib = parent_->transform_.children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), owner_) - sib.begin());
}

void Transform::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walks from the new parent up to its root. A loop in the chain would make the recursive pose
    // getters and path() run without end.
    for (GameObject* p = parent; p; p = p->transform_.parent_)
        if (p == owner_) return;  // never parent an object under its own child
    // Read before parent_ changes, since these getters go through the current parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->transform_.children_, owner_);
    parent_ = parent;
    if (parent) {
        parent->transform_.children_.push_back(owner_);
        if (!owner_->isTemplate()) owner_->scene_ = parent->scene_;
    }
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Divides out the new parent's scale per axis: world scale 2 under a parent of 4 gives
        // 0.5. A zero parent axis has no quotient, so the local one becomes 0.
        const Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3::one();
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                      ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    owner_->runtime().objectActiveChanged(*owner_);
}

Vec3 Transform::positionUnderParent() const { return parent_->transform_.transformPoint(localPosition); }

void Transform::setPosition(Vec3 world) {
    localPosition = parent_ ? parent_->transform_.inverseTransformPoint(world) : world;
}

Quat Transform::rotationUnderParent() const { return parent_->transform_.rotation() * localRotation; }

void Transform::setRotation(Quat world) {
    localRotation = parent_ ? parent_->transform_.rotation().inverse() * world : world;
}

void Transform::setPositionAndRotation(Vec3 world, Quat rot) {
    setPosition(world);
    setRotation(rot);
}

// Multiplies the scales axis by axis and leaves out the rotations between levels, so under a
// turned, unevenly scaled parent the result is approximate.
Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::scale(parent_->transform_.lossyScale(), localScale) : localScale;
}

Mat4 Transform::localToWorld() const {
    const Mat4 local = Mat4::trs(localPosition, localRotation, localScale);
    return parent_ ? parent_->transform_.localToWorld() * local : local;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return localToWorld().transformPoint(local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return localToWorld().inverse().transformPoint(world);
}

void Transform::translateUnderParent(Vec3 delta, bool world) {
    setPosition(position() + (world ? delta : rotation() * delta));
}

void Transform::rotate(Vec3 eulerDeg, bool world) {
    const Quat r = Quat::euler(eulerDeg);
    // A world turn multiplies on the left, about the world's axes; a local one on the right, about
    // the object's own.
    if (world) setRotation(r * rotation());
    else localRotation = localRotation * r;
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    const Vec3 dir = target - position();
    if (dir.sqrLength() > 0) setRotation(Quat::lookRotation(dir, up));
}

// ---------------------------------------------------------------- GameObject

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    if (runtime_) runtime_->objectTagChanged();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (runtime_) runtime_->objectActiveChanged(*this);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = transform_.parent_; o; o = o->transform_.parent_) p = o->name_ + "/" + p;
    return p;
}

void GameObject::attach(std::shared_ptr<Component> component) { runtime_->attachComponent(*this, std::move(component)); }

}  // namespace orrin
