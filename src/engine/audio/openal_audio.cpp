#include "engine/audio/openal_audio.h"

#include <algorithm>

#include "engine/audio/al_space.h"
#include "platform/log.h"
#include "platform/runtime.h"

namespace orrin {

namespace {
// How far the runtime's clock of a source may read short of the clip's end when it
// stops it there (float sums of frame lengths).
constexpr float kEndSlack = 1e-4f;

VoiceWant playingOrHeld(const AudioSettings& a) { return a.listenerPaused ? VoiceWant::Pause : VoiceWant::Play; }
}  // namespace

OpenAlAudio::OpenAlAudio(Device device, Log* log, int loopbackRate)
    : kind_(device), device_(device == Device::Loopback, loopbackRate) {
    if (!device_.open() && log) log->write("Sound off: " + device_.error() + "; running silent");
}

OpenAlAudio::~OpenAlAudio() {
    device_.makeCurrent();  // the voices and buffers delete their names in this context
    sources_.clear();
}

bool OpenAlAudio::silent() const { return !device_.open(); }

std::size_t OpenAlAudio::sourceCount() const {
    std::size_t n = 0;
    for (const auto& [key, t] : sources_) n += (t.main.hasSource() ? 1 : 0) + t.shots.size();
    return n;
}

std::vector<float> OpenAlAudio::render(int frames) {
    if (kind_ != Device::Loopback || frames <= 0) return {};
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
    device_.makeCurrent();
    device_.render(out.data(), frames);
    return out;
}

void OpenAlAudio::sync(const Runtime& rt) {
    if (silent()) return;
    device_.makeCurrent();
    placeListener(rt);
    for (auto& [key, t] : sources_) t.seen = false;
    const std::int64_t frame = rt.time().frameCount;
    for (AudioSource* s : rt.findObjectsOfType<AudioSource>()) {
        if (!s->isActiveAndEnabled()) continue;
        Tracked& t = track(*s, frame);
        update(*s, t, rt);
        t.seen = true;
    }
    // Destroyed, disabled and inactive sources lose their device sources; the runtime
    // has stopped them anyway.
    std::erase_if(sources_, [](const auto& kv) { return !kv.second.seen; });
    buffers_.purge();
}

void OpenAlAudio::placeListener(const Runtime& rt) {
    Vec3 position, forward = Vec3::forward(), up = Vec3::up();
    bool anyListener = false, switchedOn = false;
    for (const AudioListener* l : rt.findObjectsOfType<AudioListener>(true)) {
        anyListener = true;
        switchedOn = switchedOn || l->enabled();
        if (!l->isActiveAndEnabled()) continue;
        const Transform& tr = l->transform();
        position = tr.position();
        forward = tr.forward();
        up = tr.up();
        break;
    }
    const auto at = toAlSpace(position);
    const auto facing = toAlOrientation(forward, up);
    alListenerfv(AL_POSITION, at.data());
    alListenerfv(AL_ORIENTATION, facing.data());
    const AudioSettings& a = rt.audioSettings;
    const float deaf = anyListener && !switchedOn ? 0.0f : 1.0f;
    alListenerf(AL_GAIN, std::max(0.0f, a.masterVolume * a.listenerVolume * deaf));
}

OpenAlAudio::Tracked& OpenAlAudio::track(AudioSource& s, std::int64_t frame) {
    auto it = sources_.find(&s);
    if (it != sources_.end() && it->second.owner.expired()) {  // a new component at a released one's address
        sources_.erase(it);
        it = sources_.end();
    }
    if (it != sources_.end()) return it->second;
    Tracked t;
    t.owner = s.weak_from_this();
    // Shots of this frame, or made between the last frame and this one, are new;
    // older ones are over by now.
    t.shotsFrame = s.recentOneShotsFrame() >= frame - 1 ? -1 : s.recentOneShotsFrame();
    return sources_.emplace(&s, std::move(t)).first->second;
}

void OpenAlAudio::update(const AudioSource& s, Tracked& t, const Runtime& rt) {
    const AudioSettings& a = rt.audioSettings;
    const float group = s.group == AudioSource::Group::Music ? a.musicVolume : a.effectsVolume;
    VoiceParams p;
    p.gain = s.mute ? 0.0f : s.volume * group;  // master and listener volume sit on the listener
    p.pitch = s.effectivePitch();
    p.loop = s.loop;
    p.spatial = s.spatialBlend > 0;
    p.position = s.transform().position();
    p.minDistance = s.minDistance;
    p.maxDistance = s.maxDistance;
    playMain(s, t, rt, p);
    playShots(s, t, rt, p);
}

void OpenAlAudio::playMain(const AudioSource& s, Tracked& t, const Runtime& rt, const VoiceParams& p) {
    const bool started = s.playCount() != t.playCount;
    // The runtime stops a clip when its clock passes the end, a frame before the
    // device (which started it at the sync after play()) gets there: that stop is
    // the clip running out, and the device plays the rest.
    const float from = started ? 0.0f : t.lastTime;
    const bool ranOut = (started || t.wasPlaying) && !s.isPlaying() && !s.isPaused() && !s.loop && s.clip &&
                        s.effectivePitch() > 0 &&
                        from + rt.time().unscaledDeltaTime * s.effectivePitch() >= s.clip->length - kEndSlack;
    // A playing clip whose sound was not ready when it started (the bank still making
    // it) is loaded again until it is: it starts a few frames late rather than never.
    const bool waitingForSound = !t.main.hasSource() && s.isPlaying() && s.clip == t.main.clip();
    if (started || s.clip != t.main.clip() || waitingForSound) {
        t.playCount = s.playCount();
        t.draining = false;
        // A source that is not going to sound holds no device source.
        const bool sounds = s.isPlaying() || s.isPaused() || ranOut;
        t.main.load(s.clip, sounds ? buffers_.get(s.clip) : 0);
    }
    if (ranOut) t.draining = true;

    VoiceWant want = VoiceWant::Stop;
    if (s.isPlaying() || t.draining)
        want = playingOrHeld(rt.audioSettings);
    else if (s.isPaused())
        want = VoiceWant::Pause;
    t.main.set(p);
    t.main.steer(want);
    if (t.draining && t.main.finished()) t.draining = false;
    t.wasPlaying = s.isPlaying();
    t.lastTime = s.time();
}

void OpenAlAudio::playShots(const AudioSource& s, Tracked& t, const Runtime& rt, const VoiceParams& p) {
    if (s.recentOneShotsFrame() != t.shotsFrame) {
        t.shotsFrame = s.recentOneShotsFrame();
        for (const AudioSource::OneShot& shot : s.recentOneShots()) {
            Shot started{AlVoice{}, shot.volumeScale};
            if (started.voice.load(shot.clip, buffers_.get(shot.clip))) t.shots.push_back(std::move(started));
        }
    }
    const VoiceWant want = playingOrHeld(rt.audioSettings);
    for (Shot& shot : t.shots) {
        VoiceParams q = p;
        q.gain *= shot.volumeScale;
        q.loop = false;
        shot.voice.set(q);
        shot.voice.steer(want);
    }
    std::erase_if(t.shots, [](const Shot& shot) { return shot.voice.finished(); });
}

}  // namespace orrin
