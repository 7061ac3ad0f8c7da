#include "engine/audio/clip_buffers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <alext.h>

#include "engine/expired_entries.h"
#include "engine/synth/clip_bank.h"

namespace orrin {

bool hasSound(const AudioClip& clip) { return !clip.samples.empty() && clip.frequency > 0; }

namespace {
void upload(ALuint buffer, const std::vector<float>& s, int rate, bool float32) {
    if (float32) {
        alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, s.data(), static_cast<ALsizei>(s.size() * sizeof(float)), rate);
        return;
    }
    std::vector<std::int16_t> pcm(s.size());
    std::transform(s.begin(), s.end(), pcm.begin(),
                   [](float v) { return static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); });
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), rate);
}
}  // namespace

ClipBuffers::~ClipBuffers() {
    for (auto& [key, e] : buffers_) alDeleteBuffers(1, &e.buffer);  // deleting name 0 is a no-op
}

ALuint ClipBuffers::get(const AudioClipRef& clip) {
    if (!clip || (!hasSound(*clip) && !bank_)) return 0;
    auto it = buffers_.find(clip.get());
    // The same address may now hold a new clip: the old entry's clip is gone then.
    if (it != buffers_.end() && it->second.owner.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
        it = buffers_.end();
    }
    if (it != buffers_.end()) return it->second.buffer;

    const bool own = hasSound(*clip);
    const std::vector<float>* made = own ? &clip->samples : bank_->samplesIfMade(clip->name, clip->length);
    if (!made) return 0;  // not made yet: not remembered, so the next call asks again
    const std::vector<float>& samples = *made;
    const int rate = own ? clip->frequency : bank_->rate();
    if (samples.empty()) {  // a placeholder no recipe knows: kept as silence, not asked again
        buffers_.emplace(clip.get(), Entry{clip, 0});
        return 0;
    }

    if (float32_ < 0) float32_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    // A failed upload is kept as 0 too, so it is not tried again every frame.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) {
        upload(buffer, samples, rate, float32_ == 1);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    } else {
        buffer = 0;
    }
    buffers_.emplace(clip.get(), Entry{clip, buffer});
    return buffer;
}

void ClipBuffers::purge() {
    sweepExpired(buffers_, [](Entry& e) { alDeleteBuffers(1, &e.buffer); });
}

}  // namespace orrin
