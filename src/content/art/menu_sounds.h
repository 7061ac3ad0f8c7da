#pragma once
// The menus' sounds, made in code: a short wooden click for the buttons and a calm
// looping pad under the menus.
#include "platform/audio.h"

namespace orrin::content {

AudioClipRef clickClip();
AudioClipRef menuMusicClip();

}  // namespace orrin::content
