/*
 * Handles the main menu's buttons, most of which play the click and then pass the work on: to the
 * scene stepper, the web page opener, the settings panel or the quit service. The coin label is
 * kept current by a call that schedules itself again, set going once by start. The exit question
 * and the menu music are handled as a pair, so opening the question stops the music and declining
 * it starts the music again.
 */
#include "screens/orrin_mainmenuscript.h"

#include "platform/animation.h"
#include "platform/app_control.h"
#include "platform/prefs.h"
#include "platform/runtime.h"
#include "platform/settings_opener.h"
#include "screens/menu_actions.h"
#include "state/global_scripts.h"
#include "state/scene_singleton.h"
#include "state/stored_keys.h"

namespace orrin {

namespace {
constexpr int kLevelSelectionIndex = 5;
constexpr double kCoinRefreshSeconds = 0.0001;
}  // namespace

Orrin_MainMenuScript::Orrin_MainMenuScript() {
    op("OnPlayButtonClicked", &Orrin_MainMenuScript::OnPlayButtonClicked);
    op("startScene", &Orrin_MainMenuScript::startScene);
    op("OnPrivacyButtonClicked", &Orrin_MainMenuScript::OnPrivacyButtonClicked);
    op("OnRateButtonClicked", &Orrin_MainMenuScript::OnRateButtonClicked);
    op("OnMoreButtonClicked", &Orrin_MainMenuScript::OnMoreButtonClicked);
    op("OnExit", &Orrin_MainMenuScript::OnExit);
    op("OnClickYes", &Orrin_MainMenuScript::OnClickYes);
    op("OnClickNo", &Orrin_MainMenuScript::OnClickNo);
    op("OnReset", &Orrin_MainMenuScript::OnReset);
    // These four names share one handler that plays the click and does nothing else.
    for (const char* name : {"Backtolevels", "OnClickPrivacy", "OnClickCross", "ButtonClick"})
        op(name, &Orrin_MainMenuScript::ButtonClick);
    op("Update_Coin", &Orrin_MainMenuScript::Update_Coin);
    op("OnSettingsButtonClicked", &Orrin_MainMenuScript::OnSettingsButtonClicked);
    op("OnBackKey", &Orrin_MainMenuScript::OnBackKey);
}

Orrin_MainMenuScript& Orrin_MainMenuScript::instance(Runtime& rt) {
    return SceneSingleton<Orrin_MainMenuScript>::instance(rt);
}

void Orrin_MainMenuScript::awake() {
    once = false;
    // Puts time back to normal speed, so that a stopped or slowed scale does not carry over into
    // the menu.
    runtime().setTimeScale(1);
}

void Orrin_MainMenuScript::start() {
    if (cash) cash->text = menu::cashText(runtime());
    if (GameObject* root = MainMenu.get())
        if (Animator* entrance = root->getComponent<Animator>()) entrance->setEnabled(true);
    Update_Coin();
}

// Each run books the next one by its registered name, so the label follows the store without
// anyone reporting a change. One call from start is enough to keep it going.
void Orrin_MainMenuScript::Update_Coin() {
    if (cash) cash->text = menu::cashText(runtime());
    invoke("Update_Coin", kCoinRefreshSeconds);
}

void Orrin_MainMenuScript::OnPlayButtonClicked() {
    menu::stepScene(*this, +1);
    menu::click(runtime());
}

// Loads by a fixed scene number, while the play button moves one step from the current scene. The
// constant therefore has to follow any change in the scene order.
void Orrin_MainMenuScript::startScene() { runtime().loadScene(kLevelSelectionIndex); }

void Orrin_MainMenuScript::OnPrivacyButtonClicked() {
    menu::click(runtime());
    menu::openAddress(runtime(), privacyAddress);
}

void Orrin_MainMenuScript::OnRateButtonClicked() {
    menu::click(runtime());
    menu::openAddress(runtime(), gameStoreAddress);
}

void Orrin_MainMenuScript::OnMoreButtonClicked() {
    menu::click(runtime());
    menu::openAddress(runtime(), publisherStoreAddress);
}

void Orrin_MainMenuScript::OnExit() {
    setActive(ExitPanel, true);
    menu::click(runtime());
    if (AudioSource* music = menu::sceneSound(runtime(), "Game Music")) music->stop();
}

void Orrin_MainMenuScript::OnClickYes() {
    menu::click(runtime());
    // The quit service may be absent in some runs; the press is then only logged and the exit
    // question stays open.
    if (AppControl* app = runtime().service<AppControl>()) app->quit();
    else runtime().log().write("OnClickYes: this run cannot quit from the game");
}

void Orrin_MainMenuScript::OnClickNo() {
    menu::click(runtime());
    if (AudioSource* music = menu::sceneSound(runtime(), "Game Music")) music->play();
    setActive(ExitPanel, false);
}

// Resets the stored mission and the level index in memory together, so the two agree. Coins,
// rifles and unlocked levels are not touched.
void Orrin_MainMenuScript::OnReset() {
    runtime().prefs().setInt(keys::kCurrentMission, 0);
    GlobalScripts::CurrLevelIndex = 0;
    menu::click(runtime());
}

void Orrin_MainMenuScript::ButtonClick() { menu::click(runtime()); }

void Orrin_MainMenuScript::OnSettingsButtonClicked() {
    menu::click(runtime());
    openSettingsPanel(runtime());
}

void Orrin_MainMenuScript::OnBackKey() {
    // The panel's own active state decides, so there is no separate flag to keep in step. Without
    // a panel, the key is handled as a request to exit.
    if (ExitPanel && ExitPanel->activeSelf()) OnClickNo();
    else OnExit();
}

}  // namespace orrin
