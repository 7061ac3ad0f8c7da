#pragma once
// An animal's voice on its own audio source: a call now and then while it roams, and
// the alarm when it breaks from standing into a run (with `alarmChance`). Timing is in
// game time, so slow motion and pause hold it. The voice draws its moments from a dice
// of its own: the game's shared random sequence stays as it was without it.
#include <cstdint>

#include "platform/audio.h"
#include "platform/component.h"

namespace orrin {

class Enemy;

class AnimalVoice : public Component {
public:
    AudioClipRef call, alarm;
    float shortestGap = 8, longestGap = 25;  // seconds between calls
    float alarmChance = 0.35f;

    void start() override;
    void update() override;

private:
    float nextCall_ = 0;
    int lastState_ = -1;
    std::uint32_t dice_ = 0;
    float roll();  // [0, 1)
    void scheduleCall();
    void say(const AudioClipRef& clip);
};

}  // namespace orrin
