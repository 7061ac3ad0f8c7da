#pragma once
// OpenAL buffers of audio clips, uploaded once per clip and kept while the clip lives.
#include <cstddef>
#include <memory>
#include <unordered_map>

#include <al.h>

#include "platform/audio.h"

namespace orrin {

class ClipBank;

// A clip without samples is a placeholder of its length: it has no sound of its own.
// With a clip bank its samples are the bank's clip of its name; without, or when the
// bank knows no such sound, it plays as nothing.
bool hasSound(const AudioClip& clip);

class ClipBuffers {
public:
    ClipBuffers() = default;
    ~ClipBuffers();  // needs the owning context current
    ClipBuffers(const ClipBuffers&) = delete;
    ClipBuffers& operator=(const ClipBuffers&) = delete;

    // Where clips without samples get theirs; may be null.
    void useBank(ClipBank* bank) { bank_ = bank; }
    // The clip's buffer, uploaded on first use; 0 for a clip with no sound (or none).
    // A bank's clip still being made reads 0 for now (and is asked for again).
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
    ClipBank* bank_ = nullptr;
};

}  // namespace orrin
