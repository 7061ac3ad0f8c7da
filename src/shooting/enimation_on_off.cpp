#include "shooting/enimation_on_off.h"

#include <limits>

#include "platform/prefs.h"
#include "platform/runtime.h"
#include "state/hunt_hud.h"
#include "state/stored_keys.h"

namespace orrin {

enimationOnOff::enimationOnOff() {
    op("task", &enimationOnOff::task);
    op("checkSl", &enimationOnOff::checkSl);
}

void enimationOnOff::awake() {
    enem = this;
    invoke("task", 3);
}

void enimationOnOff::task() {
    slow = false;
    total = HuntHud::instance(runtime()).val;
    Prefs& p = runtime().prefs();
    p.setInt(keys::kSlowMo, 0);
    p.setInt(keys::kAnima, 0);
    p.setInt(keys::kAnima, p.getInt(keys::kAnima) + 1);
    checkSl();
}

void enimationOnOff::checkSl() {
    if (runtime().prefs().getInt(keys::kAnima) == total) {
        runtime().prefs().setInt(keys::kSlowMo, 1);
        slow = true;
    }
    // Once a frame for the rest of the level (a timed call always waits a frame).
    invoke("checkSl", 0.001 * runtime().time().deltaTime);
}

void enimationOnOff::clearKeys() {
    runtime().prefs().setInt(keys::kSlowMo, 0);
    runtime().prefs().setInt(keys::kAnima, 0);
}

void enimationOnOff::onDisable() { clearKeys(); }
void enimationOnOff::onDestroy() { clearKeys(); }

void destroyyyy::onDestroy() {
    // A damaged store may hold the largest int: the count stays there.
    const int counted = runtime().prefs().getInt(keys::kAnima);
    runtime().prefs().setInt(keys::kAnima, counted < std::numeric_limits<int>::max() ? counted + 1 : counted);
}

}  // namespace orrin
