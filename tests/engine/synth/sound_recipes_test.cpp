#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/art/sound_list.h"
#include "engine/synth/clip_bank.h"
#include "engine/synth/loudness.h"
#include "engine/synth/recipes.h"
#include "engine/synth/synth_kit.h"

namespace orrin {
namespace {

using synth::SoundClass;

// Every clip the game plays is rendered offline and measured: its integrated loudness
// within 2 LU of its class's target, its true peak under -1 dBFS, and its length the
// list's. The table it prints is the one the README carries.
TEST(SoundRecipes, EveryListedClipIsMadeAtItsClassLoudnessUnderThePeakCeiling) {
    std::printf("| clip | class | length s | loudness LUFS | true peak dBTP |\n|---|---|---|---|---|\n");
    for (const content::SoundEntry& e : content::soundList()) {
        SCOPED_TRACE(e.name);
        const auto recipe = synth::findRecipe(e.name);
        ASSERT_TRUE(recipe.has_value()) << "no recipe";
        const std::vector<float> s = synth::makeSound(e.name, e.length);
        ASSERT_EQ(s.size(), synth::frameCount(e.length));
        const synth::Loudness l = synth::measureLoudness(s, synth::kRate);
        const double target = synth::loudnessTarget(recipe->kind);
        EXPECT_NEAR(l.integrated, target, 2.0);
        EXPECT_LT(l.truePeak, -1.0);
        std::printf("| %s | %s | %.1f | %.1f | %.1f |\n", e.name.c_str(), synth::className(recipe->kind),
                    static_cast<double>(e.length), l.integrated, l.truePeak);
    }
}

TEST(SoundRecipes, LoudnessMeasureAgreesWithTheStandardsReferenceTone) {
    // A 1 kHz sine of -20 dBFS peak reads -23.01 LUFS (a full-scale one reads -3.01).
    std::vector<float> tone(synth::frameCount(3));
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.1f * std::sin(2 * 3.14159265f * 1000 * static_cast<float>(i) / synth::kRate);
    const synth::Loudness l = synth::measureLoudness(tone, synth::kRate);
    EXPECT_NEAR(l.integrated, -23.01, 0.1);
    EXPECT_NEAR(l.truePeak, -20, 0.1);
    EXPECT_LT(synth::measureLoudness(std::vector<float>(1000, 0.0f), synth::kRate).integrated, -1e8);
}

TEST(SoundRecipes, MatchingBringsQuietAndHotClipsToTheTargetUnderTheCeiling) {
    struct Case {
        const char* what;
        float level;      // of the noise body
        float spike;      // a single sample far above it
    };
    for (const Case c : {Case{"quiet noise", 0.001f, 0}, Case{"hot noise", 0.9f, 0}, Case{"a transient", 0.01f, 0.99f}}) {
        SCOPED_TRACE(c.what);
        std::vector<float> s = synth::whiteNoise(2, 7);
        synth::gain(s, c.level);
        if (c.spike > 0) s[1000] = c.spike;
        synth::matchLoudness(s, synth::kRate, -20, -1.5);
        const synth::Loudness l = synth::measureLoudness(s, synth::kRate);
        EXPECT_NEAR(l.integrated, -20, 1.0);
        EXPECT_LT(l.truePeak, -1.5 + 0.05);
    }
}

TEST(SoundRecipes, UnknownNamesHaveNoRecipeAndSpeciesFamiliesDo) {
    EXPECT_FALSE(synth::findRecipe("NoSuchSound").has_value());
    EXPECT_FALSE(synth::findRecipe("Call").has_value());  // a family's word alone is no species
    EXPECT_TRUE(synth::makeSound("NoSuchSound", 1).empty());
    // A species the game may name later still gets a voice.
    EXPECT_TRUE(synth::findRecipe("MooseCall").has_value());
    EXPECT_FALSE(synth::makeSound("MooseAlarm", 0.8f).empty());
}

TEST(ClipBank, MakesTheGivenClipsOnceAndQueuesOthersOnDemand) {
    ClipBank bank({{"Click", 0.2f}, {"CoinSound", 0.4f}, {"Click", 0.2f}});
    EXPECT_EQ(bank.size(), 2u);
    const std::vector<float>& coin = bank.samples("CoinSound", 0.4f);
    EXPECT_EQ(coin.size(), synth::frameCount(0.4f));
    EXPECT_EQ(&bank.samples("CoinSound", 9), &coin);  // made once: the same samples, its first length
    EXPECT_EQ(bank.samples("BoltUp", 0.3f).size(), synth::frameCount(0.3f));
    EXPECT_TRUE(bank.samples("NoSuchSound", 1).empty());
    bank.waitAll();
    ASSERT_TRUE(bank.samplesIfMade("BoltUp", 0.3f));
    EXPECT_EQ(bank.samplesIfMade("BoltUp", 0.3f), &bank.samples("BoltUp", 0.3f));
    // Asking without waiting queues a new clip; it is there once the bank is ready.
    if (!bank.samplesIfMade("BoltDown", 0.3f)) bank.waitAll();
    EXPECT_TRUE(bank.samplesIfMade("BoltDown", 0.3f));
    EXPECT_EQ(bank.size(), 5u);
    EXPECT_GT(bank.secondsSpent(), 0);
    EXPECT_GT(bank.secondsElapsed(), 0);
}

TEST(ClipBank, GoingAwayWhileMakingStopsWithoutWaitingForTheRest) {
    std::vector<ClipBank::Wanted> many;
    for (const content::SoundEntry& e : content::soundList()) many.push_back({e.name, e.length});
    const auto start = std::chrono::steady_clock::now();
    { ClipBank bank(many); }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);
}

}  // namespace
}  // namespace orrin
