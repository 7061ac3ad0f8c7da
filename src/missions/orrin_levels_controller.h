#pragma once
// The level controller of the gameplay scene: reads the chosen level, fixes how
// many animals it spawns, hands its time limit to the mission clock, spawns the
// single-species animals at free spawn points once the briefing is dismissed, and
// runs the thermal view of the challenge mode (60 s of game time per use).
#include <vector>

#include "missions/spawn_points.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "state/level_array_guard.h"

namespace orrin {

// Spawn points of the single-species levels and the player stands (Targets_Root,
// Player_Root and what is collected from them) come with SpawnSites.
class Orrin_LevelsController : public Component, public SpawnSites {
public:
    static constexpr float kInfraBudget = 60;

    // ---- set in the scene ----
    // Time limit per level (60 entries).
    std::vector<float> TimeCount;
    // Animals spawned per single-species level (15 entries).
    std::vector<int> TargetCount;
    // Direct children: the animal templates; child k serves level k.
    Ref<GameObject> TargetsObject;
    // Thermal and normal look of the level's animals, per level.
    std::vector<MaterialRef> DummyMaterials;
    std::vector<MaterialRef> StandredMaterial;
    // Shows the thermal budget left.
    Ref<Image> infraimg;
    float infraTime = kInfraBudget;

    // ---- set while the level runs ----
    int currentlevel = 0;
    int Total_TargetCount = 0;
    // Spawned animals by spawn order; an entry reads empty once its animal is gone.
    std::vector<Ref<GameObject>> Animals;
    std::vector<Ref<GameObject>> AnimalLungs;
    std::vector<Ref<GameObject>> AnimalBrain;
    std::vector<Ref<GameObject>> AnimalHeart;
    bool isInfrared = false;
    Ref<Button> infra_btn;

    Orrin_LevelsController();

    static Orrin_LevelsController& instance(Runtime& rt);

    void awake() override;
    void start() override;
    void update() override;

    void Target_Instantiater();
    void EnemyGenerator(int animalCount);
    void AssignedTarget_RandomPostion(int ignored);
    void AssignedPlayer_RandomPostion(int ignored);
    void Infra_Active(Button* btn);
    void Infrared();
    void ActiveMainPlayer(GameObject* player);

private:
    int missionTargetCount();
    GameObject* templateFor();
    void setAnimalMaterial(GameObject& animal, const std::vector<MaterialRef>& looks, const char* field);
    const std::vector<Ref<GameObject>>* organList() const;

    LevelArrayGuard guard_;
};

}  // namespace orrin
