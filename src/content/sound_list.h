#pragma once
// Every sound clip the scenes play, by name and length. The scenes hold named clips
// without samples; the desktop's sound device makes the samples from the name (a run
// without sound never spends time on them). The list is in the order the game first
// needs them: the menus' sounds first.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"

namespace orrin::content {

struct SoundEntry {
    std::string name;
    float length;  // seconds
};

const std::vector<SoundEntry>& soundList();
// A clip of the list: named, of its listed length. A name the list does not hold gets
// one second (the sound tests catch such a name).
AudioClipRef soundClip(std::string_view name);

// The rifles' sound classes (light .. heavy) by rifle number.
std::string rifleSoundClass(int rifle);

}  // namespace orrin::content
