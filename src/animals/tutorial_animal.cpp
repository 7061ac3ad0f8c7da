/*
 * Swaps the scene between briefing and hunt: enabling this object hides player and items, and
 * EnableItems reverses it.
 */
#include "animals/tutorial_animal.h"

#include "state/global_scripts.h"

namespace orrin {

TutorialAnimal::TutorialAnimal() { op("EnableItems", &TutorialAnimal::EnableItems); }

void TutorialAnimal::awake() { instance = this; }

// Negative levels, levels past the showcase range and levels beyond the list all give null, which
// callers skip.
GameObject* TutorialAnimal::showcase() const {
    const int level = GlobalScripts::CurrLevelIndex;
    if (level < 0 || level > kLastShowcaseLevel || level >= static_cast<int>(Animals.size())) return nullptr;
    return Animals[static_cast<std::size_t>(level)].get();
}

void TutorialAnimal::onEnable() {
    for (const Ref<GameObject>& item : Items) setActive(item, false);
    setActive(Player, false);
    if (GameObject* animal = showcase()) animal->setActive(true);
}

void TutorialAnimal::EnableItems() {
    for (const Ref<GameObject>& item : Items) setActive(item, true);
    setActive(Player, true);
    if (GameObject* animal = showcase()) animal->setActive(false);
    // Comes last; activating the object again reruns onEnable.
    gameObject().setActive(false);
}

}  // namespace orrin
