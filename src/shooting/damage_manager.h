#pragma once
// Kill counter of the current level; raised by one at each animal death and
// reset by the HUD's restart, next and home actions.

namespace orrin {

struct DamageManager {
    static inline int KilledAnimal = 0;
};

}  // namespace orrin
