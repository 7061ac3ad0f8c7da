#pragma once
// One ad-caller object per run, whichever path asks for it (the end of the
// configuration chain, a failed fetch, the level-selection fallback). Lives outside
// the configuration reader, which may already be gone when the fallback runs.
#include "platform/runtime.h"

namespace orrin {

struct AdsCallerGuard {
    static inline bool created = false;
    // The ad-caller template, remembered by the reader when it starts; the fallback
    // reaches it here after the reader is gone.
    static inline Ref<GameObject> original;
    // Copies `original` (kept across scene loads) unless this run has one already.
    // True when this call made it.
    static bool create(Runtime& rt, const GameObject* original);
    static bool create(Runtime& rt) { return create(rt, original.get()); }
};

}  // namespace orrin
