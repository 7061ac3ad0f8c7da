// A gameplay frame of animals, simulation only: 100 roaming animals (motors, decisions,
// clips) and 10 chasing the player over the navigation mesh, no drawing.
#include <benchmark/benchmark.h>

#include "animals/prison_dog_controller.h"
#include "content/models/animals.h"
#include "content/models/terrain.h"
#include "content/scenes/animal_setup.h"
#include "content/scenes/ground_navigation.h"
#include "engine/navigation/recast_builder.h"
#include "engine/physics/bullet_world.h"
#include "platform/navigation.h"
#include "platform/runtime.h"

namespace {

using namespace orrin;
namespace m = content::models;

// The timed part is the last loop alone: the terrain, the navigation mesh, the scene and the
// settling frames are paid for before it. The scene's builder captures the terrain, the mesh build
// and the player pointer by reference, so these locals must stay alive until the scene has been
// loaded.
void BM_AnimalsFrame(benchmark::State& state) {
    BulletWorld world;
    Runtime rt;
    rt.setPhysics(&world);
    const m::GroundTerrain terrain = m::makeTerrain(m::Ground::Forest);
    nav::RecastNavMeshBuilder builder;
    const NavMeshBuild nav = builder.build(content::groundNavigationInput(terrain));
    // Null until the scene's builder runs inside loadSceneNow. Nothing may read it before that
    // call.
    GameObject* playerObject = nullptr;
    rt.registerScene(SceneDef{"Animals", [&](Runtime& r, Scene&) {
        HeightfieldCollider& ground = m::addTerrain(r, "Ground", terrain, nullptr);
        NavMeshSurface& surface = r.createObject("Navigation").addComponent<NavMeshSurface>();
        surface.mesh = nav.mesh;
        surface.ground = &ground;
        m::AnimalKit kit;
        GameObject& templates = r.createTemplate("Templates");
        const char* kinds[] = {"Deer", "Zebra", "Boar", "Stag"};
        std::vector<GameObject*> roamers;
        for (const char* species : kinds) {
            GameObject& t = kit.buildTemplate(r, templates, species);
            content::addRoaming(t, species);
            roamers.push_back(&t);
        }
        const std::vector<m::Spot> spots = m::huntingSpots(terrain, ground, 100, 5);
        // Species take turns by index: spot 0 gets a deer, spot 1 a zebra, spot 4 a deer again.
        // Each copy starts 0.1 above its spot.
        for (std::size_t k = 0; k < spots.size(); ++k)
            r.instantiate(*roamers[k % roamers.size()], spots[k].position + Vec3{0, 0.1f, 0}, Quat::euler({0, spots[k].yaw, 0}));
        // The player in the valley, ten wolves and lions round it at 15 to 20 units.
        const Vec3 centre = spots.front().position + Vec3{3, 0, 3};
        playerObject = &r.createObject("Player");
        playerObject->setTag("Player");
        // The centre lies 3 units off the first spot in x and z but still has that spot's height,
        // so the ground is sampled again here.
        playerObject->transform().setPosition({centre.x, ground.sampleHeight(centre), centre.z});
        GameObject& wolf = content::buildAggressive(r, templates, kit, "Wolf");
        GameObject& lion = content::buildAggressive(r, templates, kit, "Lion");
        for (int k = 0; k < 10; ++k) {
            // 0.628 is about a tenth of a full turn in radians, so ten steps close the circle. The
            // distance cycles through 15, 17.5 and 20.
            const float a = 0.628f * static_cast<float>(k);
            Vec3 at = centre + Vec3{std::sin(a), 0, std::cos(a)} * (15.0f + static_cast<float>(k % 3) * 2.5f);
            at.y = ground.sampleHeight(at);
            // Odd k makes a wolf and even k a lion, five of each.
            r.instantiate(k % 2 ? wolf : lion, at, Quat::identity());
        }
    }, {}});
    rt.loadSceneNow("Animals");
    for (int k = 0; k < 30; ++k) rt.frame(1.0 / 60);  // settle: first decisions, the chase under way
    // The chasers keep running: the player backs away from them in a circle.
    float angle = 0;
    // A copy, so the circle keeps a fixed centre while the player moves.
    const Vec3 home = playerObject->transform().position();
    for (auto _ : state) {
        // On a circle of radius 6, 0.01 radians is 0.06 units a frame, or 3.6 units a second at
        // this step. The height stays that of the starting point.
        angle += 0.01f;
        playerObject->transform().setPosition(home + Vec3{std::sin(angle) * 6, 0, std::cos(angle) * 6});
        rt.frame(1.0 / 60);
    }
    int chasing = 0;
    // Counted once, after the last frame, so it shows the state at the end of the run and not an
    // average.
    for (const PrisonDogcontroller* d : rt.findObjectsOfType<PrisonDogcontroller>()) chasing += std::string(d->behaviour()) != "roaming";
    state.counters["animals"] = static_cast<double>(rt.findObjectsOfType<CharacterMotor>().size());
    state.counters["chasing"] = chasing;
}
BENCHMARK(BM_AnimalsFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
