#pragma once
// The game's sound on a device: the OpenAL player and the bank that makes every clip of
// the content's sound list. The bank starts at once, on its own thread, menus' clips
// first; the menus' first frame waits only for theirs, and a hunt's first frame waits
// for the rest. A device that cannot be opened makes no clips at all.
#include <memory>

#include "engine/audio/openal_audio.h"

namespace orrin {
class ClipBank;
class Runtime;
}  // namespace orrin

namespace orrin::app {

class GameSounds {
public:
    GameSounds(OpenAlAudio::Device device, Log* log, int loopbackRate = 44100);
    ~GameSounds();
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    // Before each frame: a hunt does not start before its sounds are made.
    void beforeFrame(Runtime& rt);
    // After each frame: plays the frame's sound.
    void afterFrame(Runtime& rt);
    OpenAlAudio& audio() { return *audio_; }
    ClipBank* bank() { return bank_.get(); }

private:
    std::unique_ptr<ClipBank> bank_;    // outlives the player, which reads from it
    std::unique_ptr<OpenAlAudio> audio_;
    bool reported_ = false;
};

}  // namespace orrin::app
