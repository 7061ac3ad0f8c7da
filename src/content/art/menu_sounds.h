#pragma once
// The menus' sounds (see sound_list.h): a short wooden click for the buttons and a
// calm loop of music under the menus.
#include "platform/audio.h"

namespace orrin::content {

AudioClipRef clickClip();
AudioClipRef menuMusicClip();

}  // namespace orrin::content
