#pragma once
// One OpenAL device with its context: the system's default output, or a loopback
// device that mixes into memory on request (deterministic, for tests and captures).
// A device that cannot be opened leaves the object closed; callers then run silent.
#include <string>

#include <alc.h>
#include <alext.h>

namespace orrin {

class AlDevice {
public:
    // On failure open() reads false and error() says why.
    AlDevice(bool loopback, int loopbackRate);
    ~AlDevice();
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    bool open() const { return context_ != nullptr; }
    bool loopback() const { return render_ != nullptr; }
    const std::string& error() const { return error_; }
    // The current context is process-wide; every entry point makes ours current first.
    void makeCurrent() const;
    // Loopback only: mixes `frames` interleaved stereo float frames into `out`.
    void render(float* out, int frames) const;

private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    LPALCRENDERSAMPLESSOFT render_ = nullptr;
    std::string error_;

    bool openLoopback(int rate);
    void close();
};

}  // namespace orrin
