/*
 * Drives the sweep of a shine over a picture by writing two material values from one endless
 * routine, restarted by begin() and stopped when the component is disabled.
 */
#include "screens/shining_item.h"

#include <algorithm>

#include "platform/runtime.h"

namespace orrin {

void ShiningItem::begin() {
    sr = Ref<Image>(getComponent<Image>());
    // The enable and the first activation of a load both begin it: one loop runs.
    stopRoutine("Shine");
    startRoutine(shine(), "Shine");
}

Routine ShiningItem::shine() {
    for (;;) {
        Image* image = sr.get();
        if (!image) co_return;
        if (!image->material) image->material = makeMaterial("Shine");
        // Set anew for each sweep, because the rest below leaves the band at 0.
        image->material->setFloat("_Width", width);
        const float speed = shiningTime > 0 ? 1 / shiningTime : 1;
        float elapsed = 0;
        while (elapsed <= shiningTime) {
            elapsed += runtime().deltaTime();
            // With shiningTime 2 the speed is 0.5, so 1 s in, t is 0.5, halfway from Min to Max.
            // The clamp keeps the last frame's overshoot from passing Max.
            const float t = std::clamp(elapsed * speed, 0.0f, 1.0f);
            if (Image* i = sr.get(); i && i->material) i->material->setFloat("_TimeController", Min + (Max - Min) * t);
            co_await NextFrame{};
        }
        co_await WaitSeconds{kRestSeconds};
        if (Image* i = sr.get(); i && i->material) i->material->setFloat("_Width", 0);
    }
}

}  // namespace orrin
