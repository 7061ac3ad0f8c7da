/*
 * Plays generated clips through an OpenAL loopback device and checks the rendered samples as
 * numbers. Each frame runs one way: the runtime steps, sync carries the scene's sources over to
 * the device, and render returns the next stretch of interleaved stereo, which is split into
 * channels and measured. Scene changes are therefore checked after a following sync. The clips are
 * shaped for the question asked: a constant level for presence and loudness, a ramp for the
 * position in the clip, a sine for pitch. Counts of device sources and buffers show when resources
 * are taken and given back.
 */
#include "engine/audio/openal_audio.h"
#include "engine/synth/clip_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/runtime.h"
#include "platform/runtime_fixture.h"

namespace orrin {
namespace {

constexpr int kRate = 48000;
// Counted per channel: 48000 / 60 = 800, so one render of this length returns 1600 interleaved
// floats.
constexpr int kFrameSamples = 800;  // one frame of 1/60 s

// The clip gets the device's own rate, so at pitch 1 one clip sample becomes one output sample and
// the tests can compare exact sample counts.
AudioClipRef clipOf(float seconds, const std::function<float(int)>& sample) {
    auto clip = makeClip("test", seconds);
    clip->frequency = kRate;
    clip->samples.resize(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = sample(static_cast<int>(i));
    return clip;
}
// A constant that is never zero, so the first and last sounding samples mark exactly where the
// device began and ended the clip.
AudioClipRef level(float seconds) {
    return clipOf(seconds, [](int) { return 0.5f; });
}
AudioClipRef sine(float seconds, float hz) {
    // Sampled half a step off the zero crossings, so no sample is silent.
    return clipOf(seconds,
                  [hz](int i) { return 0.5f * std::sin(2 * std::numbers::pi_v<float> * hz * (i + 0.5f) / kRate); });
}

// A recording split by channel. An index is the time in output samples since the recording began,
// as long as the pieces are added in the order they were rendered.
struct Sound {
    std::vector<float> left, right;
    void add(const std::vector<float>& interleaved) {
        for (std::size_t i = 0; i + 1 < interleaved.size(); i += 2) {
            left.push_back(interleaved[i]);
            right.push_back(interleaved[i + 1]);
        }
    }
    // [first, end) of the samples that are not silent on either channel; {0, 0} if none.
    std::pair<int, int> sounding() const {
        // Only the outer bounds are tracked, so a silent gap between two sounding stretches stays
        // inside the range. The -1 means nothing was found yet and becomes 0 on return.
        int first = -1, end = 0;
        for (int i = 0; i < static_cast<int>(left.size()); ++i)
            if (std::abs(left[i]) > 1e-6f || std::abs(right[i]) > 1e-6f) {
                if (first < 0) first = i;
                end = i + 1;
            }
        return {std::max(first, 0), end};
    }
    // A sounding sample at index 0 already gives an end of 1, so an end of 0 can only mean that
    // nothing sounded.
    bool silent() const { return sounding().second == 0; }
    // Counts sign changes on the left channel within [from, to), with zero taken as positive. A
    // sine makes two of them per cycle.
    int crossings(int from, int to) const {
        int n = 0;
        for (int i = from + 1; i < to; ++i) n += (left[i - 1] < 0) != (left[i] < 0);
        return n;
    }
};

class OpenAlAudioTest : public testing::RuntimeFixture {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with its own device and no
    // sources left from another.
    OpenAlAudio audio{OpenAlAudio::Device::Loopback, nullptr, kRate};

    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the bodies can rely on a
        // working device.
        if (audio.silent()) GTEST_SKIP() << "no loopback sound device";
    }

    // Steps frames of 1/60 s, syncing the device after each and rendering its share
    // onto what `s` holds.
    Sound run(int frames, Sound s = {}) {
        // The order counts: what the scripts did in the step reaches the device at the sync, and
        // the render then covers the same 1/60 s. Taking the recording by value lets a caller
        // continue one it began by hand.
        for (int f = 0; f < frames; ++f) {
            step();
            audio.sync(rt);
            s.add(audio.render(kFrameSamples));
        }
        return s;
    }

    // A null clip is fine for a source that is used for one-shots alone, since those bring their
    // own clip.
    AudioSource& source(AudioClipRef clip, Vec3 position = {}) {
        GameObject& o = rt.createObject("Source");
        o.transform().setPosition(position);
        AudioSource& s = o.addComponent<AudioSource>();
        s.clip = std::move(clip);
        return s;
    }
};

TEST_F(OpenAlAudioTest, PlayedClipSoundsFromTheSyncForItsLengthAtItsPitch) {
    struct Case {
        float pitch;
        int samples;  // output samples of a quarter-second clip
    };
    // A quarter second is 12000 samples; pitch 2 halves that and pitch 0.5 doubles it. The 40
    // frames render 32000 samples, enough for the longest case.
    for (const Case c : {Case{1, 12000}, Case{2, 6000}, Case{0.5f, 24000}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource& s = source(sine(0.25f, 440));
        s.pitch = c.pitch;
        s.play();
        const Sound out = run(40);
        EXPECT_FALSE(s.isPlaying());
        // The runtime stops the clip a frame before the device reaches its end; the tail still plays.
        const auto [first, end] = out.sounding();
        EXPECT_EQ(first, 0);
        EXPECT_EQ(end, c.samples);
        // Two crossings make a cycle. At pitch 1 the clip holds 110 cycles with 219 crossings
        // inside it, which gives 219 / 2 / 0.25 = 438 Hz, within the one percent allowed.
        const float hz = out.crossings(first, end) / 2.0f / ((end - first) / float(kRate));
        EXPECT_NEAR(hz, 440 * c.pitch, 440 * c.pitch * 0.01f);
        // The next case must hear its own clip alone.
        rt.destroy(s.gameObject());
    }
}

TEST_F(OpenAlAudioTest, LoopingKeepsPlayingPastTheEnd) {
    AudioSource& s = source(level(0.1f));
    s.loop = true;
    s.play();
    const Sound out = run(30);  // five lengths
    EXPECT_EQ(out.sounding(), std::make_pair(0, 30 * kFrameSamples));
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(OpenAlAudioTest, PauseHoldsThePositionAndStopRewinds) {
    // A rising ramp tells where in the clip the device is.
    AudioSource& s = source(clipOf(1, [](int i) { return 0.5f * (i + 1) / kRate; }));
    s.play();
    const Sound before = run(5);
    // One step of the ramp as it comes out of the device, with the device's gain already in it, so
    // the comparisons below need not know that gain.
    const float slope = before.left[1] - before.left[0];

    s.pause();
    EXPECT_TRUE(run(2).silent());
    s.unPause();
    const Sound resumed = run(1);
    // The first sample after the pause must lie one step above the last one before it. With a
    // tolerance of a hundredth of a step, even one skipped or repeated sample fails.
    EXPECT_NEAR(resumed.left[0], before.left.back() + slope, slope * 0.01f);

    s.stop();
    EXPECT_TRUE(run(2).silent());
    s.play();
    EXPECT_NEAR(run(1).left[0], before.left[0], slope * 0.01f);
}

TEST_F(OpenAlAudioTest, ListenerPauseFreezesEverySourceAndOneShot) {
    AudioSource& music = source(level(1));
    music.group = AudioSource::Group::Music;
    music.loop = true;
    music.play();
    source(nullptr).playOneShot(level(1));
    run(2);
    ASSERT_EQ(audio.sourceCount(), 2u);

    rt.audioSettings.listenerPaused = true;
    // Read after the pause is set, so the three frames that follow must not move it at all.
    const float clock = music.time();
    EXPECT_TRUE(run(3).silent());
    EXPECT_EQ(music.time(), clock);
    EXPECT_EQ(audio.sourceCount(), 2u);  // the shot is held, not dropped

    rt.audioSettings.listenerPaused = false;
    const Sound after = run(1);
    EXPECT_EQ(after.sounding(), std::make_pair(0, kFrameSamples));
}

TEST_F(OpenAlAudioTest, VolumesScaleTheAmplitude) {
    // Output level of a fresh looping source after `setup`, in a runtime of its own.
    auto levelWith = [&](const std::function<void(Runtime&, AudioSource&)>& setup, bool oneShot = false) {
        Runtime r;
        r.setFixedDeltaTime(1e6f);
        AudioSource& s = r.createObject("Source").addComponent<AudioSource>();
        s.clip = level(1);
        s.loop = true;
        setup(r, s);
        if (oneShot)
            s.playOneShot(s.clip, 0.5f);
        else
            s.play();
        r.frame(kFrame);
        audio.sync(r);
        // Index 800 of the interleaved floats is sample 400 of the left channel, since even
        // indices are left.
        const float out = audio.render(kFrameSamples)[kFrameSamples];  // left channel, mid-frame
        Runtime empty;
        // The device outlives r, which is destroyed on return, and the next call must not hear
        // this source mixed into its own.
        audio.sync(empty);  // releases this runtime's sources
        return out;
    };
    // The level with default volumes is the yardstick. The cases compare against it as a ratio, so
    // the device's own gain drops out.
    const float full = levelWith([](Runtime&, AudioSource&) {});
    // Without this a device that rendered nothing would pass each case, as zero scaled by anything
    // is zero.
    ASSERT_GT(full, 0.1f);

    using Setup = std::function<void(Runtime&, AudioSource&)>;
    struct Case {
        const char* name;
        Setup setup;
        // The product of the factors in play: master 0.5 times listener 0.5 is 0.25, and a
        // one-shot's 0.5 on a source volume of 0.5 is 0.25 as well.
        float scale;
        bool oneShot = false;
    };
    const Case cases[] = {
        {"source volume", [](Runtime&, AudioSource& s) { s.volume = 0.5f; }, 0.5f},
        {"effects volume", [](Runtime& r, AudioSource&) { r.audioSettings.effectsVolume = 0.5f; }, 0.5f},
        {"music ignores effects volume",
         [](Runtime& r, AudioSource& s) {
             s.group = AudioSource::Group::Music;
             r.audioSettings.effectsVolume = 0.25f;
         },
         1},
        {"music volume",
         [](Runtime& r, AudioSource& s) {
             s.group = AudioSource::Group::Music;
             r.audioSettings.musicVolume = 0.5f;
         },
         0.5f},
        {"master and listener volume",
         [](Runtime& r, AudioSource&) {
             r.audioSettings.masterVolume = 0.5f;
             r.audioSettings.listenerVolume = 0.5f;
         },
         0.25f},
        {"mute", [](Runtime&, AudioSource& s) { s.mute = true; }, 0},
        {"one-shot scale on source volume", [](Runtime&, AudioSource& s) { s.volume = 0.5f; }, 0.25f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(levelWith(c.setup, c.oneShot), full * c.scale, 1e-4f);
    }
}

TEST_F(OpenAlAudioTest, OneShotPlaysOnceWhenSyncRepeatsAFrame) {
    AudioSource& s = source(nullptr);
    const AudioClipRef shot = level(0.1f);
    auto& script = s.gameObject().addComponent<testing::Scripted>();
    script.onUpdate = [&] {
        // The request is made inside a frame and in the first one only, so any second sound would
        // have to come from the repeated sync.
        if (frameCount() == 1) s.playOneShot(shot);
    };
    step();
    audio.sync(rt);
    audio.sync(rt);
    EXPECT_EQ(audio.sourceCount(), 1u);
    Sound first;
    // The frame rendered by hand opens the recording that run continues. Together they are 16
    // frames or 12800 samples, well past the shot's 4800.
    first.add(audio.render(kFrameSamples));
    const Sound out = run(15, std::move(first));
    EXPECT_EQ(out.sounding(), std::make_pair(0, kRate / 10));
    EXPECT_EQ(audio.sourceCount(), 0u);  // a finished shot gives its source back
}

TEST_F(OpenAlAudioTest, PositionedSourceIsPannedByTheListenersPose) {
    GameObject& ear = rt.createObject("Listener");
    ear.addComponent<AudioListener>();
    enum Side { Left, Centre, Right };
    struct Case {
        float yaw;
        Side side;
    };
    for (const Case c : {Case{0, Right}, Case{0, Left}, Case{0, Centre}, Case{90, Right}, Case{90, Left},
                         Case{200, Right}, Case{200, Centre}}) {
        SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " side " << c.side);
        ear.transform().setPosition({5, 1, -3});
        ear.transform().setEulerAngles({0, c.yaw, 0});
        const Transform& t = ear.transform();
        // The offset is built from the listener's own axes, so the expected side stays the same at
        // each yaw and a pan worked out from world axes would fail.
        const Vec3 offset = c.side == Right ? t.right() : c.side == Left ? -t.right() : t.forward();
        AudioSource& s = source(level(1), t.position() + offset * 2);
        s.spatialBlend = 1;
        s.loop = true;
        s.play();
        const Sound out = run(1);
        const float l = out.left[400], r = out.right[400];
        // Silence would pass the centre case, where both channels only have to be equal.
        ASSERT_GT(l + r, 0.01f);
        switch (c.side) {
        case Right: EXPECT_GT(r, 2 * l); break;
        case Left: EXPECT_GT(l, 2 * r); break;
        case Centre: EXPECT_NEAR(l, r, 1e-3f); break;
        }
        rt.destroy(s.gameObject());
    }
}

TEST_F(OpenAlAudioTest, ReleasedSourcesAndClipsFreeTheirDeviceResources) {
    AudioClipRef clip = level(1);
    AudioSource& a = source(clip);
    AudioSource& b = source(clip);
    for (AudioSource* s : {&a, &b}) s->loop = true, s->play();
    run(1);
    EXPECT_EQ(audio.sourceCount(), 2u);
    EXPECT_EQ(audio.bufferCount(), 1u);  // one upload per clip

    rt.destroy(a.gameObject());
    run(1);
    EXPECT_EQ(audio.sourceCount(), 1u);
    rt.destroy(b.gameObject());
    // Both sources are destroyed by now, so this drops the last reference the test holds to the
    // clip; the next sync can then free its buffer.
    clip.reset();
    EXPECT_TRUE(run(1).silent());
    EXPECT_EQ(audio.sourceCount(), 0u);
    EXPECT_EQ(audio.bufferCount(), 0u);
}

TEST_F(OpenAlAudioTest, ClipsWithoutSamplesPlayAsNothing) {
    AudioSource& s = source(makeClip("placeholder", 0.5f));
    s.play();
    s.playOneShot(makeClip("shot placeholder", 0.5f));
    EXPECT_TRUE(run(2).silent());
    // The runtime keeps the clip's time by its stated length of half a second, whether or not
    // there are samples to hear.
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(audio.sourceCount(), 0u);
}

TEST_F(OpenAlAudioTest, ClipsWithoutSamplesPlayTheBanksSoundOfTheirName) {
    ClipBank bank({{"Click", 0.2f}});
    // The sounds must be ready before the frames below are rendered, or the result would depend on
    // timing.
    bank.waitAll();
    audio.useBank(&bank);
    AudioSource& s = source(makeClip("Click", 0.2f));
    s.playOneShot(s.clip);
    EXPECT_FALSE(run(3).silent());
    // Together with the three frames above this is 23 frames, about 0.38 s, which outlasts the 0.2
    // s click. Silence further down then belongs to the unknown name.
    run(20);  // the click's end
    s.playOneShot(makeClip("NoSuchSound", 0.2f));  // no recipe: still nothing
    EXPECT_TRUE(run(3).silent());
}

TEST_F(OpenAlAudioTest, SwitchedOffListenersSilenceTheSceneAndAPlayerNotYetPlacedDoesNot) {
    GameObject& ears = rt.createObject("Ears");
    AudioListener& listener = ears.addComponent<AudioListener>();
    AudioSource& s = source(level(1));
    s.loop = true;
    s.play();
    EXPECT_FALSE(run(2).silent());
    listener.setEnabled(false);  // a panel took the hearing away
    run(1);                      // the device fades the gain over a few samples
    EXPECT_TRUE(run(2).silent());
    listener.setEnabled(true);
    ears.setActive(false);  // switched on, on an inactive object: flat sound still heard
    EXPECT_FALSE(run(2).silent());
}

TEST_F(OpenAlAudioTest, APitchThatFollowsTheTimeScalePlaysSlowedInSlowMotion) {
    AudioSource& s = source(sine(1, 1000));
    s.loop = true;
    s.pitchFollowsTimeScale = true;
    s.play();
    run(2);
    const auto crossingsAt = [&](float scale) {
        rt.setTimeScale(scale);
        const Sound heard = run(30);
        // Each call renders the same 24000 samples whatever the time scale, so the crossing counts
        // compare directly as pitches.
        return heard.crossings(0, static_cast<int>(heard.left.size()));
    };
    const int normal = crossingsAt(1);
    // The fourth root of 1/16 is 0.5. For 0.0001 it would be 0.1, so the lower limit of 0.4 takes
    // over in the next check.
    EXPECT_NEAR(crossingsAt(1.0f / 16) / static_cast<double>(normal), 0.5, 0.03);  // a fourth root
    EXPECT_NEAR(crossingsAt(0.0001f) / static_cast<double>(normal), 0.4, 0.03);    // not below 0.4
}

TEST(OpenAlAudioSilent, WithoutADeviceEveryCallIsHarmless) {
    Runtime rt;
    AudioSource& s = rt.createObject("Source").addComponent<AudioSource>();
    s.clip = level(1);
    s.play();
    s.playOneShot(s.clip);
    rt.frame(1.0 / 60);
    // A loopback device cannot mix at 0 Hz; the default device is absent on machines without sound.
    struct Case {
        OpenAlAudio::Device device;
        int rate;
    };
    for (const Case c : {Case{OpenAlAudio::Device::Loopback, 0}, Case{OpenAlAudio::Device::Default, kRate}}) {
        Log log;
        OpenAlAudio audio(c.device, &log, c.rate);
        // The default device may well open, and then there is no silent state to check.
        if (!audio.silent()) continue;  // a machine with sound
        EXPECT_EQ(log.recent().size(), 1u);
        audio.sync(rt);
        EXPECT_EQ(audio.sourceCount(), 0u);
        const std::vector<float> out = audio.render(10);
        // A loopback without a device still returns the length asked for, 10 samples on two
        // channels, while the default device returns an empty vector.
        const std::size_t expected = c.device == OpenAlAudio::Device::Loopback ? 20 : 0;  // silence, or nothing
        EXPECT_EQ(out, std::vector<float>(expected, 0.0f));
    }
}

}  // namespace
}  // namespace orrin
