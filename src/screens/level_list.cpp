/*
 * Sets up a list of level buttons from the stored unlock value and answers taps on it. startUp
 * runs from both onEnable and start, so it and any beforeStartUp override must bear being
 * repeated. lateUpdate then slides the bar towards a stored position until stop is set.
 * SelectLevel leaves the chosen index in GlobalScripts, from where the gameplay screen takes it.
 */
#include "screens/level_list.h"

#include <algorithm>
#include <string>

#include "platform/prefs.h"
#include "platform/runtime.h"
#include "screens/menu_actions.h"
#include "state/global_scripts.h"

namespace orrin {

LevelList::LevelList(ListRules rules) : rules_(rules) {
    op("SelectLevel", &LevelList::SelectLevel);
    op("Backtomain", &LevelList::Backtomain);
    op("AllSelectorsOff", &LevelList::AllSelectorsOff);
    op("LockedLevel", &LevelList::LockedLevel);
    op("LockedAlertOff", &LevelList::LockedAlertOff);
}

// The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs bounds in order.
// With 10 levels, a stored 12 gives 9 and -3 gives 0.
int highestOpenLevel(int stored, int count) { return std::clamp(stored, 0, std::max(count - 1, 0)); }

void LevelList::onEnable() {
    if (scroll) scroll->setValue(0);
    setActive(BackMain, true);
    startUp();
}

void LevelList::start() { startUp(); }

void LevelList::startUp() {
    // Runs before Levels is measured, so an override may still change the list.
    beforeStartUp();
    const int count = static_cast<int>(Levels.size());
    // A reference to the derived list's own field: assigning to it below also sets what
    // SelectLevel compares with later.
    int& read = unlockedRead();
    const int stored = runtime().prefs().getInt(rules_.unlockKey);
    // A value outside the list (a damaged or hand-edited store) is read as the nearest
    // valid one and repaired in storage.
    read = count > 0 ? highestOpenLevel(stored, count) : stored;
    // An empty list never gets here, because read was then taken unchanged; its stored value is
    // kept.
    if (read != stored) {
        runtime().prefs().setInt(rules_.unlockKey, read);
        runtime().log().write(std::string("stored \"") + rules_.unlockKey + "\" " + std::to_string(stored) +
                              " is outside levels 0-" + std::to_string(count - 1) + "; read as " + std::to_string(read));
    }
    for (const Ref<GameObject>& level : Levels) setActive(level, true);
    for (int i = 0; i < count; ++i) {
        const Ref<GameObject>& level = Levels[static_cast<std::size_t>(i)];
        Button* button = level ? level->getComponent<Button>() : nullptr;
        // With read at 2, tiles 0, 1 and 2 are open and tile 3 onwards is locked.
        const bool locked = read < i;
        // Must come before this tile's own setAnimating below. With onlyHighestAnimates each open
        // tile stops all the others and then starts itself, so the last open one is left moving.
        if (!locked) clearForUnlocked();
        menu::setChildActive(level, 0, locked);
        // Child 1 is only ever switched off here; an open level keeps it as it was.
        if (locked) menu::setChildActive(level, 1, false);
        if (button) button->interactable = !locked;
        menu::setAnimating(level, !locked);
    }
}

void LevelList::clearForUnlocked() {
    if (rules_.onlyHighestAnimates) AllSelectorsOff();
    else hideSelectors();
}

void LevelList::AllSelectorsOff() {
    hideSelectors();
    for (const Ref<GameObject>& level : Levels) menu::setAnimating(level, false);
}

void LevelList::hideSelectors() {
    for (const Ref<GameObject>& mark : LevelSelectors) setActive(mark, false);
}

void LevelList::lateUpdate() {
    // onEnable does not clear stop, so once the slide has ended, reopening the list leaves the bar
    // at 0.
    if (!scroll || stop) return;
    const float target = runtime().prefs().getFloat(rules_.scrollKey);
    if (scroll->value() == target) return;
    // The step is proportional to the target, so the slide from 0 takes about one second for any
    // target up to 1: for 0.5 at 0.02 s a frame it moves 0.01, 50 times.
    scroll->setValue(scroll->value() + runtime().deltaTime() * target);
    if (scroll->value() >= target) {
        stop = true;
        if (rules_.logScrollStop) runtime().log().write("stop True");
    }
}

void LevelList::onDisable() {
    if (Start_button && Start_button->hasObject()) Start_button->gameObject().setActive(false);
}

void LevelList::SelectLevel(int index) {
    GlobalScripts::CurrLevelIndex = index;
    AllSelectorsOff();
    // An index without a mark leaves no mark shown, as all were just hidden.
    if (index >= 0 && index < static_cast<int>(LevelSelectors.size()))
        setActive(LevelSelectors[static_cast<std::size_t>(index)], true);
    // The start button appears only for an open level, though the index above is recorded either
    // way.
    if (Start_button && Start_button->hasObject()) Start_button->gameObject().setActive(unlockedRead() >= index);
    menu::click(runtime());
}

// Index 3 gives "Level 4 opens once level 3 is won.": the index itself is already the number on
// the previous tile.
void LevelList::LockedLevel(int index) {
    // Shown as numbered on the tiles, from 1: level index i opens once index i - 1 is won.
    if (LockedMessage)
        LockedMessage->text = "Level " + std::to_string(index + 1) + " opens once level " + std::to_string(index) + " is won.";
    setActive(LockedAlert, true);
    menu::click(runtime());
}

void LevelList::LockedAlertOff() {
    setActive(LockedAlert, false);
    menu::click(runtime());
}

void LevelList::Backtomain() {
    menu::stepScene(*this, -1);
    menu::click(runtime());
}

}  // namespace orrin
