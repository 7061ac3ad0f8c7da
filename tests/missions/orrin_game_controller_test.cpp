/*
 * Checks how the hunting ground dresses the scene according to the static ground and mode flags.
 * loadGround gives the scene a known look of its own, so that both a change and a thing left alone
 * can be recognised. Tables of member pointers tie each ground and mesh group to its material
 * field, and the set-up and the checks both walk them. Flags must be raised before loadGround,
 * because the dressing is done by the time it returns; the thermal button alone waits for the
 * first frame.
 */
#include "missions/orrin_game_controller.h"

#include <string>

#include <gtest/gtest.h>

#include "missions/gameplay_fixture.h"

namespace orrin {
namespace {

using C = Orrin_Game_Controller;

// Material field suffixes of the eight groups, in the order of the renderer arrays.
const char* const kSuffixes[] = {"Cliff", "DirtEdge", "GroudBrush", "Trees", "WallRoof", "Piper", "Terrain", "TexFased"};
// Same order as kSuffixes, which the checks rely on: index 3 is TreeMesh here and "Trees" there. A
// new group needs an entry at the same place in all three tables.
std::vector<Ref<Renderer>> C::*const kGroups[] = {&C::CliffMesh, &C::DirtEdgeMesh, &C::GroundBrushMesh, &C::TreeMesh,
                                                  &C::WallMesh,  &C::PipeMesh,     &C::TerrainMesh,     &C::TexFasedMesh};
// The first index is the ground in the order of kGroundNames, the second the mesh group, so
// kMaterials[1][3] is ForestTrees.
MaterialRef C::*const kMaterials[3][8] = {
    {&C::SnowCliff, &C::SnowDirtEdge, &C::SnowGroudBrush, &C::SnowTrees, &C::SnowWallRoof, &C::SnowPiper,
     &C::SnowTerrain, &C::SnowTexFased},
    {&C::ForestCliff, &C::ForestDirtEdge, &C::ForestGroudBrush, &C::ForestTrees, &C::ForestWallRoof, &C::ForestPiper,
     &C::ForestTerrain, &C::ForestTexFased},
    {&C::DesertCliff, &C::DesertDirtEdge, &C::DesertGroudBrush, &C::DesertTrees, &C::DesertWallRoof, &C::DesertPiper,
     &C::DesertTerrain, &C::DesertTexFased},
};
// This order also fixes the index into skyboxes and ScopeCupemap: Snow 0, Forest 1, Desert 2.
const char* const kGroundNames[] = {"Snow", "Forest", "Desert"};

const Color kSceneFog = Color::fromBytes(10, 20, 30);

class GameControllerTest : public testing::GameplayFixture {
protected:
    C* ground = nullptr;

    void loadGround() {
        load([this](Runtime& r) {
            // Starts paused so that the tests can see the load lift the pause.
            r.audioSettings.listenerPaused = true;
            // Known fog values that differ from the Forest and Snow ones; Desert is expected to
            // leave them as they are.
            r.renderSettings.fog = false;
            r.renderSettings.fogDensity = 0.02f;
            r.renderSettings.fogColor = kSceneFog;
            r.renderSettings.skybox = makeMaterial("SceneSky");
            ground = &add<C>("HuntingGround");
            auto hidden = [&](const char* name) {
                GameObject& o = r.createObject(name);
                o.setActive(false);
                return Ref<GameObject>(&o);
            };
            ground->Snowfalling = hidden("Snowfalling");
            ground->Storm = hidden("Storm");
            ground->Raining = hidden("Raining");
            // Starts active, unlike the objects made by `hidden`, so Desert and Snow have to
            // switch it off.
            ground->water = r.createObject("water");
            ground->SnowSound = hidden("SnowSound");
            ground->ForestSound = hidden("ForestSound");
            ground->DesertSound = hidden("DesertSound");
            ground->InfraredBtn = hidden("InfraredBtn");
            for (const char* name : kGroundNames) {
                ground->skyboxes.push_back(makeMaterial(std::string(name) + "Sky"));
                ground->ScopeCupemap.push_back(makeTexture(std::string(name) + "Cube"));
            }
            ground->ScopeMaterial = makeMaterial("Scope");
            for (int g = 0; g < 8; ++g) {
                for (int k = 0; k < 3; ++k)
                    ground->*kMaterials[k][g] = makeMaterial(std::string(kGroundNames[k]) + kSuffixes[g]);
                // Its three materials are set above all the same; only the renderer list stays
                // empty, which puts a group without meshes through the dressing.
                if (kGroups[g] == &C::TerrainMesh) continue;  // an empty group
                for (int k = 0; k < 2; ++k) {
                    MeshRenderer& mesh = add<MeshRenderer>(std::string(kSuffixes[g]) + std::to_string(k));
                    // The name marks a mesh that no ground has touched, which expectMaterials
                    // looks for when its prefix is empty.
                    mesh.setMaterial(makeMaterial("Original"));
                    (ground->*kGroups[g]).emplace_back(&mesh);
                }
            }
        });
    }

    bool on(const Ref<GameObject>& o) const { return o->activeSelf(); }

    // Compares by material name: prefix "Forest" and group 0 expect "ForestCliff". An empty prefix
    // expects the meshes untouched. The terrain group has no meshes, so nothing is compared for
    // it.
    void expectMaterials(const std::string& prefix) {
        for (int g = 0; g < 8; ++g)
            for (const Ref<Renderer>& mesh : ground->*kGroups[g])
                EXPECT_EQ(mesh->material()->name, prefix.empty() ? "Original" : prefix + kSuffixes[g]);
    }
};

TEST_F(GameControllerTest, EachGroundDressesTheScene) {
    // The flag to raise, followed by the state expected after the load. fogChanged also serves as
    // the expected fog switch, since the scene starts with fog off.
    struct Case {
        bool* flag;
        const char* name;
        bool water, raining, storm, snowfall, snowSound, forestSound, desertSound;
        bool fogChanged;
        float fogDensity;
        Color fogColor;
        int sky;
    };
    // The rows do not follow the order of kGroundNames, so each gives its sky index itself.
    const Case cases[] = {
        {&C::Forest, "Forest", true, true, false, false, false, true, false, true, 0.005f,
         Color::fromBytes(63, 36, 3, 255), 1},
        {&C::Desert, "Desert", false, false, true, false, false, false, true, false, 0.02f, kSceneFog, 2},
        {&C::Snow, "Snow", false, false, false, true, true, false, false, true, 0.013f,
         Color::fromBytes(152, 152, 152, 255), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ground flags are static and outlive a scene; without the reset the Desert row would
        // start with Forest still raised.
        testing::RunStateReset::reset();
        *c.flag = true;
        loadGround();
        EXPECT_FALSE(rt.audioSettings.listenerPaused);
        EXPECT_EQ(on(ground->water), c.water);
        EXPECT_EQ(on(ground->Raining), c.raining);
        EXPECT_EQ(on(ground->Storm), c.storm);
        EXPECT_EQ(on(ground->Snowfalling), c.snowfall);
        EXPECT_EQ(on(ground->SnowSound), c.snowSound);
        EXPECT_EQ(on(ground->ForestSound), c.forestSound);
        EXPECT_EQ(on(ground->DesertSound), c.desertSound);
        EXPECT_EQ(rt.renderSettings.fog, c.fogChanged);  // the scene's own fog is off
        EXPECT_FLOAT_EQ(rt.renderSettings.fogDensity, c.fogDensity);
        EXPECT_EQ(rt.renderSettings.fogColor, c.fogColor);
        EXPECT_EQ(rt.renderSettings.skybox, ground->skyboxes[static_cast<std::size_t>(c.sky)]);
        EXPECT_EQ(ground->ScopeMaterial->texture("_Cube"), ground->ScopeCupemap[static_cast<std::size_t>(c.sky)]);
        expectMaterials(c.name);
    }
}

TEST_F(GameControllerTest, WithoutAGroundFlagTheSceneKeepsItsOwnLook) {
    loadGround();
    EXPECT_FALSE(rt.audioSettings.listenerPaused);
    // With no ground chosen the water stays as built, the same result as for Forest.
    EXPECT_TRUE(on(ground->water));
    for (const Ref<GameObject>& o : {ground->Raining, ground->Storm, ground->Snowfalling, ground->SnowSound,
                                     ground->ForestSound, ground->DesertSound})
        EXPECT_FALSE(on(o)) << o->name();
    EXPECT_FALSE(rt.renderSettings.fog);
    EXPECT_EQ(rt.renderSettings.skybox->name, "SceneSky");
    // The scope material is built without a cube texture, so null means nobody assigned one.
    EXPECT_EQ(ground->ScopeMaterial->texture("_Cube"), nullptr);
    expectMaterials("");
}

TEST_F(GameControllerTest, TheChallengeModeShowsTheThermalButtonOnTheFirstFrame) {
    C::Forest = true;
    C::challenge = true;
    loadGround();
    // Still hidden after the load: this step belongs to the first frame, not to the wake-up.
    EXPECT_FALSE(on(ground->InfraredBtn));
    step(1);
    EXPECT_TRUE(on(ground->InfraredBtn));
}

TEST_F(GameControllerTest, TheEasyModeLeavesTheThermalButtonAsTheSceneSetIt) {
    C::Forest = true;
    C::easy = true;
    loadGround();
    step(1);
    // The button was built inactive, so this shows that the easy mode does not turn it on.
    EXPECT_FALSE(on(ground->InfraredBtn));
}

TEST_F(GameControllerTest, TheAccessorFindsTheScenesComponent) {
    loadGround();
    EXPECT_EQ(&C::instance(rt), ground);
}

}  // namespace
}  // namespace orrin
