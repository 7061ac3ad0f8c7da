// A hunt's sound through the loopback device: the game's scene, the clip bank and the
// OpenAL player, mixed into memory frame by frame.
#include "app/game_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "animals/animal_voice.h"
#include "animals/enemy.h"
#include "content/scenes/scene_registry.h"
#include "engine/physics/bullet_world.h"
#include "missions/orrin_game_controller.h"
#include "platform/memory_prefs.h"
#include "platform/runtime.h"
#include "platform/ui.h"
#include "shooting/gun.h"
#include "shooting/shot_echo.h"
#include "state/global_scripts.h"
#include "state/run_state_reset.h"
#include "state/scene_names.h"

namespace orrin {
namespace {

// 44100 divides by 60 without a remainder, so step() asks for exactly 735 samples a frame and the
// recording stays in step with the game's clock. A rate such as 22050 gives 367.5, which the
// integer division would cut to 367.
constexpr int kRate = 44100;
constexpr double kFrame = 1.0 / 60;

struct Stereo {
    // step() appends to both channels together, so they stay the same length and size() may look
    // at the left one alone.
    std::vector<float> left, right;
    std::size_t size() const { return left.size(); }
    // Root mean square of both channels over [from, to) seconds.
    double rms(double from, double to) const {
        // Turns seconds into sample indexes: rms(0.5, 1.0) covers samples 22050 up to but not
        // including 44100. The end is cut to what has been recorded. `from` must not be negative,
        // since it is cast to an unsigned index.
        const std::size_t a = static_cast<std::size_t>(from * kRate), b = std::min(size(), static_cast<std::size_t>(to * kRate));
        double sum = 0;
        for (std::size_t i = a; i < b; ++i) sum += left[i] * left[i] + right[i] * right[i];
        // The divisor is twice the sample count because both channels went into the sum. A window
        // that is empty or starts past the recording gives 0 instead of a division by zero.
        return b > a ? std::sqrt(sum / (2.0 * static_cast<double>(b - a))) : 0;
    }
    float peak() const {
        float p = 0;
        for (std::size_t i = 0; i < size(); ++i) p = std::max({p, std::fabs(left[i]), std::fabs(right[i])});
        return p;
    }
    double seconds() const { return static_cast<double>(size()) / kRate; }
};

class HuntSoundTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the order here matters: sound goes before rt, and
    // rt goes before the prefs and the world it holds pointers to.
    testing::RunStateReset runState;
    MemoryPrefs prefs;
    BulletWorld world;
    Runtime rt;
    app::GameSounds sound{OpenAlAudio::Device::Loopback, nullptr, kRate};
    Stereo heard;
    int samplesDue_ = 0;

    HuntSoundTest() {
        rt.setPrefs(&prefs);
        rt.setPhysics(&world);
        content::registerScenes(rt);
    }

    // Returns void because a failed ASSERT_TRUE leaves the function with a plain return. Without
    // acceptBriefing the OK button is not pressed and the briefing stays up.
    void startHunt(bool acceptBriefing = true) {
        // These statics are set before the load, so they are in place while the scene is being
        // built.
        Orrin_Game_Controller::Forest = true;
        Orrin_Game_Controller::easy = true;
        GlobalScripts::CurrLevelIndex = 0;
        ASSERT_TRUE(rt.loadSceneNow(scenes::kGamePlay));
        step(2);
        if (acceptBriefing) rt.find("OkButton")->getComponent<Button>()->click();
        step(2);
    }

    // One frame of the game, then its share of sound from the device.
    void step(int frames = 1) {
        // The sound object sees the runtime on both sides of the frame, and the mix is rendered
        // last, so what a frame started is in that frame's samples. Everything goes into `heard`,
        // which makes heard.seconds() the clock the tests use to mark a moment.
        for (int k = 0; k < frames; ++k) {
            sound.beforeFrame(rt);
            rt.frame(kFrame);
            sound.afterFrame(rt);
            samplesDue_ += kRate / 60;
            const std::vector<float> mix = sound.audio().render(samplesDue_);
            samplesDue_ = 0;
            // The mix is interleaved, left then right; the i + 1 bound keeps a stray last sample
            // from being read as a pair.
            for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
                heard.left.push_back(mix[i]);
                heard.right.push_back(mix[i + 1]);
            }
        }
    }
    // Rounds to the nearest frame, so a product that lands just below a whole number does not lose
    // one: 2.2 s is 132 frames.
    void stepFor(double seconds) { step(static_cast<int>(std::lround(seconds * 60))); }

    Gun& heldGun() {
        for (Gun* g : rt.findObjectsOfType<Gun>())
            if (g->isActiveAndEnabled()) return *g;
        // ADD_FAILURE records the failure without returning, as the function still owes its caller
        // a reference. The fallback search passes true and needs at least one gun in the scene.
        ADD_FAILURE() << "no rifle in hand";
        return *rt.findObjectsOfType<Gun>(true).front();
    }
    Transform& listener() { return rt.find("FPSCamera")->transform(); }

    void silenceTheWeather() {
        // Names the scene does not have are skipped, so the same list serves whichever ground is
        // loaded.
        for (const char* name : {"ForestSound", "SnowSound", "DesertSound"})
            if (GameObject* o = rt.find(name)) o->setActive(false);
    }
};

TEST_F(HuntSoundTest, AShotIsHeardAtTheListenerOverTheRainAndItsEchoFollows) {
    startHunt();
    stepFor(1.0);
    const double before = heard.seconds();
    // The last half second before the shot is the yardstick for it. Taking it from the end keeps
    // the scene's first frames out.
    const double rain = heard.rms(before - 0.5, before);
    EXPECT_GT(rain, 1e-4) << "the forest's rain and birds play";
    Gun& gun = heldGun();
    gun.Shoot();
    ASSERT_EQ(gun.gunState, GunState::CoolingDown) << "the rifle fired";
    stepFor(2.5);
    // Four times the rain's level is about 12 dB above it.
    EXPECT_GT(heard.rms(before, before + 0.3), 4 * rain);
    // The report comes back from the land some time later, from a wall that was found.
    const ShotEcho* echo = gun.getComponent<ShotEcho>();
    ASSERT_TRUE(echo && echo->echoSource());
    const float wall = (echo->echoSource()->transform().position() - listener().position()).length();
    EXPECT_GT(wall, echo->nearest);
    EXPECT_LT(heard.peak(), 1.0f) << "a shot over the rain does not clip";
}

TEST_F(HuntSoundTest, ALoudMomentOfShotRainAndMusicDoesNotClip) {
    startHunt(false);  // the briefing's music still plays over the rain
    ASSERT_TRUE(rt.find("BriefingMusic")->getComponent<AudioSource>()->isPlaying());
    stepFor(0.5);
    // The heaviest rifle's report at full volume, several times over the music,
    // however their peaks line up.
    const Gun* heavy = rt.findObjectsOfType<Gun>(true).back();
    // A source of its own plays the clip directly, so the gun's cooling down does not limit how
    // often it sounds.
    AudioSource& rifle = rt.createObject("TestRifle").addComponent<AudioSource>();
    // Six reports 0.7 s (42 frames) apart run for 4.2 s, so they meet the music at different
    // points.
    for (int k = 0; k < 6; ++k) {
        rifle.playOneShot(heavy->SoundGunFire);
        stepFor(0.7);
    }
    // Without this floor a silent mix would pass the peak check below.
    EXPECT_GT(heard.rms(0.5, heard.seconds()), 0.01);
    EXPECT_LT(heard.peak(), 1.0f);
    // Full scale, 1.0, prints as 0 dBFS; a peak of 0.5 prints as -6.0.
    std::printf("loud moment: peak %.1f dBFS\n", 20 * std::log10(heard.peak()));
}

TEST_F(HuntSoundTest, AnAnimalsCall200mAwayIsFaintNotSilentAnd20mAwayIsClear) {
    startHunt();
    silenceTheWeather();
    AnimalVoice* voice = rt.findObjectOfType<AnimalVoice>();
    ASSERT_TRUE(voice);
    GameObject& animal = voice->gameObject();
    voice->setEnabled(false);  // calls only when the test asks
    if (Enemy* e = animal.getComponent<Enemy>()) e->setEnabled(false);
    // Taken once, so both distances lie on the same line from the same point.
    const Vec3 eye = listener().position(), ahead = listener().forward();
    stepFor(0.5);
    double level[2] = {0, 0};
    const float distances[2] = {20, 200};
    for (int k = 0; k < 2; ++k) {
        animal.transform().setPosition(eye + ahead * distances[k]);
        // One frame passes after the move, so the sound object has been through a frame with the
        // new position before the call starts.
        step();
        const double from = heard.seconds();
        animal.getComponent<AudioSource>()->playOneShot(voice->call);
        stepFor(2.2);
        level[k] = heard.rms(from, heard.seconds());
    }
    EXPECT_GT(level[0], 1e-3);
    // The two bounds put the far call between about 12 and 32 dB below the near one: with 0.04 at
    // 20 m, it must lie between 0.001 and 0.01 at 200 m.
    EXPECT_LT(level[1], level[0] / 4) << "200 m off is much quieter";
    EXPECT_GT(level[1], level[0] / 40) << "but still heard";
}

TEST_F(HuntSoundTest, ThePausePanelSilencesTheHunt) {
    startHunt();
    stepFor(0.5);
    const double playing = heard.rms(heard.seconds() - 0.4, heard.seconds());
    // The hunt must be audible first, or the silence measured under the panel would prove nothing.
    ASSERT_GT(playing, 1e-4);
    auto* ui = rt.find("GamePlayUI");
    ASSERT_TRUE(ui);
    ASSERT_TRUE(ui->transform().find("UICanvas/pausedPanel"));
    ui->transform().find("UICanvas/pausedPanel")->setActive(true);
    stepFor(0.5);
    // Measures the last 0.3 s of the 0.5 s, which leaves the sound 0.2 s to stop after the panel
    // opens.
    EXPECT_LT(heard.rms(heard.seconds() - 0.3, heard.seconds()), 1e-6);
    ui->transform().find("UICanvas/pausedPanel")->setActive(false);
    stepFor(0.5);
    EXPECT_GT(heard.rms(heard.seconds() - 0.3, heard.seconds()), 1e-4);
}

// Writes a few seconds of a hunt as a small WAV (mono, 22.05 kHz, 16-bit) to the file
// named by ORRIN_HUNT_RECORDING; skipped without it. docs/hunt_sound.wav is made so.
TEST_F(HuntSoundTest, RecordsAHuntWhenAskedTo) {
    const char* out = std::getenv("ORRIN_HUNT_RECORDING");
    if (!out) GTEST_SKIP() << "set ORRIN_HUNT_RECORDING to a file to record";
    startHunt();
    stepFor(1.2);
    // Keeps one second of lead-in before the shot. The 1.2 s above, with startHunt()'s four
    // frames, guarantee that much is recorded, so the unsigned subtraction cannot wrap.
    const std::size_t start = heard.size() - static_cast<std::size_t>(kRate * 1.0);
    heldGun().Shoot();  // the shot, its echo from the valley, the bolt and the case
    stepFor(2.3);
    if (AnimalVoice* voice = rt.findObjectOfType<AnimalVoice>()) {
        voice->gameObject().transform().setPosition(listener().position() + listener().forward() * 60 + Vec3{30, 0, 0});
        step();
        voice->gameObject().getComponent<AudioSource>()->playOneShot(voice->alarm);
    }
    stepFor(2.0);
    std::vector<std::int16_t> pcm;
    // Each output sample is the mean of four inputs, two channels at two neighbouring moments:
    // 0.2, 0.4, 0.2 and 0.4 give 0.3, stored as 9830. The clamp keeps a louder mix inside 16 bits.
    for (std::size_t i = start; i + 1 < heard.size(); i += 2)  // 44.1 kHz stereo to 22.05 kHz mono
        pcm.push_back(static_cast<std::int16_t>(std::clamp(0.25f * (heard.left[i] + heard.right[i] + heard.left[i + 1] + heard.right[i + 1]), -1.0f, 1.0f) * 32767));
    std::ofstream f(out, std::ios::binary);
    // Both helpers write the value's bytes as they lie in memory, and WAV fields are
    // little-endian, so this relies on a little-endian machine.
    auto put32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    // The RIFF size counts what follows it: 36 bytes of header and the data, so one second (44100
    // bytes) gives 44136. Then come the 16-byte format block, PCM and one channel.
    f.write("RIFF", 4), put32(36 + bytes), f.write("WAVEfmt ", 8), put32(16), put16(1), put16(1);
    // The byte rate is 22050 samples of 2 bytes, which happens to equal kRate.
    put32(kRate / 2), put32(kRate), put16(2), put16(16), f.write("data", 4), put32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    // A file that could not be opened fails here too, since writing to it sets the stream's error
    // state.
    EXPECT_TRUE(f.good());
}

}  // namespace
}  // namespace orrin
