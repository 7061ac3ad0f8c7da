/*
 * When the body's material changes, hands it to the listed parts, skipping parts that no longer
 * exist.
 */
#include "content/models/skin_parts.h"

namespace orrin::content::models {

void SkinParts::lateUpdate() {
    Renderer* b = body.get();
    if (!b || b->material() == shown_) return;
    shown_ = b->material();
    for (const Ref<Renderer>& part : parts)
        if (Renderer* r = part.get()) r->setMaterial(shown_);
}

}  // namespace orrin::content::models
