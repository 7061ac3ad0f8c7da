#pragma once
// Plays the runtime's audio state through OpenAL: after every frame, sync() makes the
// device's sources match the AudioSources (start, restart, pause, stop, volumes,
// pitch, loop, position) and starts the one-shots of the latest frame. The listener is
// the first enabled AudioListener of an active object (else the origin). A scene whose
// listeners are all switched off hears nothing; one whose listener is only on an
// inactive object (a player not yet placed) still hears its flat sounds. A clip the
// bank is still making starts once it is made if it loops or plays on; a one-shot of
// it is dropped (only the first moments of a run can meet one: a hunt waits for all).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/al_device.h"
#include "engine/audio/al_voice.h"
#include "engine/audio/clip_buffers.h"

namespace orrin {

class ClipBank;
class Entity;
class Log;
class Runtime;

class OpenAlAudio {
public:
    // Loopback renders into memory (ALC_SOFT_loopback), for tests.
    enum class Device { Default, Loopback };

    // Opens the device. With no sound device it logs one line through `log` (if
    // given) and runs silent: every call stays valid and does nothing.
    explicit OpenAlAudio(Device device = Device::Default, Log* log = nullptr, int loopbackRate = 44100);
    ~OpenAlAudio();
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    bool silent() const;
    // Clips without samples play the bank's sound of their name (see ClipBuffers).
    void useBank(ClipBank* bank) { buffers_.useBank(bank); }
    // Call after each frame.
    void sync(const Runtime& rt);
    // Loopback only: renders `frames` interleaved stereo float frames (left, right).
    // Silence from a silent loopback device; empty for the default device.
    std::vector<float> render(int frames);

    // OpenAL sources and buffers held right now.
    std::size_t sourceCount() const;
    std::size_t bufferCount() const { return buffers_.size(); }

private:
    struct Shot {
        AlVoice voice;
        float volumeScale = 1;
    };
    // The device's side of one AudioSource.
    struct Tracked {
        std::weak_ptr<Entity> owner;  // expired once the component is released
        AlVoice main;
        std::vector<Shot> shots;
        unsigned playCount = 0;
        std::int64_t shotsFrame = -1;
        bool wasPlaying = false;
        float lastTime = 0;
        bool draining = false;  // ran out by the runtime's clock; the device plays the tail
        bool seen = false;
    };

    Device kind_;
    AlDevice device_;  // before the voices and buffers: destroyed after them
    ClipBuffers buffers_;
    std::unordered_map<const AudioSource*, Tracked> sources_;

    void placeListener(const Runtime& rt);
    Tracked& track(AudioSource& s, std::int64_t frame);
    void update(const AudioSource& s, Tracked& t, const Runtime& rt);
    void playMain(const AudioSource& s, Tracked& t, const Runtime& rt, const VoiceParams& p);
    void playShots(const AudioSource& s, Tracked& t, const Runtime& rt, const VoiceParams& p);
};

}  // namespace orrin
