/*
 * Returns the remembered player while it is still active and tagged, otherwise searches and stores
 * the result, even null.
 */
#include "animals/player_lookup.h"

#include "platform/runtime.h"

namespace orrin {

GameObject* livePlayer(Runtime& rt, Ref<GameObject>& remembered) {
    GameObject* p = remembered.get();
    if (p && p->activeInHierarchy() && !p->isDestroyed() && p->compareTag(kPlayerTag)) return p;
    p = rt.findWithTag(kPlayerTag);
    remembered = p;
    return p;
}

}  // namespace orrin
