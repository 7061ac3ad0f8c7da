#pragma once
// The live player: the active object tagged "Player", looked up again whenever the one
// remembered is gone or hidden, so a behaviour never holds a stale player.
#include "platform/handle.h"
#include "platform/object.h"

namespace orrin {

class Runtime;

inline constexpr const char* kPlayerTag = "Player";

// `remembered` is refreshed in place; null when no player is about.
GameObject* livePlayer(Runtime& rt, Ref<GameObject>& remembered);

}  // namespace orrin
