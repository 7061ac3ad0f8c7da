#pragma once
// Every sound clip the scenes play, by name and length. The scenes hold named clips
// without samples; the desktop's sound device makes the samples from the name (a run
// without sound never spends time on them). The list is in the order the game first
// needs them: the menus' sounds first.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"

namespace orrin::content {

struct SoundEntry {
    std::string name;
    float length;  // seconds
};

const std::vector<SoundEntry>& soundList();
// A clip of the list: named, of its listed length. A name the list does not hold gets
// one second (the sound tests catch such a name).
AudioClipRef soundClip(std::string_view name);

// An audio source on `object` playing `clip` placed in the world: full volume out to
// `near` metres, fainter beyond.
AudioSource& addWorldSound(GameObject& object, std::string_view clip, float near, bool playOnAwake);

// The voice an animal's sounds are named by ("<voice>Call" ...): its species, or
// "Animal" for a species without a model of its own.
std::string animalVoice(const std::string& species);

// The rifles' sound classes (light .. heavy) by rifle number.
std::string rifleSoundClass(int rifle);

}  // namespace orrin::content
