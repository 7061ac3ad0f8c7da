/*
 * Keeps the play state and clock of sound sources without producing sound. A source is playing,
 * paused or stopped, and the two flags are never both set; play starts the clock at 0, animate
 * moves it on each frame, and stop or a disable puts it back to 0.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/math.h"
#include "platform/runtime.h"

namespace orrin {

AudioClipRef makeClip(std::string name, float length) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = length;
    return c;
}

AudioSource::AudioSource() {
    op("Play", &AudioSource::play);
    op("Stop", &AudioSource::stop);
    op("Pause", &AudioSource::pause);
    op("UnPause", &AudioSource::unPause);
}

bool AudioSource::canPlay() {
    if (isActiveAndEnabled()) return true;
    if (hasObject()) runtime().log().write("Can not play a disabled audio source (" + gameObject().name() + ")");
    return false;
}

void AudioSource::play() {
    if (!clip || !canPlay()) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    ++playCount_;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    playing_ = true;
}

void AudioSource::playOneShot(AudioClipRef shot, float volumeScale) {
    if (!shot || !canPlay()) return;
    ++oneShots_;
    // The list is cleared by the first shot of a new frame, not at the frame's end, so two shots
    // in frame 10 stay readable until a shot in a later frame replaces them.
    const std::int64_t frame = runtime().time().frameCount;
    if (frame != recentShotsFrame_) {
        recentShots_.clear();
        recentShotsFrame_ = frame;
    }
    recentShots_.push_back({shot, volumeScale});
    lastOneShot_ = std::move(shot);
}

float AudioSource::effectivePitch() const {
    if (!pitchFollowsTimeScale || !hasObject()) return pitch;
    // A time scale of 0.0625 gives a factor of 0.5; a scale of 0 still gives 0.4, and scales above
    // 1 leave the pitch as it is. The inner max keeps a negative scale out of pow, which would
    // return NaN.
    return pitch * std::clamp(std::pow(std::max(0.0f, runtime().timeScale()), 0.25f), 0.4f, 1.0f);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::animate() {
    if (!playing_ || !clip || runtime().audioSettings.listenerPaused) return;
    const float length = clip->length;
    time_ += runtime().time().unscaledDeltaTime * effectivePitch();
    // Tested before the loop branch so that the wrap is not given a zero length.
    if (length <= 0) {
        stop();
    } else if (loop) {
        time_ = mathf::repeat(time_, length);  // also wraps a negative pitch back to the end
    } else if (time_ >= length || time_ < 0) {
        stop();
    }
}

}  // namespace orrin
