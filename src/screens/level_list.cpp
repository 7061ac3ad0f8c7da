#include "screens/level_list.h"

#include "platform/prefs.h"
#include "platform/runtime.h"
#include "screens/menu_actions.h"
#include "state/global_scripts.h"

namespace orrin {

LevelList::LevelList(ListRules rules) : rules_(rules) {
    op("SelectLevel", &LevelList::SelectLevel);
    op("Backtomain", &LevelList::Backtomain);
    op("AllSelectorsOff", &LevelList::AllSelectorsOff);
}

void LevelList::onEnable() {
    if (scroll) scroll->setValue(0);
    setActive(BackMain, true);
    startUp();
}

void LevelList::start() { startUp(); }

void LevelList::startUp() {
    beforeStartUp();
    const int count = static_cast<int>(Levels.size());
    int& read = unlockedRead();
    read = runtime().prefs().getInt(rules_.unlockKey);
    if (count > 0 && read >= count) runtime().prefs().setInt(rules_.unlockKey, count - 1);
    for (const Ref<GameObject>& level : Levels) setActive(level, true);
    for (int i = 0; i < count; ++i) {
        const Ref<GameObject>& level = Levels[static_cast<std::size_t>(i)];
        Button* button = level ? level->getComponent<Button>() : nullptr;
        const bool locked = read < i;
        if (!locked) clearForUnlocked();
        menu::setChildActive(level, 0, locked);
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
    if (!scroll || stop) return;
    const float target = runtime().prefs().getFloat(rules_.scrollKey);
    if (scroll->value() == target) return;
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
    if (index >= 0 && index < static_cast<int>(LevelSelectors.size()))
        setActive(LevelSelectors[static_cast<std::size_t>(index)], true);
    if (Start_button && Start_button->hasObject()) Start_button->gameObject().setActive(unlockedRead() >= index);
    menu::click(runtime());
}

void LevelList::Backtomain() {
    menu::stepScene(*this, -1);
    menu::click(runtime());
}

}  // namespace orrin
