/*
 * Loads the gameplay scene into a Runtime, runs it frame by frame and compares what stands in it
 * with the level table, the chosen ground and the expected interface. A test sets the static level
 * and mode choices, loads the scene, steps through the briefing and presses OK, which brings in
 * the player and, on single-species levels, the animals to hunt. Those statics outlive a scene, so
 * tests that load several levels reset them before each load. The second fixture puts its own data
 * folder in place before loading, to test where the level table comes from and what replaces a bad
 * one.
 */
#include "content/gameplay_scene.h"

#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "content/level_data.h"
#include "content/models/animals.h"
#include "platform/memory_prefs.h"
#include "support/temp_dir.h"
#include "missions/orrin_game_controller.h"
#include "missions/orrin_levels_controller.h"
#include "missions/timer.h"
#include "platform/app_folders.h"
#include "platform/physics.h"
#include "platform/bullet_time.h"
#include "platform/runtime.h"
#include "state/global_scripts.h"
#include "state/run_state_reset.h"

namespace orrin {
namespace {

using C = Orrin_Game_Controller;
constexpr double kFrame = 1.0 / 60;

// The runtime keeps a pointer to prefs, so prefs is declared before rt and is destroyed after it.
// The scene is only registered here; nothing is built until a test loads it.
class GamePlaySceneTest : public ::testing::Test {
protected:
    testing::RunStateReset runState;
    MemoryPrefs prefs;
    Runtime rt;
    LevelTable table;

    GamePlaySceneTest() {
        rt.setPrefs(&prefs);
        rt.registerScene(SceneDef{"Orrin_Game_Play", content::buildGamePlay, {}});
        std::string error;
        // The tests read the shipped table themselves, so their expected numbers come from the
        // data and not from the scene under test. On failure the table stays empty and the error
        // is reported.
        auto shipped = loadLevelTable(std::filesystem::path(ORRIN_SOURCE_DATA_DIR) / "levels.json", &error);
        EXPECT_TRUE(shipped) << error;
        if (shipped) table = *shipped;
    }

    // The statics must be set before the load, because the scene is built for the level and mode
    // they hold at that moment. Easy is kept as the opposite of challenge. The ground is Forest; a
    // test that wants another one sets the flags itself.
    void loadLevel(int level, bool challenge) {
        GlobalScripts::CurrLevelIndex = level;
        C::Forest = true;
        C::challenge = challenge;
        C::easy = !challenge;
        rt.loadSceneNow("Orrin_Game_Play");
    }

    // Runs whole frames of a fixed length, so 60 of them are one second of real time and results
    // do not depend on the machine's speed.
    void step(int frames) {
        for (int k = 0; k < frames; ++k) rt.frame(kFrame);
    }

    // Needs a loaded scene, since the button is looked up by name and used at once. The result is
    // whether the click was accepted.
    bool pressOk() { return rt.find("OkButton")->getComponent<Button>()->click(); }

    // Animals on the ground by species: every animal carries one "Heart".
    std::map<std::string, int> animalsBySpecies() const {
        // Counts by the name of the animal's root object, so two Pigs and a Deer give {Deer: 1,
        // Pig: 2}. An empty map means that no heart was found.
        std::map<std::string, int> out;
        // The heart zone sits in the body; its receiver knows the whole animal.
        for (GameObject* heart : rt.findAllWithTag("Heart")) ++out[heart->getComponent<HitReceiver>()->targetRoot().name()];
        return out;
    }
};

// Levels 0 and 14 are the ends of the single-species range, 15 and 59 the ends of the mission
// range; the two kinds place their animals at different moments. Each is played in both modes.
TEST_F(GamePlaySceneTest, PressingOkSpawnsTheLevelsAnimalsAndTheClockHoldsItsLimit) {
    for (int level : {0, 14, 15, 59}) {
        for (bool challenge : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(level) + (challenge ? " challenge" : " easy"));
            // The previous pass left its level, mode and started flag in statics, which loading a
            // scene does not promise to clear.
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
                for (const MixEntry& entry : info->mix) expected[entry.animal] += entry.count;
                EXPECT_EQ(animalsBySpecies(), expected);  // the set-up places its mix before the briefing
            } else {
                // Only the showcase animal stands while the briefing is open.
                const std::map<std::string, int> showcase = {{"Showcase" + std::to_string(level), 1}};
                EXPECT_EQ(animalsBySpecies(), showcase);
                EXPECT_EQ(rt.find("Player"), nullptr) << "the player is put away during the briefing";
                // Level 14 borrows its species from level 1 but keeps its own count, so the
                // species comes from the template's row and the number from info.
                const int templateLevel = level == 14 ? 1 : level;
                expected[table.find(templateLevel)->animal] = info->animals;
            }
            // On a single-species level this click swaps the showcase animal for the real ones; on
            // a mission the animals already stand there and must stay the same.
            ASSERT_TRUE(pressOk());
            step(1);
            EXPECT_EQ(animalsBySpecies(), expected);
            EXPECT_TRUE(GlobalScripts::GameStarted);

            step(60);
            // One frame ran after the click and 60 more here, so 61 / 60 s, about 1.017 s, has
            // gone: a limit of 120 s reads about 118.983. The two frames before OK are not in the
            // sum, which shows that the clock waits for the briefing.
            EXPECT_NEAR(Timer::timemanager->time, info->time - 61 * kFrame, 1e-3);
        }
    }
}

TEST_F(GamePlaySceneTest, LevelThirteenUsesTheFirstTemplate) {
    loadLevel(13, false);
    step(1);
    pressOk();
    // As with level 14, two rows are combined: the species of level 0 and the count of level 13.
    const std::map<std::string, int> expected = {{table.find(0)->animal, table.find(13)->animals}};
    EXPECT_EQ(animalsBySpecies(), expected);
}

// Thermal view is tried on level 5 in challenge mode, the mode in which the button exists. One
// click has to reach the controller, the cameras, the fog and the animals' materials together.
TEST_F(GamePlaySceneTest, TheThermalButtonPassesItselfAndRecoloursTheAnimals) {
    loadLevel(5, true);
    step(1);
    pressOk();
    step(1);
    Button* thermal = rt.find("InfraredBtn")->getComponent<Button>();
    ASSERT_TRUE(thermal->click());
    Orrin_LevelsController& lc = Orrin_LevelsController::instance(rt);
    // The controller must hold the very button that was clicked, which shows that the click
    // handler passed it on.
    EXPECT_EQ(lc.infra_btn.get(), thermal);
    EXPECT_FALSE(thermal->interactable);
    EXPECT_TRUE(rt.find("FPSCamera")->getComponent<ColorFilter>()->enabled());
    EXPECT_TRUE(rt.find("AnimalCamera")->getComponent<Camera>()->enabled());
    EXPECT_FALSE(rt.renderSettings.fog);
    // Without an animal the loop below would pass without checking anything.
    ASSERT_FALSE(lc.Animals.empty());
    for (const Ref<GameObject>& animal : lc.Animals)
        EXPECT_EQ(animal->transform().child(0)->getComponent<SkinnedMeshRenderer>()->material(), lc.DummyMaterials[5]);
}

TEST_F(GamePlaySceneTest, TheGroundIsDressedAndTheBriefingTyped) {
    // Sets the ground directly because loadLevel would choose Forest.
    C::Snow = true;
    GlobalScripts::CurrLevelIndex = 2;
    rt.loadSceneNow("Orrin_Game_Play");
    EXPECT_TRUE(rt.find("SnowSound") != nullptr);
    // The weather goes with the player, who is put away while the briefing is open.
    EXPECT_TRUE(Orrin_Game_Controller::instance(rt).Snowfalling->activeSelf());
    EXPECT_FLOAT_EQ(rt.renderSettings.fogDensity, 0.013f);
    // The sentence is typed out over time; 200 frames give it a little over three seconds.
    step(200);
    const std::string briefing = rt.find("ObjectiveText")->getComponent<Text>()->text;
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // "Hunt " and the level's quota. The rest of the sentence is not compared.
    EXPECT_EQ(briefing.rfind("Hunt " + std::to_string(table.find(2)->kills), 0), 0u) << briefing;
}

// The table covers 0 to 59, so 60 and -1 are the nearest levels outside it on either side. Lookups
// by level must cope with both, from the build through OK to the thermal button.
TEST_F(GamePlaySceneTest, ALevelOutsideTheDataBuildsAndPlaysWithoutEffect) {
    for (int level : {60, -1}) {
        SCOPED_TRACE(level);
        testing::RunStateReset::reset();
        loadLevel(level, true);
        step(2);
        // With no row to read a limit from, the clock starts at 300 seconds.
        EXPECT_FLOAT_EQ(Timer::timemanager->time, 300);
        ASSERT_TRUE(pressOk());
        step(5);
        EXPECT_TRUE(animalsBySpecies().empty());
        rt.find("InfraredBtn")->getComponent<Button>()->click();
        step(5);
    }
}

TEST_F(GamePlaySceneTest, EachGroundHasItsTerrainSunAndSkyAndThePlayerOverlooksTheSpawnPoints) {
    // The flag is a pointer so that each case can switch on its own static after the reset has
    // cleared the choice of the case before.
    struct Case {
        bool* flag;
        const char* sky;
        bool lake;
    };
    const Case kCases[] = {{&C::Forest, "ForestSky", true}, {&C::Snow, "SnowSky", false}, {&C::Desert, "DesertSky", false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.sky);
        testing::RunStateReset::reset();
        *c.flag = true;
        GlobalScripts::CurrLevelIndex = 4;
        rt.loadSceneNow("Orrin_Game_Play");
        step(1);
        ASSERT_TRUE(pressOk());  // the player comes back from behind the briefing
        GameObject* ground = rt.find("Ground");
        ASSERT_NE(ground, nullptr);
        const HeightfieldCollider* surface = ground->getComponent<HeightfieldCollider>();
        ASSERT_TRUE(surface && surface->valid());
        EXPECT_GE(surface->width, 200);
        const TerrainRenderer* drawn = ground->getComponent<TerrainRenderer>();
        ASSERT_TRUE(drawn && drawn->material && drawn->material->texture("_MainTex"));
        ASSERT_NE(rt.find("Directional Light")->getComponent<Light>(), nullptr);

        ASSERT_TRUE(rt.renderSettings.skybox);
        EXPECT_EQ(rt.renderSettings.skybox->name, c.sky);
        const Orrin_Game_Controller& controller = Orrin_Game_Controller::instance(rt);
        ASSERT_EQ(controller.skyboxes.size(), 3u);
        for (const MaterialRef& sky : controller.skyboxes)
            for (const char* colour : {"_TopColor", "_HorizonColor", "_BottomColor"}) EXPECT_EQ(sky->colors.count(colour), 1u);
        EXPECT_EQ(controller.TreeMesh.size() > 20, true);
        EXPECT_EQ(controller.TerrainMesh.size(), 1u);

        // The ground's height is sampled at the object's own position, so an object that floats or
        // is sunk by more than a millimetre fails, and the message gives its path.
        const auto onSurface = [&](const GameObject& o) {
            const Vec3 p = o.transform().position();
            EXPECT_NEAR(p.y, surface->sampleHeight(p), 1e-3f) << o.path();
        };
        const GameObject* player = rt.find("Player");
        onSurface(*player);
        for (const char* root : {"Targets_Root", "Player_Root"}) {
            const GameObject* points = rt.find(root);
            // Guards the loop: a root with few or no points would otherwise pass almost unchecked.
            ASSERT_GT(points->transform().childCount(), 2);
            for (int k = 0; k < points->transform().childCount(); ++k) onSurface(*points->transform().child(k));
        }
        // Spawn points lie ahead of the player, below the eye, within the camera's reach.
        const Camera* view = rt.find("FPSCamera")->getComponent<Camera>();
        EXPECT_EQ(view->clearFlags, Camera::Clear::Skybox);
        const Vec3 eye = view->transform().position();
        const GameObject* spawns = rt.find("Targets_Root");
        for (int k = 0; k < spawns->transform().childCount(); ++k) {
            const Vec3 to = spawns->transform().child(k)->transform().position() - eye;
            // For unit vectors the dot product is the cosine of the angle between them, so above
            // 0.2 means within about 78 degrees of the view direction. A point behind the player
            // would give a negative value.
            EXPECT_GT(Vec3::dot(to.normalized(), view->transform().forward()), 0.2f);
            EXPECT_LT(to.length(), view->farClip);
        }
        const Camera* thermal = rt.find("AnimalCamera")->getComponent<Camera>();
        EXPECT_EQ(thermal->clearFlags, Camera::Clear::Depth);
        // The thermal camera has the higher depth, clears depth only and has just the animal
        // layer's bit in its mask, so it adds animals to the main view instead of replacing it.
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
    // A button's own rectangle is preferred over that of a text or image on the same object, since
    // it is the area that reacts to a click. A missing object fails here by name, and the empty
    // rectangle lets the other checks run on.
    auto rectOf = [&](const char* name) {
        GameObject* o = rt.find(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) return UiRect{};
        if (auto* b = o->getComponent<Button>()) return b->rect;
        if (auto* t = o->getComponent<Text>()) return t->rect;
        return o->getComponent<Image>() ? o->getComponent<Image>()->rect : UiRect{};
    };
    auto inside = [](const UiRect& in, const UiRect& out) {
        return in.position.x >= out.position.x && in.position.y >= out.position.y &&
               in.position.x + in.size.x <= out.position.x + out.size.x &&
               in.position.y + in.size.y <= out.position.y + out.size.y;
    };
    // The comparisons are strict, so rectangles that only touch do not overlap: one from x = 0 to
    // 10 and another starting at 10 are apart.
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

TEST_F(GamePlaySceneTest, AnimalsWearTheirCoatUntilTheThermalViewMakesThemGlow) {
    loadLevel(3, true);
    const Orrin_LevelsController& lc = Orrin_LevelsController::instance(rt);
    // Both lists are indexed by level, so they need one material for each of the 60 levels.
    ASSERT_EQ(lc.StandredMaterial.size(), 60u);
    ASSERT_EQ(lc.DummyMaterials.size(), 60u);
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
    // Level 3 takes entry 3: the standard material before the click and the dummy material of the
    // same index after it.
    EXPECT_EQ(animal.transform().child(0)->getComponent<SkinnedMeshRenderer>()->material(), lc.StandredMaterial[3]);
    rt.find("InfraredBtn")->getComponent<Button>()->click();
    step(1);
    for (const MeshRenderer* part : animal.getComponentsInChildren<MeshRenderer>()) {
        // Tusks and horns are left out of the check, so only the other parts must have changed
        // material.
        if (part->gameObject().name() == "Tusks" || part->gameObject().name() == "Horns") continue;
        EXPECT_EQ(part->material(), lc.DummyMaterials[3]) << part->gameObject().path();
    }
}

class GamePlaySceneDataTest : public GamePlaySceneTest {
protected:
    test::TempDir dir;
    AppFolders folders;

    // Call this before loadLevel, because the scene looks for the folder while it is being built.
    // Passing nullptr leaves the folder without a levels.json, which is the missing-file case.
    void usePackagedFolder(const char* levelsJson) {
        folders.packaged = dir.path();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a scene reads it.
        if (levelsJson) std::ofstream(dir.path() / "levels.json") << levelsJson;
        rt.setService<AppFolders>(&folders);
    }

    // Expects level 0 to be loaded already. The built-in table gives it 180 s and 4 animals, while
    // the shipped file gives it 120 s, so the clock alone tells the two sources apart.
    void expectBuiltInTable() {
        EXPECT_TRUE(rt.log().contains("playing the built-in level table"));
        EXPECT_FLOAT_EQ(Timer::timemanager->time, 180);
        step(1);
        ASSERT_TRUE(pressOk());
        int animals = 0;
        for (const auto& [species, count] : animalsBySpecies()) animals += count;
        EXPECT_EQ(animals, 4);
    }
};

TEST_F(GamePlaySceneDataTest, ReadsTheLevelsFromThePackagedFolder) {
    std::string shipped;
    {
        std::ifstream in(std::filesystem::path(ORRIN_SOURCE_DATA_DIR) / "levels.json");
        shipped.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The marker must match the shipped file's text exactly, spacing included. If level 0's time
    // or its layout in the file changes, the ASSERT below stops the test and this string has to
    // follow.
    const std::string marker = "{\"level\": 0, \"time\": 120,";
    const auto at = shipped.find(marker);
    ASSERT_NE(at, std::string::npos);
    // 77 is neither the shipped 120 nor the built-in 180, so a clock showing it can only have come
    // from this folder.
    shipped.replace(at, marker.size(), "{\"level\": 0, \"time\": 77,");
    usePackagedFolder(shipped.c_str());
    loadLevel(0, false);
    EXPECT_FLOAT_EQ(Timer::timemanager->time, 77);
}

TEST_F(GamePlaySceneDataTest, AMissingFileFallsBackToTheBuiltInTable) {
    usePackagedFolder(nullptr);
    loadLevel(0, false);
    EXPECT_TRUE(rt.log().contains("cannot read the file"));
    expectBuiltInTable();
}

TEST_F(GamePlaySceneDataTest, AMalformedFileFallsBackToTheBuiltInTable) {
    // The text breaks off inside the list: the file can be read but not parsed, unlike the missing
    // file above.
    usePackagedFolder("{\"levels\": [");
    loadLevel(0, false);
    expectBuiltInTable();
}

TEST_F(GamePlaySceneDataTest, EveryBuiltInLevelIsPlayable) {
    usePackagedFolder(nullptr);
    // Goes through every level in easy mode, because a gap in the built-in table would show only
    // on the level it concerns.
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

}  // namespace
}  // namespace orrin
