/*
 * Keeps one table of clip names and lengths and answers the scenes' sound requests from it.
 * soundList builds the table on first use, soundClip searches it for a length, and addWorldSound
 * puts the resulting clip on a new source. Many names are joined from parts, so the prefixes and
 * suffixes in build must match those that callers put round rifleSoundClass and animalVoice.
 */
#include "content/art/sound_list.h"

#include <algorithm>

#include "content/scenes/animal_setup.h"
#include "content/models/animal_species.h"

namespace orrin::content {

namespace {

constexpr const char* kRifleClasses[] = {"Light", "Medium", "Magnum", "Heavy"};

std::vector<SoundEntry> build() {
    std::vector<SoundEntry> list = {
        // The menus, then what a hunt plays from its first frame, then the rest.
        {"Click", 0.2f},           {"MenuMusic", 16},       {"BriefingMusic", 12},   {"ForestSoundLoop", 10},
        {"ForestBirdsLoop", 12},   {"SnowSoundLoop", 10},   {"DesertSoundLoop", 10}, {"KillCamShot", 3.5f},
        {"BoltUp", 0.3f},          {"BoltDown", 0.3f},      {"MagazineOut", 0.5f},   {"MagazineIn", 0.5f},
        {"ShellCase", 0.8f},       {"BulletFlyBy", 1},      {"BulletWhoosh", 2},     {"ImpactGround", 0.8f},
        {"ImpactRock", 0.8f},      {"ImpactWood", 0.8f},    {"ImpactWater", 0.8f},   {"ImpactAnimal", 0.6f},
        {"ThermalHum", 2},         {"CoinSound", 0.4f},     {"CheckpointSound", 0.8f}, {"RewardBanner", 0.9f},
        {"SuccessSting", 2.5f},    {"FailureSting", 2.5f},
    };
    // Two entries for each class, such as "RifleShotMagnum" at 1.5 seconds and "RifleEchoMagnum"
    // at 2.5.
    for (const char* c : kRifleClasses) {
        list.push_back({std::string("RifleShot") + c, 1.5f});
        list.push_back({std::string("RifleEcho") + c, 2.5f});
    }
    std::vector<std::string> species = models::modelledSpecies();
    species.push_back("Animal");  // the voice of names without a model of their own
    for (const std::string& s : species) {
        list.push_back({s + "Call", 2});
        list.push_back({s + "Alarm", 0.8f});
        list.push_back({s + "Death", 1.8f});
        // "Animal" keeps its growl and attack whatever isDangerous says of that name, since an
        // attacking species without a model also resolves to this voice.
        if (!isDangerous(s) && s != "Animal") continue;  // only the animals that attack growl and bite
        list.push_back({s + "Growl", 1.5f});
        list.push_back({s + "Attack", 0.6f});
    }
    return list;
}

}  // namespace

const std::vector<SoundEntry>& soundList() {
    // Built once, on the first call; the returned reference stays good for the rest of the run.
    static const std::vector<SoundEntry> kList = build();
    return kList;
}

AudioClipRef soundClip(std::string_view name) {
    const auto& list = soundList();
    // The match is exact and case-sensitive, and the first hit wins.
    const auto it = std::find_if(list.begin(), list.end(), [&](const SoundEntry& e) { return e.name == name; });
    return makeClip(std::string(name), it == list.end() ? 1.0f : it->length);
}

AudioSource& addWorldSound(GameObject& object, std::string_view clip, float near, bool playOnAwake) {
    AudioSource& s = object.addComponent<AudioSource>();
    s.clip = soundClip(clip);
    s.spatialBlend = 1;
    s.minDistance = near;
    s.playOnAwake = playOnAwake;
    return s;
}

std::string animalVoice(const std::string& species) { return models::findShape(species) ? species : "Animal"; }

// Rifle 4 fails the first test and passes the second, giving "Medium"; rifle 6 gives "Magnum".
// Numbers below 0 fall into "Light" and those above 9 into "Heavy", so the index stays inside the
// four names.
std::string rifleSoundClass(int rifle) {
    // Ten rifles, light calibres first: .243 and .270 light, .308 to .300 medium,
    // .338 and .375 magnums, .416 and up heavy.
    const int cls = rifle < 2 ? 0 : rifle < 5 ? 1 : rifle < 7 ? 2 : 3;
    return kRifleClasses[cls];
}

}  // namespace orrin::content
