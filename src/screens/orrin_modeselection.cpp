/*
 * Lets the player pick one of three grounds and records the choice in the shared flags of
 * Orrin_Game_Controller. At start, stored forest progress decides which locks come off and which
 * button animates; a tap checks the same thresholds again before changing anything. An accepted
 * choice moves the border and reveals the start button, which leads on to the next scene.
 */
#include "screens/orrin_modeselection.h"

#include "missions/orrin_game_controller.h"
#include "platform/prefs.h"
#include "platform/runtime.h"
#include "screens/menu_actions.h"
#include "state/stored_keys.h"

namespace orrin {

namespace {
// These numbers also index levelsContent and borders, so both lists must keep this order.
constexpr int kForest = 0, kSnow = 1, kDesert = 2;
}  // namespace

Orrin_ModeSelection::Orrin_ModeSelection() {
    op("Environmen_SelForest", &Orrin_ModeSelection::Environmen_SelForest);
    op("Environmen_SelSnow", &Orrin_ModeSelection::Environmen_SelSnow);
    op("Desert_Selection", &Orrin_ModeSelection::Desert_Selection);
    op("Alert1Off", &Orrin_ModeSelection::Alert1Off);
    op("Alert2Off", &Orrin_ModeSelection::Alert2Off);
    op("AllBordersoff", &Orrin_ModeSelection::AllBordersoff);
    op("SelectButton", &Orrin_ModeSelection::SelectButton);
    op("BlackButton", &Orrin_ModeSelection::BlackButton);
}

int Orrin_ModeSelection::unlocked() const {
    return runtime().prefs().getInt(keys::kUnlocked);
}

void Orrin_ModeSelection::awake() { inst = Ref<Orrin_ModeSelection>(this); }

void Orrin_ModeSelection::start() {
    const Ref<GameObject> none;
    // A scene with fewer buttons gets an empty reference here instead of an index past the end of
    // the list.
    auto button = [&](int i) -> const Ref<GameObject>& {
        return i < static_cast<int>(levelsContent.size()) ? levelsContent[static_cast<std::size_t>(i)] : none;
    };
    // Only the ground opened last animates.
    if (unlocked() >= kSnowOpensAt) {
        menu::setChildActive(button(kSnow), 0, false);
        menu::setAnimating(button(kForest), false);
        menu::setAnimating(button(kSnow), true);
    }
    // From 12 on, both blocks run and their order matters: the first sets snow animating, and this
    // one stops it in favour of desert. At progress 8 only the first applies, so snow animates and
    // desert keeps its lock.
    if (unlocked() >= kDesertOpensAt) {
        menu::setChildActive(button(kDesert), 0, false);
        menu::setAnimating(button(kForest), false);
        menu::setAnimating(button(kSnow), false);
        menu::setAnimating(button(kDesert), true);
    }
    runtime().setTimeScale(1);
    Prefs& prefs = runtime().prefs();
    // Brings the stored value into 1 to 3 before it is copied: 0 becomes 1, 2 stays 2 and 5
    // becomes 3.
    if (prefs.getInt(keys::kModeOpen) <= 0) prefs.setInt(keys::kModeOpen, 1);
    if (prefs.getInt(keys::kModeOpen) > 2) prefs.setInt(keys::kModeOpen, 3);
    levelOpen = prefs.getInt(keys::kModeOpen);
    prefs.flush();
}

// The click comes before the lock checks, so a refused tap is heard too. A refusal returns before
// the flags and borders change, which leaves an earlier choice standing. With progress 6, snow is
// accepted and desert still raises its alert.
void Orrin_ModeSelection::choose(int ground) {
    menu::click(runtime());
    // A locked ground is never chosen: its alert says why.
    if (ground == kSnow && unlocked() < kSnowOpensAt) {
        setActive(Alert1, true);
        return;
    }
    if (ground == kDesert && unlocked() < kDesertOpensAt) {
        setActive(Alert2, true);
        return;
    }
    // All three flags are written from the same number, so one choice clears the other and exactly
    // one is true afterwards.
    Orrin_Game_Controller::Forest = ground == kForest;
    Orrin_Game_Controller::Snow = ground == kSnow;
    Orrin_Game_Controller::Desert = ground == kDesert;
    // All borders go off first, so that only the newly chosen ground is framed.
    AllBordersoff();
    if (ground < static_cast<int>(levelsContent.size())) menu::setAnimating(levelsContent[static_cast<std::size_t>(ground)], false);
    if (ground < static_cast<int>(borders.size())) setActive(borders[static_cast<std::size_t>(ground)], true);
    setActive(Start_button, true);
}

void Orrin_ModeSelection::Environmen_SelForest() { choose(kForest); }
void Orrin_ModeSelection::Environmen_SelSnow() { choose(kSnow); }
void Orrin_ModeSelection::Desert_Selection() { choose(kDesert); }

void Orrin_ModeSelection::Alert1Off() {
    setActive(Alert1, false);
    menu::click(runtime());
}

void Orrin_ModeSelection::Alert2Off() {
    setActive(Alert2, false);
    menu::click(runtime());
}

void Orrin_ModeSelection::AllBordersoff() {
    for (const Ref<GameObject>& b : borders) setActive(b, false);
}

void Orrin_ModeSelection::SelectButton() { menu::stepScene(*this, +1); }
void Orrin_ModeSelection::BlackButton() { menu::stepScene(*this, -1); }

}  // namespace orrin
