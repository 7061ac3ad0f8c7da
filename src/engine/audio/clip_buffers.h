#pragma once
// OpenAL buffers of audio clips, uploaded once per clip and kept while the clip lives.
#include <cstddef>
#include <memory>
#include <unordered_map>

#include <al.h>

#include "platform/audio.h"

namespace orrin {

// A clip without samples is a placeholder of its length: it has no sound to upload
// and plays as nothing.
bool hasSound(const AudioClip& clip);

class ClipBuffers {
public:
    ClipBuffers() = default;
    ~ClipBuffers();  // needs the owning context current
    ClipBuffers(const ClipBuffers&) = delete;
    ClipBuffers& operator=(const ClipBuffers&) = delete;

    // The clip's buffer, uploaded on first use; 0 for a clip with no sound (or none).
    ALuint get(const AudioClipRef& clip);
    // Deletes the buffers of released clips. Sources hold the clips they play, so
    // no buffer still attached to a source is among them.
    void purge();
    std::size_t size() const { return buffers_.size(); }

private:
    struct Entry {
        std::weak_ptr<AudioClip> owner;
        ALuint buffer = 0;
    };
    std::unordered_map<const AudioClip*, Entry> buffers_;
    int float32_ = -1;  // float buffers supported; asked once a context is current
};

}  // namespace orrin
