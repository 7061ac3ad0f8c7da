/*
 * Carries one clip at a time from buffer to device. load() attaches the buffer and rewinds, set()
 * writes gain, pitch and placement, and steer() reads the device's state before it plays, pauses
 * or stops. The source is reused by later loads; without one, set() and steer() do nothing.
 */
#include "engine/audio/al_voice.h"

#include <algorithm>
#include <utility>

#include "engine/audio/al_space.h"

namespace orrin {

AlVoice::~AlVoice() { release(); }

AlVoice::AlVoice(AlVoice&& other) noexcept
    : id_(std::exchange(other.id_, 0)), clip_(std::move(other.clip_)) {}

AlVoice& AlVoice::operator=(AlVoice&& other) noexcept {
    if (this != &other) {
        release();
        id_ = std::exchange(other.id_, 0);
        clip_ = std::move(other.clip_);
    }
    return *this;
}

void AlVoice::release() {
    if (id_) alDeleteSources(1, &id_);
    id_ = 0;
    clip_.reset();
}

bool AlVoice::load(AudioClipRef clip, ALuint buffer) {
    // Kept even when the load fails, so a caller can compare clip() and try again.
    clip_ = std::move(clip);
    if (id_) {
        // OpenAL refuses a buffer change on a playing or paused source, so the stop comes first.
        alSourceStop(id_);
        alSourcei(id_, AL_BUFFER, 0);
    }
    if (!buffer) return false;
    if (!id_) {
        // Clears an older error that the check below would take for its own.
        alGetError();
        alGenSources(1, &id_);
        if (alGetError() != AL_NO_ERROR) {  // out of sources: this one stays silent
            id_ = 0;
            return false;
        }
    }
    alSourcei(id_, AL_BUFFER, static_cast<ALint>(buffer));
    // Back to AL_INITIAL: steer() would not play a source left in AL_STOPPED.
    alSourceRewind(id_);
    return true;
}

void AlVoice::set(const VoiceParams& p) {
    if (!id_) return;
    alSourcef(id_, AL_GAIN, std::max(0.0f, p.gain));
    // The device cannot play backwards; a negative pitch holds the sound still.
    alSourcef(id_, AL_PITCH, std::max(0.0f, p.pitch));
    alSourcei(id_, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    alSourcei(id_, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
    const auto at = p.spatial ? toAlSpace(p.position) : std::array<float, 3>{0, 0, 0};
    alSourcefv(id_, AL_POSITION, at.data());
    // Inverse distance, clamped (the context's default model).
    const float reference = std::max(0.01f, p.minDistance);
    alSourcef(id_, AL_REFERENCE_DISTANCE, reference);
    // Never below the reference: distances 5 and 2 give 5 and 5, a constant gain.
    alSourcef(id_, AL_MAX_DISTANCE, std::max(reference, p.maxDistance));
}

ALint AlVoice::state() const {
    ALint s = AL_INITIAL;
    if (id_) alGetSourcei(id_, AL_SOURCE_STATE, &s);
    return s;
}

void AlVoice::steer(VoiceWant want) {
    if (!id_) return;
    const ALint s = state();
    switch (want) {
    case VoiceWant::Play:
        if (s == AL_INITIAL || s == AL_PAUSED) alSourcePlay(id_);
        break;
    case VoiceWant::Pause:
        if (s == AL_PLAYING) alSourcePause(id_);
        break;
    case VoiceWant::Stop:
        if (s == AL_PLAYING || s == AL_PAUSED) alSourceStop(id_);
        break;
    }
}

// No source counts as finished, so nothing waits on a silent voice.
bool AlVoice::finished() const { return !id_ || state() == AL_STOPPED; }

}  // namespace orrin
