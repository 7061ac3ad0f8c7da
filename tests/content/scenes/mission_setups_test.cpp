// The mission set-ups as shipped, and the animals of the real gameplay scene.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "animals/aggressive_models.h"
#include "animals/change_ai.h"
#include "animals/enemy.h"
#include "animals/prison_dog_controller.h"
#include "content/loaders/level_data.h"
#include "content/loaders/mission_data.h"
#include "content/scenes/animal_setup.h"
#include "content/scenes/gameplay_scene.h"
#include "gameplay_rig.h"
#include "engine/navigation/recast_builder.h"
#include "engine/physics/bullet_world.h"
#include "missions/orrin_game_controller.h"
#include "platform/memory_prefs.h"
#include "platform/ui.h"
#include "state/global_scripts.h"
#include "state/run_state_reset.h"

namespace orrin {
namespace {

using content::MissionTable;
using content::SetPiece;

// Joins the name to ORRIN_SOURCE_DATA_DIR, a macro that must be defined when this compiles.
// Nothing here checks that the file exists; a missing one shows up in the loader's problems or
// error text.
std::filesystem::path dataFile(const char* name) { return std::filesystem::path(ORRIN_SOURCE_DATA_DIR) / name; }

// Cross-checks two shipped files: every level from kFirstMissionLevel up to kLevelCount - 1 is
// looked up in the mission table and in the level table, and the spots, species and set pieces of
// the one are held against the mixes of the other.
TEST(MissionData, EveryMissionLevelIsSetUpAndStartsCalm) {
    DataProblems problems;
    const MissionTable table = content::loadMissionTable(dataFile("missions.json"), problems);
    // A problem line would mean some entry was dropped on reading, and the checks below would then
    // fail for a reason harder to see. The message is built only on failure, so front() is never
    // called on an empty list.
    ASSERT_TRUE(problems.empty()) << problems.front();
    const MissionTable* missions = &table;
    // Together with the find() of each level below, the count also rules out duplicates: with 45
    // levels (15 to 59) all found and 45 entries in all, no level can have two set-ups.
    EXPECT_EQ(missions->missions.size(), static_cast<std::size_t>(kLevelCount - kFirstMissionLevel));
    std::string error;
    const auto levels = loadLevelTable(dataFile("levels.json"), &error);
    ASSERT_TRUE(levels) << error;
    std::set<SetPiece::Kind> kinds;
    int turning = 0;
    for (int level = kFirstMissionLevel; level < kLevelCount; ++level) {
        SCOPED_TRACE(level);
        const content::MissionSetUp* m = missions->find(level);
        ASSERT_NE(m, nullptr);
        const LevelInfo* info = levels->find(level);
        ASSERT_NE(info, nullptr);
        // The same spots serve both modes, so the larger count decides: a level placing 6 animals
        // in one mode and 8 in the other needs at least 8 spots.
        EXPECT_GE(static_cast<int>(m->spots.size()), std::max(info->placed(false), info->placed(true)))
            << "a spot for every animal of either mode's mix";
        // Aggressive animals can only hurt a player who comes within 25 units: nothing
        // starts that close to the stand.
        for (const content::Place& p : m->spots) EXPECT_GE(p.distance, 60);
        // A species listed here must be dangerous and must occur in at least one mode's mix; a
        // name in neither would match none of the animals the mix places.
        for (const std::string& species : m->changeAi) {
            EXPECT_TRUE(content::isDangerous(species)) << species;
            const auto inMix = [&](bool challenge) {
                const std::vector<MixEntry>& mix = info->hunt(challenge).mix;
                return std::any_of(mix.begin(), mix.end(), [&](const MixEntry& e) { return e.animal == species; });
            };
            EXPECT_TRUE(inMix(false) || inMix(true)) << species << " is in neither mode's mix";
        }
        // Adds a bool, so a mission counts once however many species it lists: three names add 1,
        // an empty list adds 0.
        turning += !m->changeAi.empty();
        for (const SetPiece& piece : m->pieces) {
            // Gathered over all missions, because no single mission has to hold every kind; the
            // check for five after the loop needs the whole set.
            kinds.insert(piece.kind);
            EXPECT_LE(piece.at.distance, 15) << "set pieces lie on the player's way from the stand";
        }
    }
    EXPECT_GE(turning, 10) << "a share of the missions have animals that turn";
    // There are 45 missions, so staying below 45 means at least one of them has no animal that
    // turns.
    EXPECT_LT(turning, 45);
    EXPECT_EQ(kinds.size(), 5u) << "pick-ups, checkpoints, a bridge, planks and a fire opener";
}

// Follows one filter through three areas: the first loses Stag and keeps Zebra, the second has
// nothing left and is removed, the third passes whole. The third keeps its own order, Bear, Zebra,
// Gorilla, although the argument names Gorilla first.
TEST(MissionData, SpawnersKeepOnlyTheHuntedSpecies) {
    content::MissionSetUp m;
    m.spawners = {{{}, {10, 10}, 2, {"Stag", "Zebra"}}, {{}, {10, 10}, 2, {"Deer"}}, {{}, {10, 10}, 2, {"Bear", "Zebra", "Gorilla"}}};
    m.keepSpawnersTo({"Gorilla", "Bear", "Zebra"});
    // Has to stop the test on failure, since the next lines index the list. With the Deer area
    // gone, the third area moves up to index 1.
    ASSERT_EQ(m.spawners.size(), 2u) << "the Deer-only area goes";
    EXPECT_EQ(m.spawners[0].animals, (std::vector<std::string>{"Zebra"}));
    EXPECT_EQ(m.spawners[1].animals, (std::vector<std::string>{"Bear", "Zebra", "Gorilla"}));
}

// A bad mission costs only its own set-up (that level places its mix at the hunting
// spots), a bad spawner area or set piece only itself; NaN-making, huge and wrapping
// numbers never pass, and the line names the mission, the level and the field.
TEST(MissionData, BadEntriesAreLeftOutAloneWithALineNamingTheField) {
    // This spawner and the piece below are both valid, so when a case swaps one of them for a bad
    // value, the count of the other shows that it survived.
    const std::string spawner = R"({"at": [75, 15], "size": [80, 40], "max": 2, "animals": ["Stag"]})";
    const std::string piece = R"({"kind": "pickup", "at": [5, 0]})";
    // Two missions: a sound one of level 16, and one of `level` with these spots, a spawner and a piece.
    const auto mission = [&](const std::string& spots, const std::string& s, const std::string& p,
                             const std::string& level = "15") {
        // Level 16 comes first and takes index 0, which is why the expected lines speak of
        // "mission 1 (level 15)". Cases that write out their own single mission get "mission 0"
        // instead. The arguments are pasted in as raw JSON, so a case can pass text of any type or
        // depth.
        return R"({"missions": [{"level": 16, "spots": [[90, 1]]}, {"level": )" + level + R"(, "spots": )" + spots +
               R"(, "spawners": [)" + s + R"(], "pieces": [)" + p + "]}]}";
    };
    struct Case {
        const char* what;
        std::string text;
        bool kept;                // level 15's set-up is read
        // Compared only when kept is true; the refused rows just carry 0, 0.
        std::size_t spawners, pieces;
        // Matched as a substring, so a row may quote only the part that matters to it.
        std::string line;         // part of the one problem line; empty: none
    };
    const std::string good = "[[100, 0]]";
    // The wrapping rows use numbers that look valid once cut to 32 bits: 4294967311 is 2^32 + 15
    // and would become level 15, 4294967298 is 2^32 + 2 and would become a max of 2. The range
    // must therefore be checked before any narrowing. Faults in level, spots or changeAi refuse
    // the mission, faults inside a spawner or piece refuse only that entry, and too deep a nesting
    // refuses the whole text.
    const Case cases[] = {
        {"sound", mission(good, spawner, piece), true, 1, 1, ""},
        {"bearing 1e300", mission("[[100, 1e300]]", spawner, piece), false, 0, 0,
         "mission 1 (level 15): spots[0] wants [distance 0-400, bearing -180 to 180], found [100,1e+300]"},
        {"distance off the map", mission("[[-5, 0]]", spawner, piece), false, 0, 0, "spots[0] wants [distance"},
        {"a place of one number", mission("[[1]]", spawner, piece), false, 0, 0, "spots[0] wants"},
        {"no spots", R"({"missions": [{"level": 15}]})", false, 0, 0, "mission 0 (level 15): spots wants a list of places, but is missing"},
        {"level 1e300", mission(good, spawner, piece, "1e300"), false, 0, 0, "mission 1: level wants a mission level 15-59, found 1e+300"},
        {"level wrapping to 15", mission(good, spawner, piece, "4294967311"), false, 0, 0, "level wants a mission level"},
        {"level 3", mission(good, spawner, piece, "3"), false, 0, 0, "level wants a mission level"},
        {"level 15.5", mission(good, spawner, piece, "15.5"), false, 0, 0, "level wants a mission level"},
        {"species not a name", R"({"missions": [{"level": 15, "spots": [], "changeAi": [7]}]})", false, 0, 0,
         "changeAi wants species names, found 7"},
        {"spawner max 1e300", mission(good, R"({"at": [75, 15], "size": [80, 40], "max": 1e300})", piece), true, 0, 1,
         "mission 1 (level 15): spawners[0].max wants a whole number from 0 to 50, found 1e+300; left out"},
        {"spawner max wrapping", mission(good, R"({"at": [75, 15], "size": [80, 40], "max": 4294967298})", piece), true, 0,
         1, "spawners[0].max wants a whole number"},
        {"spawner area 1e300 wide", mission(good, R"({"at": [75, 15], "size": [1e300, 40]})", piece), true, 0, 1,
         "spawners[0].size wants [width, depth]"},
        {"spawner area of no size", mission(good, R"({"at": [75, 15], "size": [0, 40]})", piece), true, 0, 1,
         "spawners[0].size"},
        {"spawner bearing 1e300", mission(good, R"({"at": [75, 1e300], "size": [80, 40]})", piece), true, 0, 1,
         "spawners[0].at wants [distance"},
        {"spawner not an object", mission(good, "5", piece), true, 0, 1, "spawners[0] wants an object, found 5"},
        {"unknown piece", mission(good, spawner, R"({"kind": "volcano", "at": [1, 1]})"), true, 1, 0,
         "pieces[0].kind wants pickup, checkpoint, bridge, planks or fire, found \"volcano\"; left out"},
        {"piece off the map", mission(good, spawner, R"({"kind": "pickup", "at": [1e30, 1]})"), true, 1, 0,
         "pieces[0].at wants"},
        {"a long bad value", mission(good, spawner, R"({"kind": ")" + std::string(100000, 'v') + R"(", "at": [1, 1]})"),
         true, 1, 0, "pieces[0].kind wants"},
        {"deep", mission(good, spawner, R"({"kind": "pickup", "at": )" + std::string(100000, '[') + std::string(100000, ']') + "}"),
         false, 0, 0, "nested deeper than 16 levels"},
        {"not JSON", "", false, 0, 0, "not valid JSON"},
        {"no mission list", R"({"missions": 3})", false, 0, 0, "every mission places its animals at the hunting spots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each row, so the count of lines below belongs to this text alone.
        DataProblems problems;
        const MissionTable table = content::parseMissionTable(c.text, problems);
        const content::MissionSetUp* m = table.find(15);
        EXPECT_EQ(m != nullptr, c.kept);
        // A refused mission gives a null pointer, which is the expected result for those rows and
        // must not be dereferenced.
        if (m) {
            EXPECT_EQ(m->spawners.size(), c.spawners);
            EXPECT_EQ(m->pieces.size(), c.pieces);
        }
        // Skipped for texts that never had a level 16, and for the nested one, where the whole
        // text is refused and the sound mission goes with it.
        if (c.text.find("\"level\": 16") != std::string::npos && c.line.find("nested") == std::string::npos) {
            EXPECT_NE(table.find(16), nullptr) << "the other mission is kept";
        }
        // One bad entry gives exactly one line, and a sound text none. It asserts because
        // problems[0] is read next.
        ASSERT_EQ(problems.size(), c.line.empty() ? 0u : 1u) << (problems.empty() ? "" : problems.front());
        if (!c.line.empty()) {
            EXPECT_NE(problems[0].find(c.line), std::string::npos) << problems[0];
            // The row with a value of 100000 letters is the reason for this limit: the line may
            // quote what it found, but only in shortened form.
            EXPECT_LT(problems[0].size(), 300u);
        }
    }
}

// Failure to read is reported through the list while the table comes back empty, so the caller
// always has a table to ask. The full line is compared here, path included.
TEST(MissionData, AFileThatCannotBeReadIsOneLineAndNoSetUps) {
    DataProblems problems;
    const MissionTable table = content::loadMissionTable("/nonexistent/missions.json", problems);
    EXPECT_TRUE(table.missions.empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0],
              "/nonexistent/missions.json: cannot read the file; every mission places its animals at the hunting spots, calm");
}

// The real gameplay scene with physics and navigation.
class HuntAnimalsTest : public ::testing::Test, protected testing::GamePlayRig {
protected:
    // The statics are set before the load, so whatever the scene reads while it is being built
    // already sees this level, the Forest ground and easy mode.
    void loadLevel(int level) {
        GlobalScripts::CurrLevelIndex = level;
        Orrin_Game_Controller::Forest = true;
        Orrin_Game_Controller::easy = true;
        rt.loadSceneNow("Orrin_Game_Play");
    }
    // Runs at a fixed 60 frames per second of game time, so step(120) is two seconds and step(30)
    // half a second, however long the test really takes.
    void step(int frames) {
        for (int k = 0; k < frames; ++k) rt.frame(1.0 / 60);
    }
    // Accepts the briefing. The scene must be loaded and still hold its OkButton, because the
    // result of find() is used unchecked.
    bool pressOk() { return rt.find("OkButton")->getComponent<Button>()->click(); }
    // Both the surface and its mesh must exist; the first test asserts the two before it calls
    // this. The reference stays good only as long as the scene's surface keeps that mesh.
    const NavMesh& mesh() { return *NavMeshSurface::find(rt)->mesh; }
};

TEST_F(HuntAnimalsTest, MissionAnimalsRoamOnWalkableGroundAndTheSetPiecesAreLaidOut) {
    loadLevel(20);  // a falling bridge, a spawner, lions that turn
    ASSERT_NE(NavMeshSurface::find(rt), nullptr);
    ASSERT_TRUE(NavMeshSurface::find(rt)->mesh);
    step(1);
    ASSERT_TRUE(pressOk());
    // Two seconds give the animals time to choose targets and set off, so the positions checked
    // below are not merely the starting ones.
    step(120);
    EXPECT_NE(rt.find("Bridge"), nullptr);
    EXPECT_NE(rt.find("bridge_stick-triiger"), nullptr);
    EXPECT_NE(rt.find("Coin_default"), nullptr);
    EXPECT_NE(rt.find("Checkpoint_Circle"), nullptr);
    const std::vector<Enemy*> roaming = rt.findObjectsOfType<Enemy>();
    ASSERT_FALSE(roaming.empty());
    for (const Enemy* e : roaming) {
        // An idle animal is excused, since it is not walking to its targetPosition. Where it
        // stands is checked for all of them on the next line.
        EXPECT_TRUE(mesh().isWalkable(e->targetPosition, 1) || e->state == Enemy::kIdle) << e->gameObject().name();
        EXPECT_TRUE(mesh().isWalkable(e->transform().position(), 3)) << e->gameObject().name() << " stands off the mesh";
    }
    EXPECT_FALSE(rt.findObjectsOfType<ChangeAi>().empty()) << "level 20's lions turn when the player comes near";
    // The two checks belong together: the lions already carry ChangeAi, but the controller that
    // attacks must not exist yet, two seconds into a hunt in which the player has not moved.
    EXPECT_TRUE(rt.findObjectsOfType<PrisonDogcontroller>().empty()) << "but the hunt starts calm";
}

TEST_F(HuntAnimalsTest, WalkingOntoTheBridgeDropsItAndACoinIsPickedUp) {
    loadLevel(20);
    step(1);
    ASSERT_TRUE(pressOk());
    step(2);
    // Looked up only after OK: while the briefing is open the player cannot be found, as the next
    // test checks.
    GameObject* player = rt.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    GameObject* coin = rt.find("Coin_default");
    ASSERT_NE(coin, nullptr);
    // Moves the player straight into the coin instead of walking there; the frames that follow let
    // the contact be noticed.
    player->transform().setPosition(coin->transform().position() - Vec3{0, 1, 0});
    step(3);
    EXPECT_FALSE(coin->activeSelf()) << "picked up";
    Rigidbody* bridge = rt.find("Bridge")->getComponent<Rigidbody>();
    // A kinematic body is not moved by gravity, so the bridge hangs until its trigger is touched.
    // Asserting it first makes the later check prove a change.
    ASSERT_TRUE(bridge->isKinematic);
    player->transform().setPosition(rt.find("bridge_stick-triiger")->transform().position() - Vec3{0, 0.5f, 0});
    step(30);
    // Both this and useGravity are needed for a fall: without the first gravity has no effect on
    // the body, without the second nothing pulls it down.
    EXPECT_FALSE(bridge->isKinematic) << "the bridge falls";
    EXPECT_TRUE(bridge->useGravity);
}

TEST_F(HuntAnimalsTest, AnAggressiveAnimalIdlesBehindTheBriefingAndAfterThePlayersDeath) {
    loadLevel(17);
    // The player itself is not to be found during the briefing, so the wolf is placed relative to
    // the first child of Player_Root.
    GameObject* stand = rt.find("Player_Root")->transform().child(0);
    AggressiveModels* models = rt.findObjectOfType<AggressiveModels>();
    ASSERT_NE(models, nullptr);
    // At 4 units the wolf is far inside the 25 within which aggressive animals can hurt the
    // player, so only the player's absence can keep it quiet.
    GameObject* wolf = models->placeBefore("Wolf", *stand, 4);
    ASSERT_NE(wolf, nullptr);
    const PrisonDogcontroller* dog = wolf->getComponent<PrisonDogcontroller>();
    const Vec3 at = wolf->transform().position();
    step(60);  // the briefing is open: no player about
    EXPECT_EQ(rt.find("Player"), nullptr);
    EXPECT_STREQ(dog->behaviour(), "roaming");
    // In a full second it may shift by less than half a unit: its behaviour reads "roaming", but
    // with nobody to chase it stays where it was put.
    EXPECT_LT(Vec3::distance(wolf->transform().position(), at), 0.5f);
    EXPECT_EQ(dog->attacks, 0);

    ASSERT_TRUE(pressOk());
    step(240);
    EXPECT_GT(dog->attacks, 0) << "the player is back and within reach";
    rt.destroy(*rt.findWithTag("Player"));  // its death takes it away
    // Read after the player is destroyed and before any further frame, so a single attack in the
    // next two seconds would make the counts differ.
    const int attacks = dog->attacks;
    step(120);
    EXPECT_EQ(dog->attacks, attacks);
    EXPECT_STREQ(dog->behaviour(), "roaming");
    // Calm behaviour alone would not be enough: the agent must be stopped too, or the wolf could
    // go on walking to the last place it was sent.
    EXPECT_TRUE(wolf->getComponent<NavMeshAgent>()->isStopped());
}

}  // namespace
}  // namespace orrin
