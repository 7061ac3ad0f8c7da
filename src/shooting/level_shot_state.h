#pragma once
// The shot state that must not cross from one level into the next: the kill
// counter, the zone flags "recorded in this level", the per-shot reward flag and the
// follow flags. Cleared when the gameplay scene starts, so an earlier level's head
// shot, a Home during a kill-camera flight or a reload after the player's death
// never carry over.
namespace orrin {

void resetLevelShotState();

}  // namespace orrin
