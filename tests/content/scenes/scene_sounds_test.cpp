// Every clip a scene can play is a clip of the sound list, at the list's length, and
// the clip bank makes sound for it: no silent placeholder is left in any scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "animals/animal_voice.h"
#include "animals/prison_dog_controller.h"
#include "content/scenes/scene_registry.h"
#include "content/art/sound_list.h"
#include "engine/synth/clip_bank.h"
#include "engine/synth/loudness.h"
#include "missions/orrin_game_controller.h"
#include "platform/bullet_time.h"
#include "platform/memory_prefs.h"
#include "platform/runtime.h"
#include "platform/ui.h"
#include "shooting/damage_character.h"
#include "shooting/gun.h"
#include "shooting/impact_sound.h"
#include "shooting/shot_echo.h"
#include "state/global_scripts.h"
#include "state/run_state_reset.h"
#include "state/scene_names.h"

namespace orrin {
namespace {

using Clips = std::map<std::string, float>;  // name -> length

// A clip that is not set is skipped. When a name comes again, emplace leaves the first length in
// place, so each name is checked once.
void note(Clips& out, const AudioClipRef& clip) {
    if (clip) out.emplace(clip->name, clip->length);
}

// The clips every sound-playing component of `o` holds.
void collect(const GameObject& o, Clips& out) {
    // Each component is optional and getComponent gives null for one that is absent, so any mix of
    // them on one object works. A component that gains a clip field needs a line here, or its clip
    // goes unchecked.
    if (const auto* s = o.getComponent<AudioSource>()) note(out, s->clip);
    if (const auto* g = o.getComponent<Gun>())
        for (const auto* c : {&g->SoundGunFire, &g->SoundBoltEnd, &g->SoundBoltStart, &g->SoundReloadStart, &g->SoundReloadEnd})
            note(out, *c);
    // The comma joins both calls into one statement, so the if guards the two of them.
    if (const auto* d = o.getComponent<PrisonDogcontroller>()) note(out, d->barksound), note(out, d->attacksound);
    if (const auto* d = o.getComponent<DamageCharacter>()) note(out, d->hitsound), note(out, d->deadSound);
    if (const auto* h = o.getComponent<HitReceiver>())
        for (const AudioClipRef& c : h->hitSounds) note(out, c);
    if (const auto* e = o.getComponent<ShotEcho>()) note(out, e->shot), note(out, e->echo);
    if (const auto* i = o.getComponent<ImpactSound>())
        for (const auto* c : {&i->ground, &i->rock, &i->wood, &i->water}) note(out, *c);
    if (const auto* v = o.getComponent<AnimalVoice>()) note(out, v->call), note(out, v->alarm);
}

// Templates are walked as well as live objects, so clips held by something that is spawned only
// later in play are found without playing that far.
void collect(const Runtime& rt, Clips& out) {
    for (const GameObject* o : rt.allObjects()) collect(*o, out);
    for (const GameObject* o : rt.allTemplates()) collect(*o, out);
}

class SceneSoundsTest : public ::testing::Test {
protected:
    testing::RunStateReset runState;
    // Declared before rt and therefore destroyed after it, so the pointer given to setPrefs stays
    // valid for the whole life of the runtime.
    MemoryPrefs prefs;
    Runtime rt;
    SceneSoundsTest() {
        rt.setPrefs(&prefs);
        content::registerScenes(rt);
    }
};

// Works in two passes: it loads scene after scene and gathers the clips by name, then checks each
// name once against the sound list and has the bank make its samples.
TEST_F(SceneSoundsTest, EveryClipTheScenesHoldIsListedAndMadeWithSound) {
    Clips clips;
    for (std::string_view scene : {scenes::kMainMenu, scenes::kGroundSelection, scenes::kModeSelection,
                                   scenes::kRifleSelection, scenes::kLevelSelection}) {
        ASSERT_TRUE(rt.loadSceneNow(scene));
        // Must follow each load directly, because the next load replaces the scene; clips itself
        // keeps growing across all of them.
        collect(rt, clips);
    }
    // Every ground, both modes, early and late levels (the late ones bring the animals
    // that attack); the briefing accepted, so the level's animals are out.
    struct Hunt {
        // Points at the static flag of the ground, so a row can name the flag to raise once the
        // reset has run.
        bool* ground;
        int level;
        bool challenge;
    };
    for (const Hunt h : {Hunt{&Orrin_Game_Controller::Forest, 0, false}, Hunt{&Orrin_Game_Controller::Forest, 59, true},
                         Hunt{&Orrin_Game_Controller::Snow, 14, false}, Hunt{&Orrin_Game_Controller::Desert, 14, true}}) {
        // Has to come before the flags are set, or it would wipe them. Without it the Forest flag
        // of the first rows would still be up when Snow is chosen, since each row raises only its
        // own.
        testing::RunStateReset::reset();
        *h.ground = true;
        Orrin_Game_Controller::challenge = h.challenge;
        Orrin_Game_Controller::easy = !h.challenge;
        GlobalScripts::CurrLevelIndex = h.level;
        ASSERT_TRUE(rt.loadSceneNow(scenes::kGamePlay));
        // The hunt also goes on if the scene shows no briefing to accept.
        if (GameObject* ok = rt.find("OkButton")) ok->getComponent<Button>()->click();
        // A sixth of a second of game time, so that objects made in the first frames after OK are
        // there to be collected.
        for (int k = 0; k < 10; ++k) rt.frame(1.0 / 60);
        collect(rt, clips);
    }
    // Keeps the test from passing on nothing: with an empty map both loops below would run no
    // check at all.
    ASSERT_GT(clips.size(), 20u);

    const auto& list = content::soundList();
    std::vector<ClipBank::Wanted> wanted;
    for (const auto& [name, length] : clips) {
        SCOPED_TRACE(name);
        const auto it = std::find_if(list.begin(), list.end(), [&](const content::SoundEntry& e) { return e.name == name; });
        // Must end the test on failure, because the entry is read on the next line and end() has
        // none.
        ASSERT_NE(it, list.end()) << "not in the sound list";
        EXPECT_FLOAT_EQ(length, it->length);
        wanted.push_back({name, length});
    }
    // Through the bank, as the game gets them.
    ClipBank bank(wanted);
    for (const ClipBank::Wanted& w : wanted) {
        SCOPED_TRACE(w.name);
        // Asks with the same name and length the bank was built with, so both lookups speak of the
        // same clip.
        const std::vector<float>& s = bank.samples(w.name, w.length);
        ASSERT_FALSE(s.empty());
        // Samples that are all zero would pass the check above, as the buffer is not empty;
        // measuring the loudness is what catches a silent clip.
        EXPECT_GT(synth::measureLoudness(s, bank.rate()).integrated, -45);
    }
}

}  // namespace
}  // namespace orrin
