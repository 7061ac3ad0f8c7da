#include "engine/physics/bullet_entry.h"

#include <btBulletDynamicsCommon.h>

namespace orrin::bullet {

Entry::Entry() = default;
Entry::~Entry() = default;

Entry& entryOf(const btCollisionObject& object) { return *static_cast<Entry*>(object.getUserPointer()); }

const Member* memberAt(const Entry& e, int part) {
    // A body's hits name the compound child; other shapes name a triangle of their one member.
    const std::size_t i = e.body ? static_cast<std::size_t>(part) : 0;
    return i < e.members.size() ? &e.members[i] : nullptr;
}

bool visible(const Entry& e, unsigned layerMask, bool hitTriggers) {
    if (e.trigger && !hitTriggers) return false;
    if (e.owner->isDestroyed()) return false;  // hidden at once, released at the end of the frame
    return (layerMask >> static_cast<unsigned>(e.owner->layer()) & 1u) != 0;
}

bool related(const GameObject* a, const GameObject* b) {
    for (const GameObject* o = a; o; o = o->transform().parent())
        if (o == b) return true;
    for (const GameObject* o = b; o; o = o->transform().parent())
        if (o == a) return true;
    return false;
}

}  // namespace orrin::bullet
