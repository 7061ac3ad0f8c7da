/*
 * Runs the gameplay display from briefing to failure. start shows the objective panel and fixes
 * the level index, update rewrites the kill counter and balance every frame, and OnObjectiveOk
 * sets the hunt going. The counts themselves live in DamageManager and the preferences; this class
 * only copies them into texts.
 */
#include "screens/orrin_gameplay_ui_handler.h"

#include <string>

#include "animals/tutorial_animal.h"
#include "missions/orrin_game_controller.h"
#include "missions/orrin_levels_controller.h"
#include "platform/prefs.h"
#include "platform/runtime.h"
#include "shooting/damage_manager.h"
#include "state/global_scripts.h"
#include "state/scene_singleton.h"
#include "state/stored_keys.h"

namespace orrin {

namespace {
// Nearly stopped but not zero: one second of game time takes 10,000 real seconds.
constexpr float kFailedTimeScale = 0.0001f;
}  // namespace

Orrin_GamePlay_UI_Handler::Orrin_GamePlay_UI_Handler() {
    op("OnObjectiveOk", &Orrin_GamePlay_UI_Handler::OnObjectiveOk);
    op("Level_Failed", &Orrin_GamePlay_UI_Handler::Level_Failed);
}

Orrin_GamePlay_UI_Handler& Orrin_GamePlay_UI_Handler::instance(Runtime& rt) {
    return SceneSingleton<Orrin_GamePlay_UI_Handler>::instance(rt);
}

void Orrin_GamePlay_UI_Handler::start() {
    setActive(ObjectivePanel, true);
    setActive(UICanvas, true);
    // Copied once, so a later change of CurrLevelIndex does not reach the counter.
    currentlevel = GlobalScripts::CurrLevelIndex;
    // A null quota leaves val at its earlier value.
    if (const int* quota = guard_.at(kills, currentlevel, *this, "kills")) val = *quota;
}

void Orrin_GamePlay_UI_Handler::update() {
    if (HuntedAnimal)
        if (const int* quota = guard_.at(kills, currentlevel, *this, "kills"))
            HuntedAnimal->text = std::to_string(DamageManager::KilledAnimal) + "/" + std::to_string(*quota);
    // The store is checked first so that the display can also run without one.
    if (Cash && runtime().hasPrefs()) Cash->text = "$ " + std::to_string(runtime().prefs().getInt(keys::kCoins));
}

void Orrin_GamePlay_UI_Handler::OnObjectiveOk() {
    // The flags are set before Target_Instantiater, so code that runs during the spawn already
    // sees the hunt as started.
    GlobalScripts::GameStarted = true;
    GlobalScripts::timeOver = false;
    setActive(ObjectivePanel, false);
    if (TutorialAnimal* tutorial = TutorialAnimal::instance.get()) tutorial->EnableItems();
    Orrin_LevelsController::instance(runtime()).Target_Instantiater();
}

void Orrin_GamePlay_UI_Handler::Level_Failed() {
    setGroundSound(false);
    runtime().setTimeScale(kFailedTimeScale);
    setActive(failedPanel, true);
}

void Orrin_GamePlay_UI_Handler::setGroundSound(bool on) {
    // The grounds are tested independently, so each flag that is set switches its own sound.
    if (Orrin_Game_Controller::Forest) setActive(ForestSound, on);
    if (Orrin_Game_Controller::Snow) setActive(SnowSound, on);
    if (Orrin_Game_Controller::Desert) setActive(DesertSound, on);
}

}  // namespace orrin
