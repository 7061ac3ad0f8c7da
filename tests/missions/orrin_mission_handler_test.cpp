/*
 * Plays the mission handler through its objectives: start, kills, pausing, the fade between
 * objectives, scripted level steps and highlight texts. loadHandler builds the scene around a
 * callback and runs one frame. A test then calls InitObjeiveMech, which places the first
 * objective's objects, and Progressed, which moves on at once but swaps the objects only when the
 * fade is fully opaque. Waits and fades run on game time, and most tests use frames of 0.25 s, so
 * that their times are whole numbers of frames. Tables of small structs feed the parameterised
 * suites.
 */
#include "missions/orrin_mission_handler.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gameplay_fixture.h"
#include "missions/timer.h"
#include "platform/render.h"
#include "state/global_scripts.h"

namespace orrin::testing {
namespace {

class MissionHandlerTest : public GameplayFixture {
protected:
    Orrin_MissionHandler* handler = nullptr;
    Image* fade = nullptr;
    Text* highlight = nullptr;
    GameObject* highlightFrame = nullptr;
    Text* killText = nullptr;

    // The handler with its fade image, highlight text and kill counter; `setUp`
    // adds the scene's objectives. The clock's freeze is lifted, as the briefing does,
    // and the first frame has run (it clears Started).
    void loadHandler(std::function<void(Orrin_MissionHandler&)> setUp, bool withClock = true) {
        // Captures by reference, which holds because the scene is built inside this call, while
        // `setUp` and the caller's locals are alive.
        load([&](Runtime&) {
            // Without a clock Timer::timemanager has nothing to point at in this scene; one test
            // uses that to check that the start still completes.
            if (withClock) add<Timer>("Timer");
            fade = &add<Image>("Fade");
            // Starts clear and switched off, so a test can see the handler turn it on and raise
            // its alpha from 0.
            fade->color.a = 0;
            fade->gameObject().setActive(false);
            // The text needs a parent of its own, because the handler shows and hides the text's
            // parent and not the text.
            highlightFrame = &rt.createObject("HighlightFrame");
            highlight = &add<Text>("HighlightText", highlightFrame);
            highlightFrame->setActive(false);
            killText = &add<Text>("KilledEnemies");
            handler = &add<Orrin_MissionHandler>("MissionHandler");
            handler->toFade = fade;
            handler->lastcheckpointtext = highlight;
            handler->killedEnemies = killText;
            // Runs within the build, so the fields it fills are in place before the handler wakes.
            // An empty function is allowed and leaves the handler without objectives.
            if (setUp) setUp(*handler);
        });
        rt.setTimeScale(1);
        step(1, 0.25);
    }

    // Inactive unless asked otherwise, so that finding it active later shows the handler switched
    // it on.
    GameObject& object(std::string name, bool active = false) {
        GameObject& o = rt.createObject(std::move(name));
        o.setActive(active);
        return o;
    }
    // An entry without a Prefab: the handler switches AObject itself on and off and makes no copy.
    AssociatedObject plain(std::string name, bool disableOnNext = true) {
        AssociatedObject a;
        a.DisableOnNext = disableOnNext;
        a.AObject = &object(std::move(name));
        return a;
    }
    // A copy of a template placed at a marker object.
    AssociatedObject copy(std::string name, Vec3 at, bool disableOnNext = true) {
        AssociatedObject a;
        a.DisableOnNext = disableOnNext;
        // With a Prefab set, the handler makes a copy of it and AObject only marks the place. The
        // marker is active from the start, so its state says nothing about whether the copy was
        // made.
        a.Prefab = &rt.createTemplate(name + "Template");
        GameObject& place = object(name + "Place", true);
        place.transform().setPosition(at);
        a.AObject = &place;
        return a;
    }
    static Objective objective(ObjectiveTypes type, std::vector<AssociatedObject> objects) {
        Objective o;
        o.type = type;
        o.AsociatedObjects = std::move(objects);
        return o;
    }
    // `levels` entries, level `at` holding `objectives`.
    static std::vector<Level> levelsWith(int at, std::vector<Objective> objectives, int levels = 15) {
        // `at` must be below `levels`. The other entries are left without objectives.
        std::vector<Level> all(static_cast<std::size_t>(levels));
        all[static_cast<std::size_t>(at)].All = std::move(objectives);
        return all;
    }
    // An empty reference, or one whose object has been destroyed, counts as not active.
    static bool active(const Ref<GameObject>& o) { return o && o->activeSelf(); }

    // Progressed, then frames of 0.25 s until the fade has swapped the objectives.
    void progressThroughSwap() {
        handler->Progressed();
        // At scale 1 the swap comes after four frames; the limit of eight makes a fade that never
        // finishes fail the check below, not loop forever. A failed ASSERT leaves only this
        // helper, and the calling test goes on.
        for (int i = 0; i < 8 && handler->fadeIn; ++i) step(1, 0.25);
        ASSERT_FALSE(handler->fadeIn) << "the swap comes within 1 s of game time";
    }
};

// ---------------------------------------------------------------- creation

struct RigCase {
    // 0 picks `players`, 1 picks `players1`, and 2 picks neither.
    int selection;
    bool first, second;  // which rig gets prepared
};

class MissionHandlerRig : public MissionHandlerTest, public ::testing::WithParamInterface<RigCase> {};

TEST_P(MissionHandlerRig, StoredSelectionPreparesOneRig) {
    const RigCase& c = GetParam();
    // Both values must be set before loadHandler, which wakes the handler and runs its first
    // frame.
    prefs.setInt("Selection", c.selection);
    GlobalScripts::CurrLevelIndex = 7;
    GameObject* rigs[2] = {};
    loadHandler([&](Orrin_MissionHandler& h) {
        // The checks below go by child index, so the order counts: 0 is the body mesh, 1 the arms,
        // 2 the hands.
        for (GameObject*& rig : rigs) {
            rig = &object("Rig");
            add<SkinnedMeshRenderer>("Body", rig);
            rt.createObject("Arms", rig);
            rt.createObject("Hands", rig);
        }
        h.players = rigs[0];
        h.players1 = rigs[1];
    });
    // A prepared rig is switched on with its body renderer disabled and its hands hidden. The
    // other one stays as built, switched off with both still on, so those expectations are the
    // opposite of `prepared`. The arms stay on in either case.
    const bool prepared[2] = {c.first, c.second};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Transform& t = rigs[i]->transform();
        EXPECT_EQ(rigs[i]->activeSelf(), prepared[i]);
        EXPECT_EQ(t.child(0)->getComponent<SkinnedMeshRenderer>()->enabled(), !prepared[i]);
        EXPECT_TRUE(t.child(1)->activeSelf());
        EXPECT_EQ(t.child(2)->activeSelf(), !prepared[i]);
    }
    EXPECT_EQ(Orrin_MissionHandler::instance.get(), handler);
    EXPECT_EQ(handler->currentLevel, 7);
}

INSTANTIATE_TEST_SUITE_P(MissionHandlerSelection, MissionHandlerRig,
                         ::testing::Values(RigCase{0, true, false}, RigCase{1, false, true}, RigCase{2, false, false}));

// ---------------------------------------------------------------- start of the objectives

struct ClockCase {
    // The first objective has three objects in each case; the rows vary the level band, the
    // objective type and the counts the scene starts with.
    int level;
    ObjectiveTypes firstType;
    int sceneEnemies;  // Enemies as the scene leaves it
    int sceneKilled;
    float expectedTime;
    const char* expectedCounter;
};

class MissionHandlerClock : public MissionHandlerTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(MissionHandlerClock, InitSetsClockFromFirstObjectiveByLevelBand) {
    const ClockCase& c = GetParam();
    GlobalScripts::CurrLevelIndex = c.level;
    loadHandler([&](Orrin_MissionHandler& h) {
        h.Enemies = c.sceneEnemies;
        h.KilledEnem = c.sceneKilled;
        // The clock gets the enemy count times a number of seconds per enemy: 80 up to level 5, 60
        // for levels 6 to 10, 40 from 11. Three enemies give 240, 180 and 120.
        h.AllObjectives = levelsWith(c.level, {objective(c.firstType, {plain("A"), plain("B"), plain("C")})});
        // Set by the scene on purpose, so that the clearing on the first frame can be seen.
        h.Started = true;
    });
    EXPECT_FALSE(handler->Started) << "cleared by the first frame";
    handler->callOp("InitObjeiveMech");
    EXPECT_TRUE(handler->Started);
    EXPECT_EQ(handler->Progress, 0);
    EXPECT_FLOAT_EQ(Timer::timemanager->time, c.expectedTime);
    EXPECT_EQ(killText->text, c.expectedCounter);
}

// Levels 5 and 6, and 10 and 11, are the two sides of the band edges. In the row with 5 scene
// enemies the Kill objective overwrites them, hence "0/3". The Secure row keeps the scene's 2, so
// 2 x 80 = 160. A scene's kill count is kept, as "1/3" shows.
INSTANTIATE_TEST_SUITE_P(
    MissionHandlerBands, MissionHandlerClock,
    ::testing::Values(ClockCase{0, ObjectiveTypes::Kill, 0, 0, 240, "0/3"},
                      ClockCase{5, ObjectiveTypes::Kill, 0, 0, 240, "0/3"},
                      ClockCase{6, ObjectiveTypes::Kill, 0, 0, 180, "0/3"},
                      ClockCase{10, ObjectiveTypes::Kill, 0, 1, 180, "1/3"},
                      ClockCase{11, ObjectiveTypes::Kill, 5, 0, 120, "0/3"},
                      ClockCase{14, ObjectiveTypes::Kill, 0, 0, 120, "0/3"},
                      // Not a Kill objective: the scene's Enemies count, 0 gives a 0 s clock.
                      ClockCase{3, ObjectiveTypes::Secure, 2, 0, 160, "0/2"},
                      ClockCase{3, ObjectiveTypes::Rescue, 0, 0, 0, "0/0"}));

TEST_F(MissionHandlerTest, InitPlacesFirstObjectiveObjectsAndSwitches) {
    AssociatedObject enemy, copied, missing;
    GameObject *on = nullptr, *off = nullptr;
    loadHandler(
        [&](Orrin_MissionHandler& h) {
            enemy = plain("Enemy");
            copied = copy("Tank", {10, 0, 5});
            missing.Prefab = copied.Prefab;  // no place: skipped
            on = &object("SwitchedOn");
            off = &object("SwitchedOff", true);
            Objective first = objective(ObjectiveTypes::Kill, {enemy, copied, missing});
            first.Use = true;
            // The empty entry must be passed over without stopping the rest of the start.
            first.AsociatedObjectsToEnable = {on, nullptr};
            first.AsociatedObjectsToDisable = {off};
            h.AllObjectives = levelsWith(0, {first});
        },
        /*withClock=*/false);
    handler->InitObjeiveMech();

    // Read from the handler, because AllObjectives holds copies of the structs and Instanced is
    // filled in there, not in the locals. AObject can be checked through the locals, since both
    // refer to the same object.
    const std::vector<AssociatedObject>& placed = handler->AllObjectives[0].All[0].AsociatedObjects;
    EXPECT_TRUE(active(placed[0].AObject));
    ASSERT_TRUE(placed[1].Instanced);
    EXPECT_NE(placed[1].Instanced.get(), placed[1].Prefab.get());
    EXPECT_FALSE(placed[1].Instanced->isTemplate());
    EXPECT_EQ(placed[1].Instanced->transform().position(), (Vec3{10, 0, 5}));
    EXPECT_FALSE(placed[2].Instanced);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // The entry without a place is counted too: Enemies is the number of entries, not of objects
    // placed.
    EXPECT_EQ(handler->Enemies, 3);
    EXPECT_EQ(killText->text, "0/3") << "no clock in the scene: the other steps still run";
}

TEST_F(MissionHandlerTest, PreObjectiveOnlyAppliesFirstObjectiveSwitches) {
    AssociatedObject enemy;
    GameObject *on = nullptr, *off = nullptr;
    loadHandler([&](Orrin_MissionHandler& h) {
        enemy = plain("Enemy");
        on = &object("SwitchedOn");
        off = &object("SwitchedOff", true);
        Objective first = objective(ObjectiveTypes::Kill, {enemy});
        first.Use = true;
        first.AsociatedObjectsToEnable = {on};
        first.AsociatedObjectsToDisable = {off};
        h.AllObjectives = levelsWith(0, {first});
        // A value other than 0, so that the reset to the first objective is visible.
        h.Progress = 2;
    });
    handler->callOp("PreObjective");
    EXPECT_EQ(handler->Progress, 0);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // The switches are applied, but the objects wait for InitObjeiveMech, and Started stays false
    // for the same reason.
    EXPECT_FALSE(active(enemy.AObject));
    EXPECT_FALSE(handler->Started);
}

// ---------------------------------------------------------------- moving on

class MissionHandlerFade : public MissionHandlerTest, public ::testing::WithParamInterface<float> {};

TEST_P(MissionHandlerFade, FadesOneSecondOfGameTimeEachWaySwappingAtFullOpacity) {
    const float scale = GetParam();
    // Four frames at scale 1. At 0.5 each frame adds 0.125 s of game time, so eight are needed.
    const int framesPerHalf = static_cast<int>(4 / scale);  // frames of 0.25 s real time
    AssociatedObject removed, copied, kept, next;
    loadHandler([&](Orrin_MissionHandler& h) {
        removed = plain("Removed");
        copied = copy("Copied", {1, 2, 3});
        kept = plain("Kept", false);
        next = plain("Next");
        // The first objective holds one entry of each kind: switched off on leaving, copied from a
        // template, and kept.
        h.AllObjectives = levelsWith(0, {objective(ObjectiveTypes::Kill, {removed, copied, kept}),
                                         objective(ObjectiveTypes::Kill, {next})});
    });
    handler->InitObjeiveMech();
    // Taken now, because the reference inside the handler cannot be relied on to tell what became
    // of the copy after the swap.
    Ref<GameObject> copyMade = handler->AllObjectives[0].All[0].AsociatedObjects[1].Instanced;
    rt.setTimeScale(scale);
    handler->callOp("Progressed");
    EXPECT_TRUE(fade->gameObject().activeSelf());
    EXPECT_TRUE(handler->fading && handler->fadeIn && !handler->fadeOut);

    // Stops one frame short of full opacity, because the swap falls on the frame that reaches it.
    // At scale 1 the alphas are 0.25, 0.5 and 0.75.
    for (int i = 1; i < framesPerHalf; ++i) {
        step(1, 0.25);
        EXPECT_FLOAT_EQ(fade->color.a, static_cast<float>(i) / framesPerHalf);
        EXPECT_TRUE(active(removed.AObject)) << "nothing swaps before full opacity";
        EXPECT_FALSE(active(next.AObject));
    }
    step(1, 0.25);
    EXPECT_FLOAT_EQ(fade->color.a, 1);
    EXPECT_FALSE(active(removed.AObject));
    EXPECT_FALSE(copyMade) << "the copy is destroyed";
    EXPECT_TRUE(active(kept.AObject)) << "kept: not DisableOnNext";
    EXPECT_TRUE(active(next.AObject));
    // The new Kill objective has one object, and Enemies is set from it.
    EXPECT_EQ(handler->Enemies, 1);
    EXPECT_EQ(handler->TotalEnemies, 3) << "fixed by the first objective";
    EXPECT_TRUE(handler->fadeOut && !handler->fadeIn);

    // The way back mirrors the way up, and the image stays on until its alpha is 0.
    for (int i = 1; i < framesPerHalf; ++i) {
        step(1, 0.25);
        EXPECT_FLOAT_EQ(fade->color.a, 1 - static_cast<float>(i) / framesPerHalf);
        EXPECT_TRUE(fade->gameObject().activeSelf());
    }
    step(1, 0.25);
    EXPECT_FLOAT_EQ(fade->color.a, 0);
    EXPECT_FALSE(fade->gameObject().activeSelf());
    EXPECT_FALSE(handler->fading || handler->fadeIn || handler->fadeOut);
}

INSTANTIATE_TEST_SUITE_P(MissionHandlerTimeScales, MissionHandlerFade, ::testing::Values(1.0f, 0.5f));

TEST_F(MissionHandlerTest, ProgressedAfterLastObjectiveCleansUpWithoutFading) {
    AssociatedObject removed, copied, kept;
    loadHandler([&](Orrin_MissionHandler& h) {
        removed = plain("Removed");
        copied = copy("Copied", {});
        kept = plain("Kept", false);
        // A single objective, so the first Progressed already moves past the end and there is
        // nothing to fade to.
        h.AllObjectives = levelsWith(0, {objective(ObjectiveTypes::Kill, {removed, copied, kept})});
    });
    handler->InitObjeiveMech();
    Ref<GameObject> copyMade = handler->AllObjectives[0].All[0].AsociatedObjects[1].Instanced;
    handler->Progressed();
    EXPECT_FALSE(handler->fading);
    EXPECT_FALSE(fade->gameObject().activeSelf());
    EXPECT_FALSE(active(removed.AObject));
    // Holds right after the call, with no frame in between.
    EXPECT_TRUE(copyMade->isDestroyed());
    EXPECT_TRUE(active(copied.AObject)) << "a live copy is destroyed, its place left alone";
    EXPECT_TRUE(active(kept.AObject));

    // A second call past the end still raises Progress and runs the clean-up again, now with the
    // copy gone.
    step();
    handler->Progressed();
    EXPECT_EQ(handler->Progress, 2);
    EXPECT_FALSE(handler->fading);
    EXPECT_FALSE(active(copied.AObject)) << "with the copy gone, the clean-up switches its place off";
    // One second, in which a fade that had started would have brought the alpha to 1.
    step(4, 0.25);
    EXPECT_FLOAT_EQ(fade->color.a, 0);
}

TEST_F(MissionHandlerTest, LevelOutsideObjectivesLeavesObjectiveStepsWithoutEffect) {
    GlobalScripts::CurrLevelIndex = 20;
    loadHandler([&](Orrin_MissionHandler& h) {
        // Three levels, so the level index of 20 finds no entry. Enemies then keeps the value set
        // by the scene.
        h.AllObjectives = levelsWith(0, {objective(ObjectiveTypes::Kill, {plain("A")})}, 3);
        h.Enemies = 2;
    });
    handler->InitObjeiveMech();
    EXPECT_EQ(handler->Enemies, 2);
    // The clock is still set: 2 enemies at 40 s each, the rate of the highest band.
    EXPECT_FLOAT_EQ(Timer::timemanager->time, 80);
    EXPECT_EQ(killText->text, "0/2");
    for (int i = 0; i < 3; ++i) handler->Progressed();
    handler->PreObjective();
    handler->Pauseenemies();
    handler->EnemyKilled();
    // 2.5 s, longer than the 2 s of a complete fade out and in.
    step(10, 0.25);
    EXPECT_FALSE(handler->fading);
    EXPECT_EQ(handler->KilledEnem, 1) << "Enemies is not 0, so the kill counts";
}

// ---------------------------------------------------------------- scripted cases

struct ScriptCase {
    int level;
    int objects;                  // associated objects of the level's first objective
    // Indices into the first objective's objects.
    std::set<int> switchedOff;    // at Progress 2
    bool progressesAgain;         // "Progressed" once more after 3 s
};

class MissionHandlerScript : public MissionHandlerTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(MissionHandlerScript, SecondObjectiveSwitchesOffFirstObjectiveObjects) {
    const ScriptCase& c = GetParam();
    GlobalScripts::CurrLevelIndex = c.level;
    loadHandler([&](Orrin_MissionHandler& h) {
        std::vector<AssociatedObject> objects;
        // DisableOnNext is false, so the ordinary clean-up leaves these objects alone and any that
        // go off were switched by the script.
        for (int i = 0; i < c.objects; ++i) objects.push_back(plain("Object" + std::to_string(i), false));
        // Five objectives, so that Progress 3 is still inside the list when the script moves on by
        // itself.
        std::vector<Objective> list(5, objective(ObjectiveTypes::Secure, {}));
        list[0] = objective(ObjectiveTypes::Kill, objects);
        h.AllObjectives = levelsWith(c.level, list);
    });
    handler->InitObjeiveMech();
    // No frame passes between the calls, so the script's 3 s are counted from here.
    handler->Progressed();
    handler->Progressed();
    const auto& objects = handler->AllObjectives[c.level].All[0].AsociatedObjects;
    for (int i = 0; i < c.objects; ++i) EXPECT_EQ(active(objects[i].AObject), !c.switchedOff.count(i)) << i;

    // 11 x 0.25 = 2.75 s, just short of the delay; the twelfth frame reaches 3 s.
    step(11, 0.25);
    EXPECT_EQ(handler->Progress, 2);
    step(1, 0.25);
    EXPECT_EQ(handler->Progress, c.progressesAgain ? 3 : 2);
    // Four more seconds, long enough for a repeat that had armed itself again to show.
    step(16, 0.25);
    EXPECT_EQ(handler->Progress, c.progressesAgain ? 3 : 2) << "the repeat does not repeat itself";
}

INSTANTIATE_TEST_SUITE_P(MissionHandlerCases, MissionHandlerScript,
                         ::testing::Values(ScriptCase{11, 2, {1}, true}, ScriptCase{12, 3, {1}, true},
                                           ScriptCase{13, 4, {2, 3}, false}, ScriptCase{14, 2, {1}, false},
                                           // Fewer objects than the case names: no effect at all.
                                           ScriptCase{11, 1, {}, false}, ScriptCase{13, 3, {}, false},
                                           // Other levels have no case at Progress 2.
                                           ScriptCase{10, 2, {}, false}));

struct TextCase {
    int level;
    int progress;
    // Compared character for character, with the spelling and the spaces at the ends.
    const char* text;
    bool progressesAgain;
};

class MissionHandlerScriptText : public MissionHandlerTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(MissionHandlerScriptText, ShowsHighlightTextAtItsObjective) {
    const TextCase& c = GetParam();
    GlobalScripts::CurrLevelIndex = c.level;
    loadHandler([&](Orrin_MissionHandler& h) {
        // Six objectives, so that the highest case, Progress 4, is not the end of the list.
        h.AllObjectives = levelsWith(c.level, std::vector<Objective>(6, objective(ObjectiveTypes::Secure, {})));
    });
    handler->InitObjeiveMech();
    // The text is set within the call itself; only showing its frame waits.
    for (int i = 0; i < c.progress; ++i) handler->Progressed();
    EXPECT_EQ(highlight->text, c.text);
    step(1, 0.25);
    EXPECT_TRUE(highlightFrame->activeSelf()) << "shown after 0.1 s";
    // Eleven frames in all, 2.75 s. The next one reaches 3 s, when the text is hidden and, for
    // level 2, the script moves on.
    step(10, 0.25);
    EXPECT_EQ(handler->Progress, c.progress);
    step(1, 0.25);
    EXPECT_FALSE(highlightFrame->activeSelf()) << "hidden after 3 s";
    EXPECT_EQ(handler->Progress, c.progressesAgain ? c.progress + 1 : c.progress);
}

INSTANTIATE_TEST_SUITE_P(MissionHandlerTexts, MissionHandlerScriptText,
                         ::testing::Values(TextCase{1, 3, " Now Shoot Barral to Destroy Tank ", false},
                                           TextCase{1, 4, " Go to the Final Check Point. ", false},
                                           TextCase{2, 3, "Congratulations All prisoners are free Now", true}));

// ---------------------------------------------------------------- highlight texts

struct HighlightCase {
    const char* op;
    // Seconds of game time, counted from the call.
    double shownAt, hiddenAt;
};

class MissionHandlerHighlight : public MissionHandlerTest, public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(MissionHandlerHighlight, ShowsTextsParentBetweenItsTimes) {
    const HighlightCase& c = GetParam();
    loadHandler({});
    // The load has already run a frame, so game time does not start from 0 here.
    const double t0 = rt.time().time;
    EXPECT_TRUE(handler->callOp(c.op, std::string("Reach the hill")));
    EXPECT_EQ(highlight->text, "Reach the hill");
    // stepUntil runs past its target by less than one frame, about 0.017 s. The margin of 0.02 s
    // is wider, so this check still falls before the switch.
    stepUntil(t0 + c.shownAt - 0.02);
    EXPECT_FALSE(highlightFrame->activeSelf());
    stepUntil(t0 + c.shownAt + 0.02);
    EXPECT_TRUE(highlightFrame->activeSelf());
    stepUntil(t0 + c.hiddenAt - 0.02);
    EXPECT_TRUE(highlightFrame->activeSelf());
    stepUntil(t0 + c.hiddenAt + 0.02);
    EXPECT_FALSE(highlightFrame->activeSelf());

    // Without an argument the text is cleared; the earlier one does not stay.
    handler->callOp(c.op);  // a scene event without a text
    EXPECT_EQ(highlight->text, "");
}

INSTANTIATE_TEST_SUITE_P(MissionHandlerHighlights, MissionHandlerHighlight,
                         ::testing::Values(HighlightCase{"checklastobjective", 3, 8},
                                           HighlightCase{"settextontext", 0.1, 3}));

// ---------------------------------------------------------------- enemies

TEST_F(MissionHandlerTest, KillObjectiveKeepsCountingPastItsEnemies) {
    loadHandler([&](Orrin_MissionHandler& h) {
        h.AllObjectives = levelsWith(0, {objective(ObjectiveTypes::Kill, {plain("A"), plain("B")}),
                                         objective(ObjectiveTypes::Kill, {plain("C")})});
    });
    handler->InitObjeiveMech();
    // Three kills against two enemies: a Kill objective does not stop at 0, so Enemies ends at 2 -
    // 3 = -1.
    for (int i = 0; i < 3; ++i) Orrin_MissionHandler::instance->EnemyKilled();
    EXPECT_EQ(handler->Enemies, -1);
    EXPECT_EQ(handler->KilledEnem, 3);
    EXPECT_EQ(killText->text, "3/2");

    // The swap sets Enemies from the one object of the next objective, which discards the -1.
    progressThroughSwap();
    EXPECT_EQ(handler->Enemies, 1) << "a later Kill objective sets Enemies";
    // KilledEnem runs on across objectives, from 3 to 4, while the total remains the first
    // objective's 2.
    handler->callOp("EnemyKilled");
    EXPECT_EQ(killText->text, "4/2") << "but not the total after the slash";
}

TEST_F(MissionHandlerTest, KillDuringOtherObjectiveCountsOnlyWhileEnemiesLeft) {
    loadHandler([&](Orrin_MissionHandler& h) {
        h.AllObjectives = levelsWith(0, {objective(ObjectiveTypes::Kill, {plain("A"), plain("B")}),
                                         objective(ObjectiveTypes::Rescue, {plain("C")})});
    });
    handler->InitObjeiveMech();
    // One of two enemies is left. A Rescue objective does not set Enemies, so that 1 carries over
    // the swap.
    handler->EnemyKilled();
    progressThroughSwap();
    EXPECT_EQ(handler->Enemies, 1);
    handler->EnemyKilled();
    EXPECT_EQ(handler->Enemies, 0);
    EXPECT_EQ(killText->text, "2/2");
    // Outside a Kill objective a kill is ignored once Enemies is 0, so neither the count nor the
    // text changes.
    handler->EnemyKilled();
    EXPECT_EQ(handler->Enemies, 0);
    EXPECT_EQ(handler->KilledEnem, 2);
    EXPECT_EQ(killText->text, "2/2");
}

TEST_F(MissionHandlerTest, PauseAndResumeSwitchOnlyMarkedEnemiesOfKillObjectives) {
    AssociatedObject marked, unmarked, rescued;
    loadHandler([&](Orrin_MissionHandler& h) {
        marked = plain("Marked");
        // DisableOnNext is also the mark that pausing goes by, so this enemy stays on throughout.
        unmarked = plain("Unmarked", false);
        rescued = plain("Rescued");
        h.AllObjectives = levelsWith(0, {objective(ObjectiveTypes::Kill, {marked, unmarked}),
                                         objective(ObjectiveTypes::Rescue, {rescued})});
    });
    handler->InitObjeiveMech();
    handler->callOp("Pauseenemies");
    EXPECT_FALSE(active(marked.AObject));
    EXPECT_TRUE(active(unmarked.AObject));
    handler->callOp("Resumeenemies");
    EXPECT_TRUE(active(marked.AObject));

    // After the swap the current objective is the Rescue one, and pausing acts on the current
    // objective.
    progressThroughSwap();
    handler->Pauseenemies();
    EXPECT_TRUE(active(rescued.AObject)) << "not a Kill objective";
}

}  // namespace
}  // namespace orrin::testing
