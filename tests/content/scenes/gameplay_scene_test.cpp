/*
 * Builds the gameplay scene and plays it frame by frame, without installing a physics or
 * navigation service. A test sets the static level, ground and mode flags, loads the scene, steps
 * past the briefing's opening, presses OK and steps again before it looks at animals, clock,
 * cameras or panels. Expected values come largely from the level table in the source data folder.
 * One derived fixture puts altered data files in a packaged folder before the load, and a
 * parameterised one repeats the briefing check over the grounds and modes.
 */
#include "content/scenes/gameplay_scene.h"

#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "animals/enemy.h"
#include "animals/enemy_spawner.h"
#include "content/briefed_animals.h"
#include "content/art/palette.h"
#include "content/loaders/level_data.h"
#include "content/models/animals.h"
#include "hud/orrin_gameplay_ui_handler.h"
#include "missions/orrin_game_controller.h"
#include "missions/orrin_levels_controller.h"
#include "missions/timer.h"
#include "platform/app_folders.h"
#include "platform/bullet_time.h"
#include "platform/memory_prefs.h"
#include "platform/physics.h"
#include "platform/runtime.h"
#include "platform/settings_opener.h"
#include "screens/panel_ads.h"
#include "state/global_scripts.h"
#include "state/run_state_reset.h"
#include "support/temp_dir.h"

namespace orrin {
namespace {

using C = Orrin_Game_Controller;
using nlohmann::json;
constexpr double kFrame = 1.0 / 60;

class GamePlaySceneTest : public ::testing::Test {
protected:
    testing::RunStateReset runState;
    MemoryPrefs prefs;
    Runtime rt;
    // The tests' own copy of the levels, read apart from the scene so that the scene can be
    // measured against it. It stays as constructed if the file cannot be read, which the
    // constructor records as a failure.
    LevelTable table;

    GamePlaySceneTest() {
        rt.setPrefs(&prefs);
        rt.registerScene(SceneDef{"Orrin_Game_Play", content::buildGamePlay, {}});
        std::string error;
        auto shipped = loadLevelTable(std::filesystem::path(ORRIN_SOURCE_DATA_DIR) / "levels.json", &error);
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(shipped) << error;
        if (shipped) table = *shipped;
    }

    // The flags are read while the scene builds, so they are set before the load. Forest is raised
    // without lowering the other grounds, and the mode flags are kept opposite to each other;
    // tests that load several levels reset the run state between loads.
    void loadLevel(int level, bool challenge) {
        GlobalScripts::CurrLevelIndex = level;
        C::Forest = true;
        C::challenge = challenge;
        C::easy = !challenge;
        rt.loadSceneNow("Orrin_Game_Play");
    }

    void step(int frames) {
        for (int k = 0; k < frames; ++k) rt.frame(kFrame);
    }

    // Needs a loaded scene, since the button is used without a check. The result is the click's
    // own, so a caller can assert that the press was accepted.
    bool pressOk() { return rt.find("OkButton")->getComponent<Button>()->click(); }

    // Animals on the ground by species: every animal carries one "Heart".
    std::map<std::string, int> animalsBySpecies() const {
        // Keyed by the name of the animal's root object, which is why comparing with a level's
        // species names works. A species that is not on the ground has no entry rather than a
        // zero, so whole maps can be compared.
        std::map<std::string, int> out;
        // The heart zone sits in the body; its receiver knows the whole animal.
        for (GameObject* heart : rt.findAllWithTag("Heart")) ++out[heart->getComponent<HitReceiver>()->targetRoot().name()];
        return out;
    }
};

TEST_F(GamePlaySceneTest, PressingOkSpawnsTheLevelsAnimalsAndTheClockHoldsItsLimit) {
    // 0 and 59 are the ends of the level range, and isMission() decides below which expectations
    // apply to a level.
    for (int level : {0, 14, 15, 59}) {
        for (bool challenge : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(level) + (challenge ? " challenge" : " easy"));
            // The levels share static state, so each round starts from a clean run; otherwise the
            // flags and progress of the last hunt would carry over.
            testing::RunStateReset::reset();
            loadLevel(level, challenge);
            const LevelInfo* info = table.find(level);
            ASSERT_NE(info, nullptr);
            ASSERT_TRUE(Timer::timemanager);
            EXPECT_FLOAT_EQ(Timer::timemanager->time, info->time);
            step(2);
            EXPECT_FLOAT_EQ(rt.timeScale(), 1);  // the briefing released the world
            EXPECT_EQ(rt.find("InfraredBtn") != nullptr, challenge);

            std::map<std::string, int> expected;
            if (info->isMission()) {
                // Adds up rather than assigns, so a mix that lists one species in two entries
                // still matches a count taken by name.
                for (const MixEntry& entry : info->hunt(challenge).mix) expected[entry.animal] += entry.count;
                EXPECT_EQ(animalsBySpecies(), expected);  // the set-up places its mix before the briefing
            } else {
                // Only the showcase animal stands while the briefing is open.
                const std::map<std::string, int> showcase = {{"Showcase" + std::to_string(level), 1}};
                // The showcase animal has a name of its own, such as "Showcase0", so it cannot be
                // mistaken for one of the hunted species. The exact comparison after the OK also
                // proves that it has gone by then.
                EXPECT_EQ(animalsBySpecies(), showcase);
                EXPECT_EQ(rt.find("Player"), nullptr) << "the player is put away during the briefing";
                expected[info->hunt(challenge).animal] = info->animals;
            }
            ASSERT_TRUE(pressOk());
            step(1);
            // Compares the whole map, so a wrong count, a missing species and a stray extra animal
            // all fail here.
            EXPECT_EQ(animalsBySpecies(), expected);
            EXPECT_TRUE(GlobalScripts::GameStarted);

            step(60);
            // The clock has run for the 61 frames since the OK, one and then sixty. With a limit
            // of 120 that leaves 120 - 61/60, about 118.98. The two frames before the OK took
            // nothing off, although the time scale was already 1.
            EXPECT_NEAR(Timer::timemanager->time, info->time - 61 * kFrame, 1e-3);
        }
    }
}

// Level 13 challenge: the Bears its briefing names, and after a thermal view each
// animal wears its own coat again (once the Deer coat of the easy mode's level 13).
TEST_F(GamePlaySceneTest, AfterTheThermalViewEachAnimalWearsItsOwnCoatAgain) {
    for (const bool challenge : {true, false}) {
        SCOPED_TRACE(challenge ? "challenge" : "easy");
        testing::RunStateReset::reset();
        loadLevel(13, challenge);
        step(1);
        ASSERT_TRUE(pressOk());
        step(1);
        // Both modes place the level's full number of animals; what changes with the mode is the
        // species.
        const std::map<std::string, int> expected = {{challenge ? "Bear" : "Deer", table.find(13)->animals}};
        EXPECT_EQ(animalsBySpecies(), expected);
        if (!challenge) continue;  // the easy mode has no thermal view
        Orrin_LevelsController& lc = Orrin_LevelsController::instance(rt);
        // The coat is read from the body, the animal's first child, not from the root.
        const auto coatOf = [](const GameObject& animal) {
            return animal.transform().child(0)->getComponent<SkinnedMeshRenderer>()->material();
        };
        // Taken before the button is pressed, since the click replaces the materials. They are
        // compared by index afterwards, which relies on the list of animals keeping its order
        // through the view.
        std::vector<MaterialRef> coats;
        for (const Ref<GameObject>& animal : lc.Animals) coats.push_back(coatOf(*animal));
        // One second is left, and the three frames of 0.5 s below add up to 1.5 s, so the view
        // runs out within them.
        lc.infraTime = 1;  // a use about to end
        ASSERT_TRUE(rt.find("InfraredBtn")->getComponent<Button>()->click());
        // No frame is stepped after the click: the body's material changes inside the click
        // itself. The thermal materials are indexed by level, hence 13.
        EXPECT_EQ(coatOf(*lc.Animals.front()), lc.DummyMaterials[13]);
        for (int k = 0; k < 3; ++k) rt.frame(0.5);
        EXPECT_FALSE(lc.isInfrared);
        for (std::size_t k = 0; k < lc.Animals.size(); ++k) EXPECT_EQ(coatOf(*lc.Animals[k]), coats[k]) << k;
    }
}

// Everything here is checked straight after the click, without a frame between, so the handler
// itself has to disable the button, switch on the filter and the second camera, clear the fog and
// recolour the bodies.
TEST_F(GamePlaySceneTest, TheThermalButtonPassesItselfAndRecoloursTheAnimals) {
    loadLevel(5, true);
    step(1);
    pressOk();
    step(1);
    Button* thermal = rt.find("InfraredBtn")->getComponent<Button>();
    ASSERT_TRUE(thermal->click());
    Orrin_LevelsController& lc = Orrin_LevelsController::instance(rt);
    // The controller keeps the pressed button, which the binding must have passed along; comparing
    // the pointers shows that it is this button and not some other object.
    EXPECT_EQ(lc.infra_btn.get(), thermal);
    EXPECT_FALSE(thermal->interactable);
    EXPECT_TRUE(rt.find("FPSCamera")->getComponent<ColorFilter>()->enabled());
    EXPECT_TRUE(rt.find("AnimalCamera")->getComponent<Camera>()->enabled());
    EXPECT_FALSE(rt.renderSettings.fog);
    // Without animals the loop below would pass without checking anything.
    ASSERT_FALSE(lc.Animals.empty());
    for (const Ref<GameObject>& animal : lc.Animals)
        EXPECT_EQ(animal->transform().child(0)->getComponent<SkinnedMeshRenderer>()->material(), lc.DummyMaterials[5]);
}

TEST_F(GamePlaySceneTest, TheGroundIsDressedAndTheBriefingTyped) {
    C::Snow = true;
    GlobalScripts::CurrLevelIndex = 2;
    rt.loadSceneNow("Orrin_Game_Play");
    EXPECT_TRUE(rt.find("SnowSound") != nullptr);
    // The weather goes with the player, who is put away while the briefing is open.
    EXPECT_TRUE(Orrin_Game_Controller::instance(rt).Snowfalling->activeSelf());
    EXPECT_FLOAT_EQ(rt.renderSettings.fogDensity, 0.013f);
    // 200 frames are about 3.3 s, in which the typing must have got at least past the number of
    // kills.
    step(200);
    const std::string briefing = rt.find("ObjectiveText")->getComponent<Text>()->text;
    // rfind with position 0 can match at the very start alone, so this asks whether the text
    // begins with "Hunt" and the level's quota; what follows may still be incomplete.
    EXPECT_EQ(briefing.rfind("Hunt " + std::to_string(table.find(2)->kills), 0), 0u) << briefing;
}

// The result panels ask for an interstitial as they open, the pause panel for its cycle.
TEST_F(GamePlaySceneTest, ThePanelsAskTheAdLayerWhenTheyOpen) {
    rt.loadSceneNow("Orrin_Game_Play");
    // The panels are reached through the handler's references, so none of them has to be open. The
    // test reads the component that does the asking and its flag and opens nothing.
    const Orrin_GamePlay_UI_Handler& hud = *rt.findObjectOfType<Orrin_GamePlay_UI_Handler>(true);
    for (const auto& [panel, interstitial] : {std::pair{hud.successPanel.get(), true}, std::pair{hud.failedPanel.get(), true},
                                              std::pair{hud.pausedPanel.get(), false}}) {
        ASSERT_NE(panel, nullptr);
        const auto* ask = panel->getComponent<onenablefailsuccess>();
        ASSERT_NE(ask, nullptr) << panel->name();
        EXPECT_EQ(ask->isInterstitial, interstitial) << panel->name();
    }
}

TEST_F(GamePlaySceneTest, ALevelOutsideTheDataBuildsAndPlaysWithoutEffect) {
    // One past the last level and one before the first.
    for (int level : {60, -1}) {
        SCOPED_TRACE(level);
        testing::RunStateReset::reset();
        // Challenge mode, so that the thermal button exists for the click further down.
        loadLevel(level, true);
        step(2);
        // With no entry to take a limit from, the clock stands at 300.
        EXPECT_FLOAT_EQ(Timer::timemanager->time, 300);
        ASSERT_TRUE(pressOk());
        step(5);
        EXPECT_TRUE(animalsBySpecies().empty());
        // The press has no animals to recolour, and the per-level materials have 60 entries, so
        // neither 60 nor -1 is an index into them. Getting through the frames that follow is the
        // check.
        rt.find("InfraredBtn")->getComponent<Button>()->click();
        step(5);
    }
}

TEST_F(GamePlaySceneTest, EachGroundHasItsTerrainSunAndSkyAndThePlayerOverlooksTheSpawnPoints) {
    struct Case {
        // Points at the ground's static flag, so one loop body can raise a different flag for each
        // row.
        bool* flag;
        const char* sky;
        bool lake;
    };
    const Case kCases[] = {{&C::Forest, "ForestSky", true}, {&C::Snow, "SnowSky", false}, {&C::Desert, "DesertSky", false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.sky);
        // Without the reset the flag of the previous ground would still be raised beside the new
        // one.
        testing::RunStateReset::reset();
        *c.flag = true;
        GlobalScripts::CurrLevelIndex = 4;
        rt.loadSceneNow("Orrin_Game_Play");
        step(1);
        ASSERT_TRUE(pressOk());  // the player comes back from behind the briefing
        GameObject* ground = rt.find("Ground");
        ASSERT_NE(ground, nullptr);
        const HeightfieldCollider* surface = ground->getComponent<HeightfieldCollider>();
        // The height checks below sample this collider, so a missing or invalid surface has to
        // stop the test here.
        ASSERT_TRUE(surface && surface->valid());
        EXPECT_GE(surface->width, 200);
        const TerrainRenderer* drawn = ground->getComponent<TerrainRenderer>();
        ASSERT_TRUE(drawn && drawn->material && drawn->material->texture("_MainTex"));
        ASSERT_NE(rt.find("Directional Light")->getComponent<Light>(), nullptr);

        ASSERT_TRUE(rt.renderSettings.skybox);
        EXPECT_EQ(rt.renderSettings.skybox->name, c.sky);
        const Orrin_Game_Controller& controller = Orrin_Game_Controller::instance(rt);
        ASSERT_EQ(controller.skyboxes.size(), 3u);
        // Covers the skies of all three grounds on each load, not just the one in use: a sky
        // lacking one of its three gradient colours fails whichever ground is chosen.
        for (const MaterialRef& sky : controller.skyboxes)
            for (const char* colour : {"_TopColor", "_HorizonColor", "_BottomColor"}) EXPECT_EQ(sky->colors.count(colour), 1u);
        EXPECT_EQ(controller.TreeMesh.size() > 20, true);
        EXPECT_EQ(controller.TerrainMesh.size(), 1u);

        // Compares an object's height with the ground sampled at its own position, to a thousandth
        // of a unit, so both floating and sunken objects fail.
        const auto onSurface = [&](const GameObject& o) {
            const Vec3 p = o.transform().position();
            EXPECT_NEAR(p.y, surface->sampleHeight(p), 1e-3f) << o.path();
        };
        const GameObject* player = rt.find("Player");
        onSurface(*player);
        // The places for animals and those for the player are held to the same rule; three points
        // at least are wanted under each root.
        for (const char* root : {"Targets_Root", "Player_Root"}) {
            const GameObject* points = rt.find(root);
            ASSERT_GT(points->transform().childCount(), 2);
            for (int k = 0; k < points->transform().childCount(); ++k) onSurface(*points->transform().child(k));
        }
        // Spawn points lie ahead of the player, below the eye, within the camera's reach.
        const Camera* view = rt.find("FPSCamera")->getComponent<Camera>();
        EXPECT_EQ(view->clearFlags, Camera::Clear::Skybox);
        // The ground itself is drawn by the player's view (its layer is not the gun's).
        EXPECT_NE(view->cullingMask & (1u << ground->layer()), 0u) << "the terrain's layer " << ground->layer();
        const Vec3 eye = view->transform().position();
        const GameObject* spawns = rt.find("Targets_Root");
        for (int k = 0; k < spawns->transform().childCount(); ++k) {
            const Vec3 to = spawns->transform().child(k)->transform().position() - eye;
            // Above 0.2 means within about 78 degrees of the view's forward direction, so this
            // rules out points beside or behind the player without asking for them to be centred.
            EXPECT_GT(Vec3::dot(to.normalized(), view->transform().forward()), 0.2f);
            EXPECT_LT(to.length(), view->farClip);
        }
        const Camera* thermal = rt.find("AnimalCamera")->getComponent<Camera>();
        // The thermal camera adds to the player's view instead of replacing it: it clears depth
        // but not colour, comes later by its higher depth value, and its mask holds the single bit
        // of the animal layer.
        EXPECT_EQ(thermal->clearFlags, Camera::Clear::Depth);
        EXPECT_GT(thermal->depth, view->depth);
        EXPECT_EQ(thermal->cullingMask, 1u << content::models::kAnimalLayer);
        GameObject* water = rt.find("water");
        EXPECT_EQ(water != nullptr, c.lake);
    }
}

// The interface a player reads: on the reference screen, the OK inside the briefing
// panel, and the clock, counter and coins apart from each other.
TEST_F(GamePlaySceneTest, TheHudIsLaidOutOnTheScreen) {
    loadLevel(3, true);
    step(2);  // the challenge mode shows the thermal button
    // A Button's rectangle is preferred to a Text's, and that to an Image's, for an object that
    // carries several. A missing name is reported by the EXPECT, because a lambda that returns a
    // value cannot use ASSERT.
    auto rectOf = [&](const char* name) {
        GameObject* o = rt.find(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) return UiRect{};
        if (auto* b = o->getComponent<Button>()) return b->rect;
        if (auto* t = o->getComponent<Text>()) return t->rect;
        return o->getComponent<Image>() ? o->getComponent<Image>()->rect : UiRect{};
    };
    // Shared edges count as inside, so an element may sit flush against its container.
    auto inside = [](const UiRect& in, const UiRect& out) {
        return in.position.x >= out.position.x && in.position.y >= out.position.y &&
               in.position.x + in.size.x <= out.position.x + out.size.x &&
               in.position.y + in.size.y <= out.position.y + out.size.y;
    };
    // Strict comparisons, so touching is not overlapping: with one box from 0 to 10 and another
    // from 10 to 20 across, 10 < 10 is false and they count as apart.
    auto overlap = [](const UiRect& a, const UiRect& b) {
        return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
               a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
    };
    const UiRect screen{{0, 0}, {1280, 720}};
    const char* names[] = {"ObjectivePanel", "ObjectiveText", "OkButton", "timerText", "HuntedAnimal", "Cash",
                           "InfraredBtn"};
    for (const char* name : names) EXPECT_TRUE(inside(rectOf(name), screen)) << name;
    EXPECT_TRUE(inside(rectOf("OkButton"), rectOf("ObjectivePanel")));
    EXPECT_TRUE(inside(rectOf("ObjectiveText"), rectOf("ObjectivePanel")));
    EXPECT_FALSE(overlap(rectOf("OkButton"), rectOf("ObjectiveText")));
    EXPECT_FALSE(overlap(rectOf("timerText"), rectOf("HuntedAnimal")));
    EXPECT_FALSE(overlap(rectOf("timerText"), rectOf("Cash")));
    EXPECT_EQ(rt.find("fpsDisplay"), nullptr);  // off for players
}

// The briefing, the clock's "TIME UP" and the result and pause panels stand on one
// panel colour, and the menus' panels on the same, whatever part of the content
// builds them.
TEST_F(GamePlaySceneTest, EveryHudPanelTakesThePalettesPanelColour) {
    loadLevel(3, false);
    step(1);
    auto* hud = rt.findObjectOfType<Orrin_GamePlay_UI_Handler>();
    ASSERT_TRUE(hud);
    // The briefing panel is open and can be found by name; the other three are taken from the
    // handler, which holds them whether they are open or not.
    const std::pair<const char*, GameObject*> panels[] = {
        {"ObjectivePanel", rt.find("ObjectivePanel")},
        {"successPanel", hud->successPanel.get()},
        {"failedPanel", hud->failedPanel.get()},
        {"pausedPanel", hud->pausedPanel.get()},
    };
    for (const auto& [name, panel] : panels) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(panel);
        const Image* back = panel->getComponent<Image>();
        ASSERT_TRUE(back);
        const Color& c = back->color;
        const Color& want = content::palette::kPanel;
        // Compared channel by channel and exactly, alpha included, so a panel with a near copy of
        // the colour fails; the actual channels are printed then.
        EXPECT_TRUE(c.r == want.r && c.g == want.g && c.b == want.b && c.a == want.a)
            << c.r << " " << c.g << " " << c.b << " " << c.a;
    }
}

// The pause panel's Settings opens the settings panel over the paused hunt, and
// every button of the panel lies inside it.
TEST_F(GamePlaySceneTest, PauseSettingsOpensTheSettingsPanelAndLeavesTheHuntPaused) {
    // Counts the requests instead of opening anything, so the test can tell one press from none or
    // two.
    struct RecordingSettings : SettingsOpener {
        int opened = 0;
        void openSettings() override { ++opened; }
    } settings;
    rt.setService<SettingsOpener>(&settings);
    loadLevel(0, false);
    step(2);
    ASSERT_TRUE(pressOk());
    auto& hud = *rt.findObjectOfType<Orrin_GamePlay_UI_Handler>();
    // Calls the handler directly, so the test does not depend on the pause button.
    hud.OnTapPause();
    GameObject* panel = rt.find("pausedPanel");
    ASSERT_TRUE(panel && panel->activeSelf());
    const UiRect box = panel->getComponent<Image>()->rect;
    std::vector<std::string> labels;
    // Checks the vertical extent of each button and collects the names in the order the panel
    // holds them; the comparison after the loop then fixes both the set and the order.
    for (Button* b : panel->getComponentsInChildren<Button>()) {
        labels.push_back(b->gameObject().name());
        EXPECT_GE(b->rect.position.y, box.position.y) << labels.back();
        EXPECT_LE(b->rect.position.y + b->rect.size.y, box.position.y + box.size.y) << labels.back();
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"ResumeButton", "RestartButton", "SettingsButton", "HomeButton"}));
    ASSERT_TRUE(rt.find("SettingsButton")->getComponent<Button>()->click());
    EXPECT_EQ(settings.opened, 1);
    EXPECT_TRUE(panel->activeSelf());
    // Opening the settings must not resume the hunt: the time scale stays at the paused value, the
    // game stays stopped and the same scene stays active.
    EXPECT_FLOAT_EQ(rt.timeScale(), Orrin_GamePlay_UI_Handler::kPausedTimeScale);
    EXPECT_FALSE(GlobalScripts::GameStarted);
    EXPECT_EQ(rt.activeScene()->name(), "Orrin_Game_Play");

    // Without the service (a headless run) it only says so.
    rt.setService<SettingsOpener>(nullptr);
    rt.find("SettingsButton")->getComponent<Button>()->click();
    EXPECT_EQ(settings.opened, 1);
    EXPECT_TRUE(rt.log().contains("settings: this run has no settings panel"));
}

TEST_F(GamePlaySceneTest, AnimalsWearTheirCoatUntilTheThermalViewMakesThemGlow) {
    loadLevel(3, true);
    const Orrin_LevelsController& lc = Orrin_LevelsController::instance(rt);
    // One coat and one thermal material for each of the 60 levels, both indexed by level number.
    ASSERT_EQ(lc.StandredMaterial.size(), 60u);
    ASSERT_EQ(lc.DummyMaterials.size(), 60u);
    // The two sets are told apart by "_Heat", 0 for a coat and 1 for a thermal material; the
    // thermal one must also carry an emission colour.
    for (std::size_t k = 0; k < 60; ++k) {
        EXPECT_EQ(lc.StandredMaterial[k]->getFloat("_Heat"), 0) << k;
        EXPECT_EQ(lc.DummyMaterials[k]->getFloat("_Heat"), 1) << k;
        EXPECT_EQ(lc.DummyMaterials[k]->colors.count("_EmissionColor"), 1u) << k;
    }
    step(1);
    pressOk();
    step(1);
    ASSERT_FALSE(lc.Animals.empty());
    GameObject& animal = *lc.Animals.front();
    // Level 3 is loaded, so its animals wear entry 3.
    EXPECT_EQ(animal.transform().child(0)->getComponent<SkinnedMeshRenderer>()->material(), lc.StandredMaterial[3]);
    rt.find("InfraredBtn")->getComponent<Button>()->click();
    // The body changes at the click, but its other parts take the material over from it, so they
    // are given a frame before they are checked.
    step(1);
    for (const MeshRenderer* part : animal.getComponentsInChildren<MeshRenderer>()) {
        // Tusks and horns keep a material of their own and do not glow.
        if (part->gameObject().name() == "Tusks" || part->gameObject().name() == "Horns") continue;
        EXPECT_EQ(part->material(), lc.DummyMaterials[3]) << part->gameObject().path();
    }
}

// Plays the scene from data files in a temporary packaged folder. The folder has to be filled and
// registered before the load, since the scene reads its level table while it is built.
class GamePlaySceneDataTest : public GamePlaySceneTest {
protected:
    // The shipped file as raw text, for tests that alter it. A file that cannot be opened gives an
    // empty string, on which the tests' own search or parsing fails.
    static std::string shippedText() {
        std::ifstream in(std::filesystem::path(ORRIN_SOURCE_DATA_DIR) / "levels.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    test::TempDir dir;
    AppFolders folders;

    // Null leaves levels.json out, so the folder exists but the file does not. Other files can be
    // put beside it before the scene is loaded.
    void usePackagedFolder(const char* levelsJson) {
        folders.packaged = dir.path();
        if (levelsJson) std::ofstream(dir.path() / "levels.json") << levelsJson;
        rt.setService<AppFolders>(&folders);
    }

    // Level 0 as the built-in table (the shipped file) has it.
    void expectBuiltInTable() {
        // Expects level 0 in easy mode to be loaded but not yet stepped, so that the clock still
        // shows its full limit. It then starts the hunt, since a table that loads also has to
        // place its animals.
        EXPECT_TRUE(rt.log().contains("playing the built-in level table"));
        const LevelInfo& builtIn = *builtInLevelTable().find(0);
        EXPECT_FLOAT_EQ(Timer::timemanager->time, builtIn.time);
        step(1);
        ASSERT_TRUE(pressOk());
        step(1);
        EXPECT_EQ(animalsBySpecies(), (std::map<std::string, int>{{builtIn.easy.animal, builtIn.animals}}));
    }
};

TEST_F(GamePlaySceneDataTest, ReadsTheLevelsFromThePackagedFolder) {
    std::string shipped = shippedText();
    // Matches the spelling of the shipped entry exactly, spaces included; if the data file is laid
    // out differently, the assertion below stops the test instead of playing an unchanged file.
    const std::string marker = "{\"level\": 0, \"time\": 120,";
    const auto at = shipped.find(marker);
    ASSERT_NE(at, std::string::npos);
    shipped.replace(at, marker.size(), "{\"level\": 0, \"time\": 77,");
    usePackagedFolder(shipped.c_str());
    loadLevel(0, false);
    // 77 is not the shipped limit of 120, so reading it proves that the packaged file was used and
    // not the built-in table.
    EXPECT_FLOAT_EQ(Timer::timemanager->time, 77);
}

TEST_F(GamePlaySceneDataTest, AMissingFileFallsBackToTheBuiltInTable) {
    usePackagedFolder(nullptr);
    loadLevel(0, false);
    EXPECT_TRUE(rt.log().contains("cannot read the file"));
    expectBuiltInTable();
}

TEST_F(GamePlaySceneDataTest, AMalformedFileFallsBackToTheBuiltInTable) {
    // Ends in the middle of a list, so the text does not parse at all.
    usePackagedFolder("{\"levels\": [");
    loadLevel(0, false);
    expectBuiltInTable();
}

// The error line once dumped the bad value whole, recursively: 100,000 lists deep
// overflowed the stack.
TEST_F(GamePlaySceneDataTest, AFileNestedTooDeepFallsBackToTheBuiltInTable) {
    // The brackets balance, so depth is the one thing wrong with the lists: 100,000 levels against
    // the 16 that the message allows.
    const std::string deep = "{\"levels\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    usePackagedFolder(deep.c_str());
    loadLevel(0, false);
    EXPECT_TRUE(rt.log().contains("nested deeper than 16 levels of lists and objects; playing the built-in level table"));
    expectBuiltInTable();
}

// One bad entry in the packaged file: that level plays its built-in entry, logged;
// the file's other levels are played as the file has them.
TEST_F(GamePlaySceneDataTest, ABadEntryFallsBackToThatLevelsBuiltInEntryOnly) {
    json doc = json::parse(shippedText());
    // Marks the file's levels with a time that tells them from the built-in ones. Level 3 must
    // then show 77, while level 4, whose kills are made unacceptable next, must show its built-in
    // time.
    for (json& level : doc["levels"]) level["time"] = 77;
    doc["levels"][4]["kills"] = 99;
    const std::string text = doc.dump();
    usePackagedFolder(text.c_str());
    for (const int level : {3, 4}) {
        testing::RunStateReset::reset();
        loadLevel(level, false);
        EXPECT_FLOAT_EQ(Timer::timemanager->time, level == 4 ? builtInLevelTable().find(4)->time : 77) << level;
        // The whole-table fallback must not be logged, while the complaint about level 4 is
        // expected even when level 3 is played, because the table is checked in full on each load.
        EXPECT_FALSE(rt.log().contains("playing the built-in level table"));
        EXPECT_TRUE(rt.log().contains("level 4: kills (99)"));
        EXPECT_TRUE(rt.log().contains("playing the built-in level 4"));
    }
}

// Hostile numbers in the packaged missions.json: the bad set-up is logged and its level
// places its animals at the hunting spots; every animal stands at a real place.
TEST_F(GamePlaySceneDataTest, AMissionSetUpWithNumbersThatAreNotSaneIsLoggedAndLeftOut) {
    // No levels.json, so the levels come from the built-in table and the mission file written next
    // is the one altered input.
    usePackagedFolder(nullptr);
    std::ofstream(dir.path() / "missions.json")
        << R"({"missions": [{"level": 15, "spots": [[155, 1e300], [82, -27]]},
                            {"level": 16, "spots": [[168, 1], [95, -16], [132, -33], [169, 20], [96, 3], [133, -14]],
                             "spawners": [{"at": [75, 15], "size": [1e300, 40], "max": 1e300, "animals": ["Pig"]}]}]})";
    // Mission 15 fails on its first spot, whose bearing of 1e300 lies far outside -180 to 180.
    // Mission 16 has spots in range but a spawner with a width of 1e300. Both complaints are
    // expected whichever of the two levels is loaded.
    for (const int level : {15, 16}) {
        SCOPED_TRACE(level);
        testing::RunStateReset::reset();
        loadLevel(level, false);
        step(2);
        ASSERT_TRUE(pressOk());
        step(1);
        // Checked first, because the loop over positions would pass with no animals at all.
        EXPECT_FALSE(animalsBySpecies().empty());
        for (const Enemy* animal : rt.findObjectsOfType<Enemy>())
            EXPECT_TRUE(animal->transform().position().isFinite()) << animal->gameObject().path();
        EXPECT_TRUE(rt.log().contains("mission set-ups: " + (dir.path() / "missions.json").string() +
                                      ": mission 0 (level 15): spots[0] wants [distance 0-400, bearing -180 to 180]"));
        EXPECT_TRUE(rt.log().contains("mission 1 (level 16): spawners[0].size wants"));
        // The refused set-up must not leave its spawner in the scene either.
        EXPECT_TRUE(rt.findObjectsOfType<EnemySpawner>().empty());
    }
}

// Goes through the 60 levels in easy mode and asks merely that the OK works and that animals stand
// there; which animals they are is checked by the briefing test below.
TEST_F(GamePlaySceneDataTest, EveryBuiltInLevelIsPlayable) {
    usePackagedFolder(nullptr);
    for (int level = 0; level < 60; ++level) {
        SCOPED_TRACE(level);
        testing::RunStateReset::reset();
        loadLevel(level, false);
        step(2);
        ASSERT_TRUE(pressOk());
        step(1);
        EXPECT_FALSE(animalsBySpecies().empty());
    }
}

// Every level of both modes on all three grounds places the animals its briefing
// names: exactly the mix of a mission; the briefed species of a single-species level,
// all of them in its own coat, the briefing's count being the quota with spares placed.
struct GroundAndMode {
    // The address of the ground's static flag, so the test can raise the right one through the
    // parameter.
    bool* ground;
    const char* name;
    bool challenge;
};

// googletest finds this by overload and prints the name in its messages instead of the bytes of
// the struct.
void PrintTo(const GroundAndMode& mode, std::ostream* out) { *out << mode.name; }

class GamePlaySceneBriefingTest : public GamePlaySceneTest, public ::testing::WithParamInterface<GroundAndMode> {};

TEST_P(GamePlaySceneBriefingTest, EveryLevelPlacesTheAnimalsItsBriefingNames) {
    const GroundAndMode mode = GetParam();
    // Counted across the levels for the check at the end: a level without spawners is fine, but if
    // none turned up the species check inside the loop would have tested nothing.
    int spawners = 0;
    for (int level = 0; level < 60; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        testing::RunStateReset::reset();
        // Sets the flags by hand instead of calling loadLevel, which would raise Forest beside the
        // ground under test.
        GlobalScripts::CurrLevelIndex = level;
        *mode.ground = true;
        C::challenge = mode.challenge;
        C::easy = !mode.challenge;
        rt.loadSceneNow("Orrin_Game_Play");
        step(1);
        ASSERT_TRUE(pressOk());
        step(1);
        // What the briefing types, from the scene's own quota and time limit.
        const Orrin_LevelsController& lc = Orrin_LevelsController::instance(rt);
        const auto& ui = *rt.find("GamePlayUI")->getComponent<Orrin_GamePlay_UI_Handler>();
        const LevelInfo& info = *table.find(level);
        ASSERT_EQ(ui.kills.at(level), info.kills);  // the quota stays the level's
        const auto briefed = orrin::testing::briefedAnimals(level, mode.challenge, ui.kills.at(level), lc.TimeCount.at(level));
        const std::map<std::string, int> placed = animalsBySpecies();
        if (info.isMission()) {
            // For a mission the briefing names the complete mix, so species and counts must agree
            // exactly.
            EXPECT_EQ(placed, briefed);
            // Spawned animals count toward the quota too: spawners draw only briefed species.
            for (const EnemySpawner* spawner : rt.findObjectsOfType<EnemySpawner>()) {
                ++spawners;
                // A spawner adds animals later in the hunt, so its list of candidates is checked
                // here rather than what it has placed so far.
                for (const Ref<GameObject>& species : spawner->Objectman) EXPECT_EQ(briefed.count(species->name()), 1u) << species->name();
            }
            continue;
        }
        ASSERT_EQ(briefed.size(), 1u);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed.begin()->first, briefed.begin()->first);
        // The level's own number of animals is placed, and the next line asks that it covers the
        // quota in the briefing, so the hunt can be won with the animals on the ground.
        EXPECT_EQ(placed.begin()->second, info.animals);
        EXPECT_GE(placed.begin()->second, briefed.begin()->second);
        for (const Ref<GameObject>& animal : lc.Animals)
            EXPECT_EQ(animal->transform().child(0)->getComponent<SkinnedMeshRenderer>()->material(),
                      lc.StandredMaterial.at(level));
    }
    EXPECT_GE(spawners, 5) << "the missions' spawner areas were there to check";
}

// Six combinations of 60 levels make 360 scene loads. The last argument turns the names into test
// name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(GroundsAndModes, GamePlaySceneBriefingTest,
                         ::testing::Values(GroundAndMode{&C::Forest, "ForestEasy", false},
                                           GroundAndMode{&C::Forest, "ForestChallenge", true},
                                           GroundAndMode{&C::Snow, "SnowEasy", false},
                                           GroundAndMode{&C::Snow, "SnowChallenge", true},
                                           GroundAndMode{&C::Desert, "DesertEasy", false},
                                           GroundAndMode{&C::Desert, "DesertChallenge", true}),
                         [](const ::testing::TestParamInfo<GroundAndMode>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orrin
