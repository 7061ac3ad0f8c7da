/*
 * Sets the clip's speed where one exists; removal is scheduled either way, and that speed leaves
 * it unchanged.
 */
#include "animals/destroy_object.h"

#include "platform/animation.h"
#include "platform/runtime.h"

namespace orrin {

void DestroyObject::start() {
    if (Animation* a = getComponent<Animation>())
        if (AnimationState* s = a->state("deer_died")) s->speed = animationSpeed;
    runtime().destroy(gameObject(), kLifetime);
}

}  // namespace orrin
