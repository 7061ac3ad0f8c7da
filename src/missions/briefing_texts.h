#pragma once
// The briefing sentence of each level and mode, as the briefing panel types it.
// Levels 0-14: "Hunt " + kills + X + time + Y; levels 15-59: P + time +
// " Seconds to complete this Mission.". X, Y and P are fixed texts per level
// and mode, kept verbatim (their odd spacing included).
#include <optional>
#include <string>

namespace orrin::briefing {

// nullopt for a level outside 0-59 (the panel then keeps the scene's text).
std::optional<std::string> sentence(int level, bool challenge, int kills, float timeLimit);

// Shortest text that reads back as the same float: 60 -> "60", 45.5 -> "45.5".
// Plain decimals for any sensible time limit; exponent form only where it is
// shorter (below 0.001 s or from 100000 s).
std::string formatTime(float seconds);

}  // namespace orrin::briefing
