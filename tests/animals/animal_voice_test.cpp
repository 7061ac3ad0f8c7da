/*
 * Counts the one-shot sounds an animal's voice plays over game time: none before the shortest gap,
 * then a number bounded by the two gap limits, then hardly any while time is slowed. The three
 * stages share one running clock and one counter, so their order matters.
 */
#include "animals/animal_voice.h"

#include <gtest/gtest.h>

#include "missions/gameplay_fixture.h"
#include "platform/audio.h"

namespace orrin {
namespace {

class AnimalVoiceTest : public testing::GameplayFixture {};

// Calls come at gaps within the voice's range, in game time: slow motion holds them.
TEST_F(AnimalVoiceTest, CallsNowAndThenInGameTime) {
    AnimalVoice* voice = nullptr;
    AudioSource* source = nullptr;
    load([&](Runtime& r) {
        GameObject& deer = r.createObject("Deer");
        source = &deer.addComponent<AudioSource>();
        voice = &deer.addComponent<AnimalVoice>();
        voice->call = makeClip("DeerCall", 2);
        voice->alarm = makeClip("DeerAlarm", 0.8f);
    });
    stepUntil(voice->shortestGap - 0.5);
    EXPECT_EQ(source->oneShotsPlayed(), 0) << "not before the shortest gap";
    stepUntil(120);
    const int calls = source->oneShotsPlayed();
    // With the longest gap throughout, 120 s hold the fewest calls, with the shortest the most;
    // one extra is allowed at the upper end.
    EXPECT_GE(calls, static_cast<int>(120 / voice->longestGap));
    EXPECT_LE(calls, static_cast<int>(120 / voice->shortestGap) + 1);
    EXPECT_EQ(source->lastOneShot(), voice->call);
    rt.setTimeScale(0.01f);
    const double real = rt.time().realtime;
    while (rt.time().realtime < real + 30) step();  // 30 real seconds: 0.3 of game time
    EXPECT_LE(source->oneShotsPlayed(), calls + 1);
}

}  // namespace
}  // namespace orrin
