/*
 * Finds an animal template by species name and places a copy of it in front of a target, turned
 * back towards it.
 */
#include "animals/aggressive_models.h"

#include "platform/placement.h"
#include "platform/physics.h"
#include "platform/runtime.h"

namespace orrin {

GameObject* AggressiveModels::find(const std::string& species) const {
    // The first entry of a species decides, even if its model reference is empty; later duplicates
    // are not reached.
    for (const Entry& e : models)
        if (e.species == species) return e.model.get();
    return nullptr;
}

GameObject* AggressiveModels::placeBefore(const std::string& species, const GameObject& target, float distance) {
    const GameObject* model = find(species);
    if (!model) return nullptr;
    const Transform& t = target.transform();
    Vec3 ahead = t.forward();
    // Dropping the height keeps the distance horizontal. A target facing straight up or down
    // leaves a zero vector, which cannot be normalized, so the world's forward is used.
    ahead.y = 0;
    ahead = ahead.sqrLength() > 0 ? ahead.normalized() : Vec3::forward();
    Vec3 at = t.position() + ahead * distance;
    // Without an active terrain the copy stays at the target's height.
    if (const HeightfieldCollider* ground = activeTerrain(runtime())) at.y = ground->sampleHeight(at);
    return &runtime().instantiate(*model, at, Quat::lookRotation(-ahead));
}

}  // namespace orrin
