/*
 * Plays one clip when the object starts: surface classifies the spot, clipFor turns that into a
 * clip, and start plays it if both source and clip are there.
 */
#include "shooting/impact_sound.h"

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/runtime.h"

namespace orrin {

ImpactSound::Surface ImpactSound::surface() const {
    const Vec3 at = transform().position();
    if (const GameObject* lake = waterSurface.get();
        lake && lake->activeInHierarchy() && at.y <= lake->transform().position().y + 0.05f)
        return Surface::Water;
    PhysicsWorld* world = runtime().physics();
    const Vec3 out = transform().forward();
    // The ray starts 0.25 outside and ends 0.35 behind the spot, so a surface exactly at this
    // position is still crossed.
    const auto hit = world ? world->raycast(at + out * 0.25f, out * -1.0f, 0.6f) : std::nullopt;
    if (!hit || !hit->collider) return Surface::Ground;
    if (!dynamic_cast<const HeightfieldCollider*>(hit->collider)) return Surface::Wood;
    // A unit normal's y is the cosine of the slope: 0.75 is about 41 degrees, and anything steeper
    // is rock.
    return hit->normal.y < steepest ? Surface::Rock : Surface::Ground;
}

const AudioClipRef& ImpactSound::clipFor(Surface s) const {
    switch (s) {
        case Surface::Rock: return rock ? rock : ground;
        case Surface::Wood: return wood ? wood : ground;
        case Surface::Water: return water ? water : ground;
        case Surface::Ground: break;
    }
    return ground;
}

void ImpactSound::start() {
    AudioSource* source = getComponent<AudioSource>();
    if (const AudioClipRef& clip = clipFor(surface()); source && clip) source->playOneShot(clip);
}

}  // namespace orrin
