/*
 * Starts the picked level: the press is checked against the stored progress of the chosen ground,
 * then a routine loads the gameplay scene in the background. The loading bar is paced by frames,
 * not by the load, and the scene is held back until both are ready. The picked index and the
 * ground flags are shared statics that are only read here, so they must be set before the press.
 */
#include "screens/orrin_levelselection.h"

#include <algorithm>
#include <string>

#include "missions/orrin_game_controller.h"
#include "platform/prefs.h"
#include "platform/runtime.h"
#include "screens/menu_actions.h"
#include "state/global_scripts.h"
#include "state/scene_names.h"
#include "state/stored_keys.h"

namespace orrin {

Orrin_LevelSelection::Orrin_LevelSelection()
    : LevelList({keys::kUnlocked, keys::kScrollerValueForest, true, false}) {
    op("Start_Game", &Orrin_LevelSelection::Start_Game);
    op("OnOK", &Orrin_LevelSelection::OnOK);
}

void Orrin_LevelSelection::Start_Game() {
    OnOK();
    menu::click(runtime());
}

// Snow is tested before desert, and forest is the fallback when neither flag is set. A stored
// progress of 3 opens indexes 0 to 3 and refuses 4; a negative index is refused too.
bool Orrin_LevelSelection::pickedLevelOpen() const {
    const char* key = Orrin_Game_Controller::Snow     ? keys::kUnlocked1
                      : Orrin_Game_Controller::Desert ? keys::kUnlocked2
                                                      : keys::kUnlocked;
    // The first level of a ground is open whatever the store holds.
    const int open = std::max(runtime().prefs().getInt(key), 0);
    return GlobalScripts::CurrLevelIndex >= 0 && GlobalScripts::CurrLevelIndex <= open;
}

void Orrin_LevelSelection::OnOK() {
    // The start button is hidden for a locked level; a press that gets here anyway
    // (a script, a stale button) still never opens it.
    if (!pickedLevelOpen()) {
        runtime().log().write("level " + std::to_string(GlobalScripts::CurrLevelIndex) +
                              " is locked on this ground; not starting it");
        return;
    }
    if (load_) return;  // already loading
    setActive(loading, true);
    if (AudioSource* music = menu::sceneSound(runtime(), "Game Music")) music->stop();
    startRoutine(LoadScene(), "LoadScene");
}

Routine Orrin_LevelSelection::LoadScene() {
    co_await NextFrame{};
    load_ = runtime().loadSceneAsync(scenes::kGamePlay);
    // Set before the loop so that a quick load cannot switch scenes while the bar is still
    // filling.
    load_->allowActivation = false;
    Slider* bar = loadingBar ? loadingBar->getComponent<Slider>() : nullptr;
    while (!load_->isDone()) {
        if (bar) {
            bar->setValue(bar->value() + kBarStep);
            if (loadingText) loadingText->text = menu::percent(bar->value());
        }
        // Without a slider only the load's own progress counts. With one, the value must be
        // exactly 1, the top of its range.
        if (load_->progress() >= 0.9f && (!bar || bar->value() == 1.0f)) load_->allowActivation = true;
        co_await NextFrame{};
    }
    if (load_->failed()) {
        runtime().log().write("the gameplay scene could not be loaded; staying on the level list");
        // OnOK returns early while load_ is set, so dropping the handle is what lets the player
        // try again.
        load_.reset();
    }
}

}  // namespace orrin
