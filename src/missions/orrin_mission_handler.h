#pragma once
// Staged mission objectives. A level runs as an ordered list of objectives set in the
// gameplay scene; each brings its own objects into play (scene objects switched on,
// or copies of templates) and may ask for a kill count. Moving to the next objective
// happens behind a full-screen fade: fade to opaque, remove the previous objective's
// objects, place the next one's, fade back. The handler also keeps the kill counter
// text, shows timed highlight texts, sets the mission clock from the first
// objective's enemies and picks which of two player rigs is active.
//
// Every step is started from outside (scene controls and events, or the handler's
// own timed calls); meeting a kill target advances nothing by itself.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/ui.h"

namespace orrin {

enum class ObjectiveTypes { Secure = 0, Kill = 1, Rescue = 2 };

// One object an objective brings into play.
struct AssociatedObject {
    // Removed when its objective is left, and switched off while enemies are paused.
    bool DisableOnNext = false;
    // When set, a copy is created at AObject's pose as the objective starts.
    Ref<GameObject> Prefab;
    // Without a Prefab: the object switched on. With one: where the copy goes.
    Ref<GameObject> AObject;
    // The copy made from Prefab.
    Ref<GameObject> Instanced;
};

struct Objective {
    ObjectiveTypes type = ObjectiveTypes::Secure;
    // Scene data for moving the player when the objective starts. Nothing moves the
    // player today: the handler has no player reference of its own to move.
    bool SwitchPlayer = false;
    Ref<GameObject> PositionRef;
    // Switch the two lists below when the objective starts.
    bool Use = false;
    std::vector<Ref<GameObject>> AsociatedObjectsToEnable;
    std::vector<Ref<GameObject>> AsociatedObjectsToDisable;
    std::vector<AssociatedObject> AsociatedObjects;
};

// The objective list of one level, in the order of play.
struct Level {
    std::vector<Objective> All;
};

class Orrin_MissionHandler : public Component {
public:
    // Entry k is the objective list of level k.
    std::vector<Level> AllObjectives;
    Ref<Image> toFade;             // full-screen image whose opacity is animated
    Ref<Text> lastcheckpointtext;  // highlight text; its parent object is shown and hidden
    Ref<Text> killedEnemies;       // "killed/total"
    Ref<GameObject> players, players1;

    int currentLevel = 0;
    int Progress = 0;      // index of the current objective
    int Enemies = 0;       // left in the current Kill objective
    int TotalEnemies = 0;  // fixed by the first objective
    int KilledEnem = 0;
    bool Started = false;
    bool fading = false, fadeIn = false, fadeOut = false;

    // The scene's handler, set at creation; reads empty once it is gone.
    static inline Ref<Orrin_MissionHandler> instance;

    Orrin_MissionHandler();

    void awake() override;
    void start() override;
    void update() override;

    void InitObjeiveMech();
    void PreObjective();
    void Progressed();
    void Pauseenemies();
    void Resumeenemies();
    void settextontext(std::string text);
    void checklastobjective(std::string text);
    void EnemyKilled();
    void on_highlightedtext();
    void off_highlightedtext();

private:
    // The objective list of currentLevel, or null outside AllObjectives.
    Level* level();
    // Objective `index` of currentLevel, or null.
    Objective* objective(int index);
    void placeObjects(Objective& objective);
    void applyStartSettings(const Objective& objective);
    void removeObjects(Objective& objective, bool keepPlaceOfCopies);
    void swapObjectives();
    void runScriptedCase();
    bool switchOffFirstObjectiveObjects(std::initializer_list<int> indices);
    void setEnemiesActive(bool active);
    void showKillCounter();
    void highlight(std::string text, double showAfter, double hideAfter);
    void setHighlightShown(bool shown);
    void prepareRig(GameObject* rig);
};

}  // namespace orrin
