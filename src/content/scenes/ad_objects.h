#pragma once
// The ad layer's objects as the scenes carry them: the templates of the
// configuration reader, the ad caller and the house-ad loader (kept across scene
// loads), and the trigger objects of the main menu, level selection and gameplay
// scenes, and a house-ad icon for a menu.
#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin::content {

struct AdTemplates {
    GameObject* reader = nullptr;
    GameObject* caller = nullptr;
    GameObject* iconLoader = nullptr;
};

// Made once per run, on the first main-menu visit.
AdTemplates buildAdTemplates(Runtime& rt);

// The main menu's start-up: the reader on the first visit of the run, the banner and
// level-selection interstitial on later ones.
void addMainMenuAdObjects(Runtime& rt);
void addLevelSelectionAdObjects(Runtime& rt);
void addGameplayAdObjects(Runtime& rt);
// A house-ad icon with its close cross, under `parent`.
GameObject& addHouseAdIcon(Runtime& rt, GameObject& parent, UiRect rect);

}  // namespace orrin::content
