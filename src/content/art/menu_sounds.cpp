/*
 * Looks up the menus' click and music by name through the sound list.
 */
#include "content/art/menu_sounds.h"

#include "content/art/sound_list.h"

namespace orrin::content {

AudioClipRef clickClip() { return soundClip("Click"); }
AudioClipRef menuMusicClip() { return soundClip("MenuMusic"); }

}  // namespace orrin::content
