/*
 * While the game has started and time is not over, a frame writes the remaining seconds to the
 * label and then takes its step off; at zero it raises the shared time-over flag and fails the
 * level.
 */
#include "missions/timer.h"

#include <cmath>
#include <cstdio>

#include "platform/runtime.h"
#include "state/global_scripts.h"
#include "state/hunt_hud.h"

namespace orrin {

namespace {
constexpr float kRedBelow = 10;

void split(float remaining, std::string& minutes, std::string& seconds) {
    const long whole = remaining > 0 ? std::lround(remaining) : 0;
    minutes = std::to_string(whole / 60);
    char twoDigits[8];
    // Padded to two digits: 65.4 s rounds to 65, which splits into 1 and 05.
    std::snprintf(twoDigits, sizeof twoDigits, "%02ld", whole % 60);
    seconds = twoDigits;
}
}  // namespace

std::string Timer::format(float remaining) {
    std::string m, s;
    split(remaining, m, s);
    return m + ":" + s;
}

void Timer::awake() {
    time = kStartTime;
    timemanager = Ref<Timer>(this);
    runtime().setTimeScale(kFrozenTimeScale);
}

void Timer::update() {
    if (GlobalScripts::timeOver || !GlobalScripts::GameStarted) return;
    // The time shown is the one before this frame's step is taken off.
    split(time, minutes, seconds);
    if (timerText) timerText->text = minutes + ":" + seconds;
    time -= runtime().deltaTime();
    if (time < kRedBelow && timerText) timerText->color = Color::red();
    if (time <= 0 && !GlobalScripts::timeOver) {
        // While this flag stays set, update returns at its top, so later frames do not fail the
        // level again.
        GlobalScripts::timeOver = true;
        if (Timeup) Timeup->setActive(true);
        HuntHud::instance(runtime()).Level_Failed();
    }
}

}  // namespace orrin
