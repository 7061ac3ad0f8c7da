#pragma once
// The heads-up display of the gameplay scene, on the object tagged
// "GameController": the objective panel that opens the level, the kill counter
// and coin balance, and the failure panel.
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "state/level_array_guard.h"

namespace orrin {

class Orrin_GamePlay_UI_Handler : public Component {
public:
    Ref<GameObject> successPanel;
    Ref<GameObject> failedPanel;
    Ref<GameObject> pausedPanel;
    Ref<GameObject> UICanvas;
    Ref<GameObject> ObjectivePanel;
    Ref<Text> HuntedAnimal;
    // Kill quota per level index.
    std::vector<int> kills;
    Ref<Text> Cash;
    // CurrLevelIndex and its quota, read when the HUD first becomes active.
    int currentlevel = 0;
    int val = 0;
    Ref<GameObject> SnowSound;
    Ref<GameObject> DesertSound;
    Ref<GameObject> ForestSound;

    Orrin_GamePlay_UI_Handler();

    static Orrin_GamePlay_UI_Handler& instance(Runtime& rt);

    void start() override;
    void update() override;

    // The briefing's OK: starts the hunt and spawns the level's animals.
    void OnObjectiveOk();
    void Level_Failed();

private:
    void setGroundSound(bool on);
    LevelArrayGuard guard_;
};

}  // namespace orrin
