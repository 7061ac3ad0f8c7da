/*
 * Connects the clip bank to the audio player and reports once how long the clips took. beforeFrame
 * blocks only in the gameplay scene; elsewhere it just checks whether the bank is ready.
 */
#include "app/game_sounds.h"

#include <cstdio>

#include "content/art/sound_list.h"
#include "engine/synth/clip_bank.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "state/scene_names.h"

namespace orrin::app {

namespace {
std::vector<ClipBank::Wanted> wantedClips() {
    std::vector<ClipBank::Wanted> out;
    for (const content::SoundEntry& e : content::soundList()) out.push_back({e.name, e.length});
    return out;
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}
}  // namespace

GameSounds::GameSounds(OpenAlAudio::Device device, Log* log, int loopbackRate)
    : audio_(std::make_unique<OpenAlAudio>(device, log, loopbackRate)) {
    // A silent device leaves bank_ null, so bank() returns null and beforeFrame has nothing to
    // wait for.
    if (audio_->silent()) return;
    bank_ = std::make_unique<ClipBank>(wantedClips());
    audio_->useBank(bank_.get());
}

// The player goes first, while the bank it reads from still exists.
GameSounds::~GameSounds() { audio_.reset(); }

void GameSounds::beforeFrame(Runtime& rt) {
    if (!bank_ || reported_) return;
    const Scene* scene = rt.activeScene();
    if (scene && scene->name() == scenes::kGamePlay) bank_->waitAll();
    if (!bank_->ready()) return;
    // From here on beforeFrame returns at once, so the line is logged a single time.
    reported_ = true;
    rt.log().write("Sound clips made: " + std::to_string(bank_->size()) + " in " + seconds(bank_->secondsElapsed()) + " s (" +
                   seconds(bank_->secondsSpent()) + " s of work)");
}

void GameSounds::afterFrame(Runtime& rt) { audio_->sync(rt); }

}  // namespace orrin::app
