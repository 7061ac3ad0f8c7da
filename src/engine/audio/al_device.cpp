/*
 * Opens either the default sound device or a loopback device that mixes into memory, together with
 * one OpenAL context. A failed open leaves its reason in error_ instead of throwing. Construction
 * does not make the context current; makeCurrent() does that.
 */
#include "engine/audio/al_device.h"

namespace orrin {

namespace {
// Extension functions are looked up at run time and come back null when missing. The cast is
// unchecked, so Fn must match the named function.
template <class Fn>
Fn alcProc(const char* name) {
    return reinterpret_cast<Fn>(alcGetProcAddress(nullptr, name));
}
}  // namespace

AlDevice::AlDevice(bool loopback, int loopbackRate) {
    if (loopback) {
        // openLoopback() may fail with the device already open, so cleaning up is left to close()
        // here.
        if (!openLoopback(loopbackRate)) close();
        return;
    }
    // With no sound card the default device fails and OpenAL does not fall back to
    // its null output by itself (only ALSOFT_DRIVERS=null selects that), so a failure
    // here means silence.
    device_ = alcOpenDevice(nullptr);
    if (!device_) {
        error_ = "no sound output device";
        return;
    }
    context_ = alcCreateContext(device_, nullptr);
    if (!context_) {
        error_ = "the sound device refused a context";
        close();
    }
}

bool AlDevice::openLoopback(int rate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error_ = "ALC_SOFT_loopback is not available";
        return false;
    }
    auto openDevice = alcProc<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
    auto supported = alcProc<LPALCISRENDERFORMATSUPPORTEDSOFT>("alcIsRenderFormatSupportedSOFT");
    auto render = alcProc<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
    device_ = openDevice ? openDevice(nullptr) : nullptr;
    if (!device_ || !supported || !render || !supported(device_, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error_ = "no loopback device for stereo float at " + std::to_string(rate) + " Hz";
        return false;
    }
    // No head-related filtering and no limiter: the mix is plain panning and gains.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, rate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    context_ = alcCreateContext(device_, attrs);
    if (!context_) {
        error_ = "the loopback device refused a context";
        return false;
    }
    // Set only after every step succeeded, since render() takes it as the sign of a working
    // loopback.
    render_ = render;
    return true;
}

void AlDevice::close() {
    if (context_) {
        // OpenAL needs this order: the context is released as current, then destroyed, and only
        // then can its device be closed.
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    if (device_) alcCloseDevice(device_);
    device_ = nullptr;
    render_ = nullptr;
}

AlDevice::~AlDevice() { close(); }

void AlDevice::makeCurrent() const {
    if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// The format is stereo float, so out needs two floats per frame: 480 frames take 960. Without a
// loopback device the buffer is left untouched.
void AlDevice::render(float* out, int frames) const {
    if (render_ && context_ && frames > 0) render_(device_, out, frames);
}

}  // namespace orrin
