/*
 * Turns the chosen level into a target count, a time limit and spawned animals, and runs the
 * thermal view over them. awake() fixes the count and the clock, start() gathers spawn points and
 * player stands, and Target_Instantiater() then fills Animals slot by slot through
 * EnemyGenerator(), so it has to run after both. Infra_Active() begins a thermal run and update()
 * counts it down; both call Infrared(), which reads isInfrared and brings camera, fog and
 * materials in line with it. Lookups by level go through guard_, and a null result skips the step
 * that needed the entry.
 */
#include "missions/orrin_levels_controller.h"

#include <string>

#include "missions/level_managerss.h"
#include "missions/mission_controller.h"
#include "missions/orrin_game_controller.h"
#include "missions/timer.h"
#include "platform/animation.h"
#include "platform/prefs.h"
#include "platform/runtime.h"
#include "state/global_scripts.h"
#include "state/level_numbering.h"
#include "state/scene_singleton.h"
#include "state/stored_keys.h"

namespace orrin {

namespace {
// Levels 0-4 pick their spawn point among the first four only.
constexpr int kEarlyLevelsLast = 4;
constexpr int kEarlyPickRange = 4;

// Tests both ways an entry can be dead: the reference may be empty, or it may still lead to an
// object already marked destroyed.
bool exists(const Ref<GameObject>& object) { return object && !object->isDestroyed(); }

std::vector<Ref<GameObject>> tagged(Runtime& rt, const char* tag) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* o : rt.findAllWithTag(tag)) out.emplace_back(o);
    return out;
}

// Null when either the object or the component is missing; switchOn() accepts that null, so a
// scene without the camera or filter needs no extra check.
template <class T>
T* componentOn(Runtime& rt, const char* objectName) {
    GameObject* o = rt.find(objectName);
    return o ? o->getComponent<T>() : nullptr;
}

template <class T>
void switchOn(T* component, bool on) {
    if (component) component->setEnabled(on);
}
}  // namespace

Orrin_LevelsController::Orrin_LevelsController() {
    op("Target_Instantiater", &Orrin_LevelsController::Target_Instantiater);
    op("EnemyGenerator", &Orrin_LevelsController::EnemyGenerator);
    op("AssignedTarget_RandomPostion", &Orrin_LevelsController::AssignedTarget_RandomPostion);
    op("AssignedPlayer_RandomPostion", &Orrin_LevelsController::AssignedPlayer_RandomPostion);
    op("Infra_Active", &Orrin_LevelsController::Infra_Active);
    op("Infrared", &Orrin_LevelsController::Infrared);
    op("ActiveMainPlayer", &Orrin_LevelsController::ActiveMainPlayer);
}

Orrin_LevelsController& Orrin_LevelsController::instance(Runtime& rt) {
    return SceneSingleton<Orrin_LevelsController>::instance(rt);
}

// Runs after the mission clock and the set-up holder have registered themselves.
void Orrin_LevelsController::awake() {
    currentlevel = GlobalScripts::CurrLevelIndex;
    // TargetCount covers only the single-species levels, so a mission level takes its count from
    // its set-up object instead. If the lookup fails, Total_TargetCount keeps the value it had.
    if (!levels::isMission(currentlevel)) {
        if (const int* count = guard_.at(TargetCount, currentlevel, *this, "TargetCount")) Total_TargetCount = *count;
    } else {
        Total_TargetCount = missionTargetCount();
    }
    if (const float* limit = guard_.at(TimeCount, currentlevel, *this, "TimeCount"))
        if (Timer* clock = Timer::timemanager.get()) clock->time = *limit;
}

// Follows the holder's levels[index] to the MissionController on that object. Each failing link
// (no holder, no entry, no component) falls back to the present Total_TargetCount, so awake() can
// assign the result unconditionally.
int Orrin_LevelsController::missionTargetCount() {
    Level_Managerss* holder = Level_Managerss::instance.get();
    if (!holder) {
        runtime().log().write("Orrin_LevelsController: no Level_Managerss has registered; no mission count");
        return Total_TargetCount;
    }
    const Ref<GameObject>* setUp = guard_.at(holder->levels, holder->index, *this, "Level_Managerss.levels");
    MissionController* mission = setUp && *setUp ? (*setUp)->getComponent<MissionController>() : nullptr;
    return mission ? mission->Total_TargetCount : Total_TargetCount;
}

void Orrin_LevelsController::start() {
    AssignedTarget_RandomPostion(0);
    AssignedPlayer_RandomPostion(0);
}

void Orrin_LevelsController::AssignedTarget_RandomPostion(int) { collectSpawnPoints(); }

void Orrin_LevelsController::AssignedPlayer_RandomPostion(int) { collectPlayerStands(); }

void Orrin_LevelsController::Target_Instantiater() {
    if (Total_TargetCount <= 0) return;
    // All slots exist before the first spawn because EnemyGenerator() writes by index. On a
    // mission level the entries are created too, but this controller leaves them empty; the list
    // is then still non-empty, which is what Infrared() tests before switching the camera on.
    Animals.assign(static_cast<std::size_t>(Total_TargetCount), Ref<GameObject>());
    for (int animalCount = 0; animalCount < Total_TargetCount; ++animalCount) EnemyGenerator(animalCount);
}

// Every level spawns its own template. (Levels 13 and 14 once took children 0 and 1,
// the species of levels 0 and 1, whatever their briefing named.)
GameObject* Orrin_LevelsController::templateFor() {
    std::vector<Ref<GameObject>> templates = childrenOf(TargetsObject);
    const Ref<GameObject>* chosen = guard_.at(templates, currentlevel, *this, "TargetsObject");
    // chosen points into the local vector, so the object pointer is taken out before that vector
    // goes away.
    return chosen ? chosen->get() : nullptr;
}

void Orrin_LevelsController::EnemyGenerator(int animalCount) {
    if (levels::isMission(currentlevel)) return;  // mission set-ups place their own animals
    Ref<GameObject>* slot = guard_.at(Animals, animalCount, *this, "Animals");
    GameObject* original = templateFor();
    // Checked before takePoint(), so a call that cannot spawn anything does not use up a spawn
    // point.
    if (!slot || !original) return;

    Runtime& rt = runtime();
    // Level 3 draws from 4 points however many the scene has; level 9 with 12 entries in
    // isallocated draws from all 12.
    const int pickRange = currentlevel <= kEarlyLevelsLast ? kEarlyPickRange : static_cast<int>(isallocated.size());
    const Taken taken = takePoint(pickRange, rt);
    if (!taken.point) return;

    if (currentlevel == 13) {
        rt.log().write("temp index " + std::to_string(taken.index));
        rt.log().write("Animals" + (*slot ? (*slot)->name() : std::string()));
    }
    const Transform& at = taken.point->transform();
    *slot = Ref<GameObject>(rt.instantiate(*original, at.position(), at.rotation()));

    // The three lists are rebuilt from the whole scene after each spawn instead of being appended
    // to, so they take in the new animal's organs without listing earlier ones twice.
    AnimalLungs = tagged(rt, "Lungs");
    AnimalBrain = tagged(rt, "Brain");
    AnimalHeart = tagged(rt, "Heart");
}

void Orrin_LevelsController::Infra_Active(Button* btn) {
    infra_btn = Ref<Button>(btn);
    if (btn) {
        // isInfrared still holds the state from before this press. Pressed while the view is off,
        // it is false and the button locks; update() unlocks it when the run ends.
        btn->interactable = isInfrared;
        if (Animation* animation = btn->getComponent<Animation>()) animation->stop();
    }
    runtime().prefs().setInt(keys::kPressed, 1);
    // Has to be set before Infrared(), which takes the on or off branch from this flag alone.
    isInfrared = true;
    Infrared();
    if (infraimg) infraimg->setFill(1);
}

void Orrin_LevelsController::update() {
    if (!isInfrared) return;
    const float step = runtime().deltaTime();
    infraTime -= step;
    // The bar loses the same share as the budget: a step of 0.6 s takes 0.6 / 60 = 0.01 off the
    // fill. Infra_Active() sets the bar to 1, and infraTime is refilled below at the end of a run,
    // so both start the next run full.
    if (infraimg) infraimg->setFill(infraimg->fillAmount - step / kInfraBudget);
    if (infraTime <= 0) {
        infraTime = kInfraBudget;
        // Cleared before Infrared() so that the call takes the off branch and restores the normal
        // look.
        isInfrared = false;
        Infrared();
        if (infra_btn) infra_btn->interactable = true;
    }
}

// Null on a level without a target organ, in which case Infrared() highlights nothing.
const std::vector<Ref<GameObject>>* Orrin_LevelsController::organList() const {
    switch (levels::organOf(currentlevel)) {
        case levels::Organ::Heart: return &AnimalHeart;
        case levels::Organ::Lungs: return &AnimalLungs;
        case levels::Organ::Brain: return &AnimalBrain;
        case levels::Organ::None: break;
    }
    return nullptr;
}

// Expects the skinned mesh on the animal's first child. With no such mesh, or no material for the
// level, the animal keeps its present look.
void Orrin_LevelsController::setAnimalMaterial(GameObject& animal, const std::vector<MaterialRef>& looks,
                                               const char* field) {
    const MaterialRef* look = guard_.at(looks, currentlevel, *this, field);
    GameObject* body = animal.transform().child(0);
    SkinnedMeshRenderer* mesh = body ? body->getComponent<SkinnedMeshRenderer>() : nullptr;
    if (look && mesh) mesh->setMaterial(*look);
}

void Orrin_LevelsController::Infrared() {
    // Outside the challenge mode the view changes nothing, yet the countdown and the button lock
    // in Infra_Active() and update() still run.
    if (!Orrin_Game_Controller::challenge) return;
    Runtime& rt = runtime();
    ColorFilter* filter = componentOn<ColorFilter>(rt, "FPSCamera");
    Camera* animalCamera = componentOn<Camera>(rt, "AnimalCamera");

    // Switching off does not depend on Animals having entries, and fog is set to true outright,
    // not to a remembered value. Only living animals get their normal material back.
    if (!isInfrared) {
        switchOn(filter, false);
        switchOn(animalCamera, false);
        rt.renderSettings.fog = true;
        for (const Ref<GameObject>& animal : Animals)
            if (exists(animal)) setAnimalMaterial(*animal, StandredMaterial, "StandredMaterial");
        return;
    }

    if (!Animals.empty()) {
        switchOn(filter, true);
        switchOn(animalCamera, true);
        rt.renderSettings.fog = false;
    }
    const std::vector<Ref<GameObject>>* organs = organList();
    for (std::size_t i = 0; i < Animals.size(); ++i) {
        // A living animal gets the thermal look. For a dead or empty slot, the organ at the same
        // index is highlighted through its first child, provided the level has a target organ and
        // that object still exists.
        if (exists(Animals[i])) {
            setAnimalMaterial(*Animals[i], DummyMaterials, "DummyMaterials");
        } else if (organs && i < organs->size() && exists((*organs)[i])) {
            // An organ highlight stays on once shown, also after the view is off.
            if (GameObject* highlight = (*organs)[i]->transform().child(0)) highlight->setActive(true);
        }
    }
}

void Orrin_LevelsController::ActiveMainPlayer(GameObject* player) { placeMainPlayer(player); }

}  // namespace orrin
