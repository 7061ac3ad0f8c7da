/*
 * Resolves a sound name to a recipe and runs it. find() tries the table of fixed names, then the
 * rifle names built from a prefix and a class, then names ending in a voice word, and returns the
 * description together with a callable. findRecipe() passes on only the description, while
 * makeSound() calls the maker, fixes the length and levels the result to the target of its sound
 * class. Nothing is cached here, so asking for a sound twice makes it twice.
 */
#include "engine/synth/recipes.h"

#include <array>
#include <functional>

#include "engine/synth/loudness.h"
#include "engine/synth/recipe_parts.h"

namespace orrin::synth {

namespace {

using Maker = std::function<Samples(float)>;

// The maker is a std::function because the rifle and animal recipes capture a class number or a
// species, which a plain function pointer cannot hold.
struct Found {
    RecipeInfo info;
    Maker make;
};

// One row of the fixed table. `make` is a plain pointer, so a lambda in a row must capture
// nothing; the impact rows name their surface inside the body instead.
struct Fixed {
    const char* name;
    SoundClass kind;
    const char* how;
    Samples (*make)(float);
};

// clang-format off
const Fixed kFixed[] = {
    {"KillCamShot", SoundClass::Effects, "the shot slowed: long crack, deep blast and thump, a wide reverb", killCamShot},
    {"BoltUp", SoundClass::Effects, "metal click and a band-passed noise slide rising", boltUp},
    {"BoltDown", SoundClass::Effects, "the slide falling into a hard double click", boltDown},
    {"MagazineOut", SoundClass::Effects, "catch click, a low slide and a release click", magazineOut},
    {"MagazineIn", SoundClass::Effects, "slide and a seating clack of two resonances", magazineIn},
    {"ShellCase", SoundClass::Effects, "brass bounces: three high resonances struck and decaying, after its fall", shellCase},
    {"BulletFlyBy", SoundClass::Effects, "supersonic snap and a hiss sweeping down", bulletFlyBy},
    {"BulletWhoosh", SoundClass::Effects, "low-passed noise with a slow swell, looping", bulletWhoosh},
    {"ImpactGround", SoundClass::Effects, "low thud and a crunch of earth (shaker model: crunch)", [](float l) { return impact(l, Surface::Ground); }},
    {"ImpactRock", SoundClass::Effects, "bright crack, falling ricochet whine, rock grit (shaker: little rocks)", [](float l) { return impact(l, Surface::Rock); }},
    {"ImpactWood", SoundClass::Effects, "knock of two wood resonances and splinters (shaker: sticks)", [](float l) { return impact(l, Surface::Wood); }},
    {"ImpactWater", SoundClass::Effects, "band-passed splash, a rising plunk and drops (shaker: water drops)", [](float l) { return impact(l, Surface::Water); }},
    {"ImpactAnimal", SoundClass::Effects, "dull thwack: low-passed noise and a low thump", [](float l) { return impact(l, Surface::Animal); }},
    {"ForestSoundLoop", SoundClass::Ambience, "rain: filtered noise hiss, drops (shaker: water drops) and leaf drips, seamless loop", forestRain},
    {"ForestBirdsLoop", SoundClass::Ambience, "bird chirps (gliding sines) and cricket trills over a quiet bed, seamless loop", forestBirds},
    {"SnowSoundLoop", SoundClass::Ambience, "wind: noise through wandering band-passes, gusts and a whistle, seamless loop", snowWind},
    {"DesertSoundLoop", SoundClass::Ambience, "storm: low roar, gusting hiss and blown sand (shaker: sand paper), seamless loop", desertStorm},
    {"ThermalHum", SoundClass::Ambience, "60 Hz saw hum low-passed and a faint high whine, seamless loop", thermalHum},
    {"Click", SoundClass::Interface, "short wooden click: noise through two resonances", click},
    {"CoinSound", SoundClass::Interface, "two bright bell tones a fourth apart", coin},
    {"CheckpointSound", SoundClass::Interface, "three-note bell arpeggio with inharmonic partials", checkpoint},
    {"RewardBanner", SoundClass::Interface, "rising plucked arpeggio and a sparkle of high noise", rewardBanner},
    {"SuccessSting", SoundClass::Interface, "plucked major arpeggio over a swelling chord, reverb", successSting},
    {"FailureSting", SoundClass::Interface, "falling plucked minor line over a sinking low chord, reverb", failureSting},
    {"MenuMusic", SoundClass::Music, "Am-F-C-G-Am-E: saw pads low-passed, plucked arpeggios, reverb wrapped into the loop", menuMusic},
    {"BriefingMusic", SoundClass::Music, "D minor drone, a low pulse on each beat and a sparse plucked motif, looping", briefingMusic},
};
// clang-format on

constexpr std::array<const char*, 4> kRifleClasses = {"Light", "Medium", "Magnum", "Heavy"};

struct VoiceWord {
    const char* suffix;
    Utterance what;
    const char* how;
};
const VoiceWord kVoiceWords[] = {
    {"Call", Utterance::Call, "voice model: saw with a pitch contour and breath noise through two formants"},
    {"Alarm", Utterance::Alarm, "voice model, short and high: a snort or bark"},
    {"Death", Utterance::Death, "voice model falling in pitch and strength, breath rising"},
    {"Growl", Utterance::Growl, "voice model, low with a rattle and grit, looping"},
    {"Attack", Utterance::Attack, "voice model: a saturated roar burst"},
};

bool endsWith(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(s.size() - p.size()) == p; }

std::optional<Found> find(std::string_view name) {
    for (const Fixed& f : kFixed)
        if (name == f.name) return Found{{f.kind, f.how}, f.make};
    // The position in kRifleClasses is the class number given to the recipe, so the order of that
    // array matters: "RifleShotMagnum" calls rifleShot() with 2.
    for (int k = 0; k < static_cast<int>(kRifleClasses.size()); ++k) {
        const std::string cls = kRifleClasses[static_cast<std::size_t>(k)];
        if (name == "RifleShot" + cls)
            return Found{{SoundClass::Effects, "crack (high-passed noise), blast (low-passed noise) and thump (falling sine), sized by class"},
                         [k](float l) { return rifleShot(l, k); }};
        if (name == "RifleEcho" + cls)
            return Found{{SoundClass::Effects, "the blast darkened, smeared over several reflections and a wide reverb"},
                         [k](float l) { return rifleEcho(l, k); }};
    }
    for (const VoiceWord& w : kVoiceWords) {
        // A bare "Call" is skipped, since it would leave an empty species.
        if (!endsWith(name, w.suffix) || name.size() == std::string_view(w.suffix).size()) continue;
        std::string species(name.substr(0, name.size() - std::string_view(w.suffix).size()));
        const Utterance what = w.what;
        // The species is captured as a string of its own, because `name` is only a view and the
        // maker may be called after the text behind it is gone.
        return Found{{SoundClass::Effects, w.how}, [species, what](float l) { return animalVoice(l, species, what); }};
    }
    return std::nullopt;
}

}  // namespace

const char* className(SoundClass c) {
    switch (c) {
        case SoundClass::Effects: return "effects";
        case SoundClass::Ambience: return "ambience";
        case SoundClass::Music: return "music";
        case SoundClass::Interface: return "interface";
    }
    return "effects";
}

// Targets in LUFS, used by makeSound() as the level to reach. An interface sound measured at -28
// is raised by 6 dB to get to -22, before any limiting. A value outside the enum gets the effects
// target.
double loudnessTarget(SoundClass c) {
    switch (c) {
        case SoundClass::Effects: return -20;
        case SoundClass::Ambience: return -30;
        case SoundClass::Music: return -26;
        case SoundClass::Interface: return -22;
    }
    return -20;
}

std::optional<RecipeInfo> findRecipe(std::string_view name) {
    auto f = find(name);
    if (!f) return std::nullopt;
    return f->info;
}

std::vector<float> makeSound(std::string_view name, float length) {
    auto f = find(name);
    // An unknown name and a length of zero or less both give an empty result, not an error; a
    // caller that needs to tell them apart can ask findRecipe().
    if (!f || length <= 0) return {};
    prepareToolkit();
    Samples s = f->make(length);
    // Cuts a recipe that ran long or pads a short one with silence, so the clip has exactly the
    // frames its length calls for. This comes before the levelling because cutting or padding
    // would change the loudness just measured.
    s.resize(frameCount(length), 0.0f);
    // Levelling applies gains and a curve that treats each sample by itself, without memory of its
    // neighbours, so it adds no fade or tail at the ends of a looping clip.
    matchLoudness(s, kRate, loudnessTarget(f->info.kind), kPeakCeiling);
    return s;
}

}  // namespace orrin::synth
