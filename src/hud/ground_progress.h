#pragma once
// Per-ground progress constants of the in-level HUD: the unlock key, the last level,
// the level list's scroll key and its step per level.
#include "missions/orrin_game_controller.h"
#include "state/stored_keys.h"

namespace orrin {

struct GroundProgress {
    const char* unlockKey;
    int lastLevel;
    const char* scrollKey;
    float scrollStep;
};

inline constexpr GroundProgress kForestProgress{keys::kUnlocked, 59, keys::kScrollerValueForest, 0.0178f};
inline constexpr GroundProgress kSnowProgress{keys::kUnlocked1, 14, keys::kScrollerValueSnow, 0.082f};
inline constexpr GroundProgress kDesertProgress{keys::kUnlocked2, 14, keys::kScrollerValueDesert, 0.082f};

// The chosen ground's constants; null when no ground flag is set. The menus set
// exactly one; should several be set, the first of forest, snow, desert counts.
inline const GroundProgress* currentGroundProgress() {
    if (Orrin_Game_Controller::Forest) return &kForestProgress;
    if (Orrin_Game_Controller::Snow) return &kSnowProgress;
    if (Orrin_Game_Controller::Desert) return &kDesertProgress;
    return nullptr;
}

}  // namespace orrin
