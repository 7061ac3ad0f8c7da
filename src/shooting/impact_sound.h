#pragma once
// The sound of a bullet striking the land, by what it struck. It sits on the impact
// effect, which is made at the hit point facing out of the surface: when the effect
// starts it looks back into the surface and plays water below the surface of
// `waterSurface` (while that object is shown), rock where
// the terrain is steep, wood on anything that is not terrain (planks, boards), and
// ground on the rest, once, on its object's audio source.
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/handle.h"

namespace orrin {

class ImpactSound : public Component {
public:
    enum class Surface { Ground, Rock, Wood, Water };
    AudioClipRef ground, rock, wood, water;
    Ref<GameObject> waterSurface;     // the lake, at the height of its surface
    float steepest = 0.75f;           // terrain whose normal rises less than this is rock

    void start() override;
    // What the surface at this object's place and facing is.
    Surface surface() const;
    const AudioClipRef& clipFor(Surface s) const;
};

}  // namespace orrin
