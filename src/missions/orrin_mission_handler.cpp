/*
 * Drives a level through its objectives with Progress as the index that nearly every method reads.
 * InitObjeiveMech() places the first objective, counts its enemies and sets the clock;
 * Progressed() then raises Progress and starts a fade, and update() calls swapObjectives() at the
 * moment the screen is opaque. Progress therefore already names the next objective while the old
 * objects are still in the scene. Kills, pauses and scripted cases act on that same index, and
 * timed calls come back in through the names registered in the constructor.
 */
#include "missions/orrin_mission_handler.h"

#include <algorithm>

#include "missions/timer.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "state/global_scripts.h"
#include "state/stored_keys.h"

namespace orrin {

namespace {

int count(const std::vector<AssociatedObject>& objects) { return static_cast<int>(objects.size()); }

// Mission clock per enemy of the first objective, by level band.
float secondsPerEnemy(int level) {
    if (level <= 5) return 80;
    if (level <= 10) return 60;
    return 40;
}

}  // namespace

// invoke() further down uses the strings "Progressed", "on_highlightedtext" and
// "off_highlightedtext", so renaming one of these entries means changing the matching calls as
// well.
Orrin_MissionHandler::Orrin_MissionHandler() {
    op("InitObjeiveMech", &Orrin_MissionHandler::InitObjeiveMech);
    op("PreObjective", &Orrin_MissionHandler::PreObjective);
    op("Progressed", &Orrin_MissionHandler::Progressed);
    op("Pauseenemies", &Orrin_MissionHandler::Pauseenemies);
    op("Resumeenemies", &Orrin_MissionHandler::Resumeenemies);
    op("settextontext", &Orrin_MissionHandler::settextontext);
    op("checklastobjective", &Orrin_MissionHandler::checklastobjective);
    op("EnemyKilled", &Orrin_MissionHandler::EnemyKilled);
    op("on_highlightedtext", &Orrin_MissionHandler::on_highlightedtext);
    op("off_highlightedtext", &Orrin_MissionHandler::off_highlightedtext);
}

void Orrin_MissionHandler::awake() {
    Runtime& rt = runtime();
    // A stored selection other than 0 or 1 activates neither rig.
    const int selection = rt.prefs().getInt(keys::kSelection);
    if (selection == 0) prepareRig(players.get());
    else if (selection == 1) prepareRig(players1.get());
    instance = this;
    currentLevel = GlobalScripts::CurrLevelIndex;
}

// Hides only the mesh of the first child, which itself stays active, whereas the third child is
// switched off entirely. A rig lacking these children is still activated.
void Orrin_MissionHandler::prepareRig(GameObject* rig) {
    if (!rig) return;
    rig->setActive(true);
    if (GameObject* body = rig->transform().child(0))
        if (auto* mesh = body->getComponent<SkinnedMeshRenderer>()) mesh->setEnabled(false);
    if (GameObject* third = rig->transform().child(2)) third->setActive(false);
}

// InitObjeiveMech() has to come after this, since clearing Started later would stop the fade in
// update().
void Orrin_MissionHandler::start() { Started = false; }

// ---------------------------------------------------------------- objectives

Level* Orrin_MissionHandler::level() {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(AllObjectives.size())) return nullptr;
    return &AllObjectives[currentLevel];
}

Objective* Orrin_MissionHandler::objective(int index) {
    Level* l = level();
    if (!l || index < 0 || index >= static_cast<int>(l->All.size())) return nullptr;
    return &l->All[index];
}

// Meant to run once per objective: a second pass would make further copies and overwrite
// Instanced, the handle removeObjects() needs to destroy the first ones. An entry without AObject
// is skipped even if it has a Prefab, as there is no pose for the copy.
void Orrin_MissionHandler::placeObjects(Objective& objective) {
    for (AssociatedObject& a : objective.AsociatedObjects) {
        GameObject* place = a.AObject.get();
        if (!place) continue;
        if (GameObject* prefab = a.Prefab.get()) {
            const Transform& t = place->transform();
            a.Instanced = &runtime().instantiate(*prefab, t.position(), t.rotation());
        } else {
            place->setActive(true);
        }
    }
}

// Enabling comes first, so an object named in both lists ends up off.
void Orrin_MissionHandler::applyStartSettings(const Objective& objective) {
    if (!objective.Use) return;
    for (const auto& o : objective.AsociatedObjectsToEnable) setActive(o, true);
    for (const auto& o : objective.AsociatedObjectsToDisable) setActive(o, false);
}

// Removes the objects marked DisableOnNext: a live copy is destroyed, a scene object
// switched off. The objective swap leaves the place of a template entry alone when
// its copy is gone; the clean-up after the last objective switches it off too.
void Orrin_MissionHandler::removeObjects(Objective& objective, bool keepPlaceOfCopies) {
    for (AssociatedObject& a : objective.AsociatedObjects) {
        if (!a.DisableOnNext) continue;
        GameObject* copy = a.Instanced.get();
        // A copy that is still alive is all that gets removed; its place is left as it is. The
        // lines below are reached only when there is no copy or it is already destroyed, for
        // instance an enemy killed earlier.
        if (copy && !copy->isDestroyed()) {
            runtime().destroy(*copy);
            continue;
        }
        if (keepPlaceOfCopies && a.Prefab) continue;
        setActive(a.AObject, false);
    }
}

void Orrin_MissionHandler::InitObjeiveMech() {
    Progress = 0;
    Started = true;
    currentLevel = GlobalScripts::CurrLevelIndex;
    Objective* first = objective(0);
    if (first && first->type == ObjectiveTypes::Kill) Enemies = count(first->AsociatedObjects);
    // Needs Enemies from the line above: 5 enemies on level 7 give 5 x 60 = 300 s, while the same
    // 5 on level 11 give 200 s.
    if (Timer::timemanager) Timer::timemanager->time = Enemies * secondsPerEnemy(GlobalScripts::CurrLevelIndex);
    if (first) {
        placeObjects(*first);
        // Comes after placing, so the switch lists have the last word over objects that
        // placeObjects() has just activated.
        applyStartSettings(*first);
    }
    TotalEnemies = Enemies;
    showKillCounter();
}

// Applies only the first objective's switches. It places nothing and leaves Started, the enemy
// count and the clock alone; InitObjeiveMech() does that and applies the same switches again.
void Orrin_MissionHandler::PreObjective() {
    Progress = 0;
    if (Objective* first = objective(0)) applyStartSettings(*first);
}

void Orrin_MissionHandler::Progressed() {
    Progress += 1;
    // Runs after the increment, so the cases see the number of objectives completed, not the index
    // of the one just finished.
    runScriptedCase();
    Level* l = level();
    if (!l) return;
    // With three objectives, the calls that reach 1 and 2 start a fade, and the one that reaches 3
    // clears away the last objective's objects without a fade. The swap itself takes place in
    // update(), which needs toFade to be set.
    if (Progress < static_cast<int>(l->All.size())) {
        if (Image* fade = toFade.get()) fade->gameObject().setActive(true);
        fading = true;
        fadeIn = true;
        fadeOut = false;
    } else if (!l->All.empty()) {
        removeObjects(l->All.back(), false);
    }
}

void Orrin_MissionHandler::update() {
    if (!Started || !fading) return;
    Image* fade = toFade.get();
    if (!fade) return;
    float& alpha = fade->color.a;
    const float step = runtime().deltaTime();
    // The frame that reaches full opacity does the swap and still shows opaque;
    // fading back starts on the next frame.
    if (fadeIn) {
        // Opacity changes by one per second of game time. Clamping makes the end exact: 0.95 plus
        // a step of 0.1 becomes 1, and the swap runs once because fadeIn is cleared with it.
        alpha = std::min(1.0f, alpha + step);
        if (alpha >= 1.0f) {
            fadeIn = false;
            fadeOut = true;
            swapObjectives();
        }
    } else if (fadeOut) {
        alpha = std::max(0.0f, alpha - step);
        if (alpha <= 0.0f) {
            fadeOut = false;
            fading = false;
            fadeIn = false;
            fade->gameObject().setActive(false);
        }
    }
}

// The old objects go before the new ones are placed, and the switches come last so that they can
// override both. Enemies is rewritten only for a Kill objective; other types keep the remaining
// count, which EnemyKilled() looks at.
void Orrin_MissionHandler::swapObjectives() {
    if (Objective* previous = objective(Progress - 1)) removeObjects(*previous, true);
    Objective* current = objective(Progress);
    if (!current) return;
    placeObjects(*current);
    if (current->type == ObjectiveTypes::Kill) Enemies = count(current->AsociatedObjects);
    applyStartSettings(*current);
}

// ---------------------------------------------------------------- scripted cases

void Orrin_MissionHandler::runScriptedCase() {
    switch (currentLevel) {
        case 1:
            if (Progress == 3) settextontext(" Now Shoot Barral to Destroy Tank ");
            if (Progress == 4) settextontext(" Go to the Final Check Point. ");
            break;
        case 2:
            if (Progress == 3) {
                settextontext("Congratulations All prisoners are free Now");
                // The delayed call arrives with Progress at 3 and raises it to 4, so this case
                // does not match again and schedule another.
                invoke("Progressed", 3);
            }
            break;
        case 11:
        case 12:
            // The next step is scheduled only if the object was really switched off, since &&
            // stops at the first false.
            if (Progress == 2 && switchOffFirstObjectiveObjects({1})) invoke("Progressed", 3);
            break;
        case 13:
            if (Progress == 2) switchOffFirstObjectiveObjects({2, 3});
            break;
        case 14:
            if (Progress == 2) switchOffFirstObjectiveObjects({1});
            break;
        default: break;
    }
}

// All or nothing: a level with fewer objects than named leaves the case without effect.
bool Orrin_MissionHandler::switchOffFirstObjectiveObjects(std::initializer_list<int> indices) {
    Objective* first = objective(0);
    if (!first) return false;
    // Checks every index before changing anything: {2, 3} on a list of three objects fails at 3
    // and leaves object 2 untouched.
    for (int i : indices)
        if (i >= count(first->AsociatedObjects)) return false;
    for (int i : indices) setActive(first->AsociatedObjects[i].AObject, false);
    return true;
}

// ---------------------------------------------------------------- enemies

void Orrin_MissionHandler::EnemyKilled() {
    const Objective* current = objective(Progress);
    const bool killObjective = current && current->type == ObjectiveTypes::Kill;
    // In a Kill objective each kill counts. In the other types, or past the last objective, it
    // counts only while Enemies still holds a remainder from before.
    if (!killObjective && Enemies == 0) return;
    Enemies -= 1;
    KilledEnem += 1;
    showKillCounter();
}

void Orrin_MissionHandler::showKillCounter() {
    if (Text* t = killedEnemies.get()) t->text = std::to_string(KilledEnem) + "/" + std::to_string(TotalEnemies);
}

// Uses the objective at Progress, which moves on as soon as Progressed() is called, before the
// fade has swapped the objects. Entries without DisableOnNext stay as they are, and other
// objective types are not paused.
void Orrin_MissionHandler::setEnemiesActive(bool active) {
    Objective* current = objective(Progress);
    if (!current || current->type != ObjectiveTypes::Kill) return;
    for (const AssociatedObject& a : current->AsociatedObjects)
        if (a.DisableOnNext) setActive(a.AObject, active);
}

void Orrin_MissionHandler::Pauseenemies() { setEnemiesActive(false); }
void Orrin_MissionHandler::Resumeenemies() { setEnemiesActive(true); }

// ---------------------------------------------------------------- highlight texts

void Orrin_MissionHandler::checklastobjective(std::string text) { highlight(std::move(text), 3, 8); }
void Orrin_MissionHandler::settextontext(std::string text) { highlight(std::move(text), 0.1, 3); }

// Both delays count from this call, so settextontext() shows its text for about 2.9 s and
// checklastobjective() for 5 s. The text itself is replaced at once, even if the frame is already
// visible.
void Orrin_MissionHandler::highlight(std::string text, double showAfter, double hideAfter) {
    if (Text* t = lastcheckpointtext.get()) t->text = std::move(text);
    invoke("on_highlightedtext", showAfter);
    invoke("off_highlightedtext", hideAfter);
}

void Orrin_MissionHandler::on_highlightedtext() { setHighlightShown(true); }
void Orrin_MissionHandler::off_highlightedtext() { setHighlightShown(false); }

void Orrin_MissionHandler::setHighlightShown(bool shown) {
    Text* t = lastcheckpointtext.get();
    // These calls arrive late, when the text may no longer have an object, so this is tested
    // before its transform is used.
    if (!t || !t->hasObject()) return;
    if (GameObject* frame = t->transform().parent()) frame->setActive(shown);
}

}  // namespace orrin
