#pragma once
// One OpenAL source playing one clip. The source is made on first use and deleted
// with the voice (the owning context must be current then).
#include <al.h>

#include "platform/audio.h"
#include "platform/math.h"

namespace orrin {

struct VoiceParams {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = false;  // else flat: at the listener, unattenuated
    Vec3 position;         // world space, used when spatial
    float minDistance = 1;   // full volume up to here, then inverse distance
    float maxDistance = 500; // no quieter past here
};

enum class VoiceWant { Play, Pause, Stop };

class AlVoice {
public:
    AlVoice() = default;
    ~AlVoice();
    AlVoice(AlVoice&& other) noexcept;
    AlVoice& operator=(AlVoice&& other) noexcept;
    AlVoice(const AlVoice&) = delete;
    AlVoice& operator=(const AlVoice&) = delete;

    // Puts `clip` (with its uploaded `buffer`) at its start, not yet playing. Holds
    // the clip, so its buffer outlives the voice's use of it. False when there is
    // nothing to play: no buffer, or no source to be had.
    bool load(AudioClipRef clip, ALuint buffer);
    const AudioClipRef& clip() const { return clip_; }
    bool hasSource() const { return id_ != 0; }

    void set(const VoiceParams& p);
    // Play starts a loaded clip or resumes a paused one, but never replays one that
    // has run out: the runtime's clock and the device's may part by a frame.
    void steer(VoiceWant want);
    // Loaded and run to its end (or stopped).
    bool finished() const;

private:
    ALuint id_ = 0;
    AudioClipRef clip_;
    ALint state() const;
    void release();
};

}  // namespace orrin
