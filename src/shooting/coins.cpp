/*
 * Adds to the coin balance kept in the preferences, without letting the sum overflow.
 */
#include "shooting/coins.h"

#include <algorithm>
#include <limits>

#include "platform/prefs.h"
#include "platform/runtime.h"
#include "state/stored_keys.h"

namespace orrin {

void addCoins(Runtime& rt, int amount) {
    Prefs& prefs = rt.prefs();
    // Summing in long long comes first: 2147483647 plus 100 is clamped back to 2147483647 instead
    // of overflowing.
    const long long sum = static_cast<long long>(prefs.getInt(keys::kCoins)) + amount;
    const long long held = std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    prefs.setInt(keys::kCoins, static_cast<int>(held));
}

}  // namespace orrin
