#pragma once
// Audio state: clips, sources and the listener. A headless run keeps the state and
// the clock of each playing source; the desktop side plays it through the sound device.
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace orrin {

struct AudioClip {
    std::string name;
    float length = 1;  // seconds
    std::vector<float> samples;  // optional mono samples
    int frequency = 44100;
};
using AudioClipRef = std::shared_ptr<AudioClip>;

AudioClipRef makeClip(std::string name, float length);

class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float spatialBlend = 0;  // 0: flat, 1: positioned in the world

    void play();
    void stop();
    void pause();
    void unPause();
    void playOneShot(AudioClipRef clip, float volumeScale = 1);
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    int oneShotsPlayed() const { return oneShots_; }
    void onEnable() override;
    void onDisable() override;
    // Advances in real time, as sound does; a non-looping clip stops at its end.
    void animate() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    int oneShots_ = 0;
};

class AudioListener : public Component {};

// Process-wide listener state.
struct AudioSettings {
    bool listenerPaused = false;
    float listenerVolume = 1;
};

}  // namespace orrin
