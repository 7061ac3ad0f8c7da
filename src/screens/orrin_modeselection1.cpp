/*
 * Lets the player pick between two modes and records the choice in the shared easy and challenge
 * flags. Stored forest progress is read twice: at start, to take the lock off the second button,
 * and again at each tap on it. Both accepted taps end in choose, which sets the flags, the border
 * and the start button together.
 */
#include "screens/orrin_modeselection1.h"

#include "missions/orrin_game_controller.h"
#include "platform/prefs.h"
#include "platform/runtime.h"
#include "screens/menu_actions.h"
#include "state/stored_keys.h"

namespace orrin {

namespace {
constexpr int kEasy = 0, kChallenge = 1;
// button() returns a reference to this when the index is past the list, so it has to outlive the
// call and cannot be a local there.
const Ref<GameObject> kNone;
}  // namespace

Orrin_ModeSelection1::Orrin_ModeSelection1() {
    op("onEasyButton", &Orrin_ModeSelection1::onEasyButton);
    op("onBossButton", &Orrin_ModeSelection1::onBossButton);
    op("Alert1Off", &Orrin_ModeSelection1::Alert1Off);
    op("AllBordersoff", &Orrin_ModeSelection1::AllBordersoff);
    op("SelectButton", &Orrin_ModeSelection1::SelectButton);
    op("BlackButton", &Orrin_ModeSelection1::BlackButton);
    op("HideAlert", &Orrin_ModeSelection1::hideAlert);
}

const Ref<GameObject>& Orrin_ModeSelection1::button(int i) const {
    return i < static_cast<int>(levelsContent.size()) ? levelsContent[static_cast<std::size_t>(i)] : kNone;
}

void Orrin_ModeSelection1::awake() { inst = Ref<Orrin_ModeSelection1>(this); }

void Orrin_ModeSelection1::start() {
    const int unlocked = runtime().prefs().getInt(keys::kUnlocked);
    // At progress 6 both lock children go and the animation moves from the first button to the
    // second; at 5 the scene's own state is left as it is.
    if (unlocked >= kChallengeOpensAt) {
        menu::setChildActive(button(kChallenge), 0, false);
        menu::setChildActive(button(kChallenge), 2, false);
        menu::setAnimating(button(kEasy), false);
        menu::setAnimating(button(kChallenge), true);
    }
    runtime().setTimeScale(1);
}

void Orrin_ModeSelection1::choose(int mode) {
    // Clears the earlier border before the new one is set, so that switching modes never leaves
    // two framed.
    AllBordersoff();
    if (mode < static_cast<int>(borders.size())) setActive(borders[static_cast<std::size_t>(mode)], true);
    menu::setAnimating(button(mode), false);
    // Both flags are written on each choice, so picking one mode also cancels the other.
    Orrin_Game_Controller::easy = mode == kEasy;
    Orrin_Game_Controller::challenge = mode == kChallenge;
    setActive(Start_button, true);
}

void Orrin_ModeSelection1::onEasyButton() {
    menu::click(runtime());
    choose(kEasy);
}

void Orrin_ModeSelection1::onBossButton() {
    menu::click(runtime());
    const int unlocked = runtime().prefs().getInt(keys::kUnlocked);
    if (unlocked < kChallengeOpensAt) {
        setActive(Alert1, true);
        // The delayed call uses HideAlert and not Alert1Off, because the latter also plays the
        // click, which would then sound without a tap.
        invoke("HideAlert", kAlertSeconds);
        return;
    }
    choose(kChallenge);
}

void Orrin_ModeSelection1::Alert1Off() {
    setActive(Alert1, false);
    menu::click(runtime());
}

void Orrin_ModeSelection1::AllBordersoff() {
    for (const Ref<GameObject>& b : borders) setActive(b, false);
}

void Orrin_ModeSelection1::SelectButton() { menu::stepScene(*this, +1); }
void Orrin_ModeSelection1::BlackButton() { menu::stepScene(*this, -1); }

}  // namespace orrin
