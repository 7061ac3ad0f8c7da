#pragma once
// Run state shared by every scene. It lives for the process: a scene load keeps
// it, quitting the app forgets it (stored settings are what persists).

namespace orrin {

struct GlobalScripts {
    // Level being played or chosen, counted from 0 within the chosen hunting ground.
    static inline int CurrLevelIndex = 0;
    // The hunt is running: briefing dismissed, not paused, not finished.
    static inline bool GameStarted = false;
    // The current level has ended, by success or because the clock ran out.
    static inline bool timeOver = false;
};

}  // namespace orrin
