/*
 * Checks each frame for a bolt first, then for a due call, and sets a new call time after either.
 * Both draw on one private generator, seeded in start before its first use.
 */
#include "animals/animal_voice.h"

#include "animals/enemy.h"
#include <cstring>

#include "platform/runtime.h"

namespace orrin {

float AnimalVoice::roll() {
    dice_ = dice_ * 1664525u + 1013904223u;
    // 24 bits fit a float exactly, so the result never rounds up to 1.
    return static_cast<float>(dice_ >> 8) / static_cast<float>(1u << 24);
}

void AnimalVoice::start() {
    // Seeded by where the animal starts, so neighbours do not call in step.
    const Vec3 p = transform().position();
    std::uint32_t bits[3];
    std::memcpy(bits, &p, sizeof bits);
    dice_ = bits[0] * 73856093u ^ bits[1] * 19349663u ^ bits[2] * 83492791u;
    scheduleCall();
    if (const Enemy* e = getComponent<Enemy>()) lastState_ = e->state;
}

// With the default gaps, a roll of 0.5 gives 8 + 17 * 0.5 = 16.5 seconds.
void AnimalVoice::scheduleCall() { nextCall_ = runtime().time().time + shortestGap + (longestGap - shortestGap) * roll(); }

void AnimalVoice::say(const AudioClipRef& clip) {
    if (AudioSource* source = getComponent<AudioSource>(); source && clip) source->playOneShot(clip);
}

void AnimalVoice::update() {
    if (const Enemy* e = getComponent<Enemy>()) {
        const bool bolted = lastState_ == Enemy::kIdle && e->state == Enemy::kRunning;
        lastState_ = e->state;
        // A failed roll falls through, so a due call can still play.
        if (bolted && roll() < alarmChance) {
            say(alarm);
            scheduleCall();
            return;
        }
    }
    if (runtime().time().time >= nextCall_) {
        say(call);
        scheduleCall();
    }
}

}  // namespace orrin
