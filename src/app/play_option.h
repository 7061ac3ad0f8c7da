#pragma once
// --play GROUND:MODE:LEVEL[:RIFLE]: the choice the menus would make before a level.
#include <optional>
#include <string_view>

#include "app/run_state.h"

namespace orrin::app {

enum class Ground { Forest, Snow, Desert };

struct PlayChoice {
    Ground ground = Ground::Forest;
    bool challenge = false;
    int level = 0;
    int lastLevel = 0;  // LEVEL-LAST: the last of a range (else the level itself)
    std::optional<int> rifle;
};

// Throws UsageError naming the part that is wrong.
PlayChoice parsePlay(std::string_view text);
// Exactly one ground flag set, challenge and easy opposite, the level and rifle.
void applyPlay(const PlayChoice& choice, RunState& run);

}  // namespace orrin::app
