/*
 * Turns one level's outcome into an ordered JSON object, whose keys print in the order they are
 * added here. Times are rounded, so 83.45678 becomes 83457 thousandths and then 83.457.
 */
#include "app/hunt_report.h"

#include <cmath>

namespace orrin::app {

namespace {
// Seconds to the millisecond: the line stays short and reads the same in every run.
double millis(double seconds) { return std::round(seconds * 1000) / 1000; }
}  // namespace

nlohmann::ordered_json outcomeJson(const HuntOutcome& o) {
    // Made an object from the start, so a level without a counted hit gives {} and not null.
    nlohmann::ordered_json zones = nlohmann::ordered_json::object();
    for (const auto& [zone, shots] : o.zones) zones[zone] = shots;
    nlohmann::ordered_json out{{"result", o.won ? "success" : "failed"},
                       {"level", o.level},
                       {"kills", o.kills},
                       {"quota", o.quota},
                       {"zones", zones},
                       {"coins_before", o.coinsBefore},
                       {"coins_after", o.coinsAfter},
                       {"game_seconds", millis(o.gameSeconds)},
                       {"real_seconds", millis(o.realSeconds)},
                       {"frames", o.frames}};
    // A won level has no such key at all.
    if (!o.won) out["reason"] = o.reason;
    return out;
}

}  // namespace orrin::app
