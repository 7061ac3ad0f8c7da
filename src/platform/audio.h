#pragma once
// Audio state: clips, sources and the listener. A headless run keeps the state and
// the clock of each playing source; the desktop side plays it through the sound device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// The clock of a source runs in real time (sound is not slowed by the time scale),
// scaled by its pitch, and stands still while the listener is paused: a paused
// listener freezes every source. A source disabled or on an inactive object does not
// play (a line is logged) and stops when it is disabled.
class AudioSource : public Component {
public:
    // Which volume of the player's settings applies on top of `volume`.
    enum class Group { Effects, Music };
    Group group = Group::Effects;
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float spatialBlend = 0;  // 0: flat, 1: positioned in the world
    // Positioned sound: full volume out to minDistance, then falling with the inverse
    // of the distance (twice as far, half as loud) down to maxDistance, no quieter past it.
    float minDistance = 1;
    float maxDistance = 500;
    // The sound is slowed with the game: its pitch follows the time scale (a fourth root,
    // not below 0.4), so slow motion plays it low.
    bool pitchFollowsTimeScale = false;

    // Registers "Play", "Stop", "Pause" and "UnPause" for scene wiring.
    AudioSource();

    // Restarts the clip from 0; does nothing without a clip.
    void play();
    // Stops and rewinds.
    void stop();
    // Holds the clock; isPlaying() reads false until unPause().
    void pause();
    void unPause();
    // Fire and forget: counted, no clock of its own. The shots of the latest frame
    // that made any are kept for the sound device to start.
    void playOneShot(AudioClipRef clip, float volumeScale = 1);
    struct OneShot {
        AudioClipRef clip;
        float volumeScale = 1;
    };
    const std::vector<OneShot>& recentOneShots() const { return recentShots_; }
    std::int64_t recentOneShotsFrame() const { return recentShotsFrame_; }
    // Rises with every play() that (re)starts the clip, so a device can tell a restart.
    unsigned playCount() const { return playCount_; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    float time() const { return time_; }
    int oneShotsPlayed() const { return oneShots_; }
    const AudioClipRef& lastOneShot() const { return lastOneShot_; }
    // `pitch`, with the time scale's share when the pitch follows it.
    float effectivePitch() const;
    void onEnable() override;
    void onDisable() override;
    // Advances in real time, as sound does; a non-looping clip stops at its end.
    void animate() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    int oneShots_ = 0;
    unsigned playCount_ = 0;
    AudioClipRef lastOneShot_;
    std::vector<OneShot> recentShots_;
    std::int64_t recentShotsFrame_ = -1;
    bool canPlay();
};

class AudioListener : public Component {};

// Process-wide listener state.
struct AudioSettings {
    bool listenerPaused = false;
    float listenerVolume = 1;
    // The player's settings, applied by the sound device on top of the game's volumes.
    float masterVolume = 1;
    float musicVolume = 1;
    float effectsVolume = 1;
};

}  // namespace orrin
