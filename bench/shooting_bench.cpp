// One gameplay frame of the shooting side without drawing: the rifle with its sway and
// firing states, the aim probe's 2000-unit ray, the controller, and 60 walking animals
// whose hit zones follow their parts in the physics world.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "content/models/animal_clips.h"
#include "content/models/animals.h"
#include "content/scenes/shooting_rig.h"
#include "engine/physics/bullet_world.h"
#include "hud/orrin_gameplay_ui_handler.h"
#include "platform/animation.h"
#include "platform/fps_controller.h"
#include "platform/memory_prefs.h"
#include "platform/physics.h"
#include "platform/runtime.h"
#include "state/scene_singleton.h"

namespace orrin {
namespace {

constexpr int kAnimals = 60;

struct HuntScene {
    Runtime rt;
    BulletWorld world;
    MemoryPrefs prefs;

    // Physics and preferences are set before the load, because loadSceneNow runs build, which
    // makes the objects that use them. The ten frames let the scene start up outside the timed
    // loop.
    HuntScene() {
        rt.setPhysics(&world);
        rt.setPrefs(&prefs);
        rt.registerScene(SceneDef{"Orrin_Game_Play", [](Runtime& r, Scene&) { build(r); }, {}});
        rt.loadSceneNow("Orrin_Game_Play");
        for (int i = 0; i < 10; ++i) rt.frame(1.0 / 60);
    }

    // The order matters: the rig is handed the player, the eye, the canvas and the interface
    // handler by reference, so all four must exist first.
    static void build(Runtime& r) {
        GameObject& root = r.createObject("GamePlayUI");
        root.setTag("GameController");
        auto& hud = root.addComponent<Orrin_GamePlay_UI_Handler>();
        // Sixty entries, each holding kAnimals. The count is a plain number here and does not
        // follow kAnimals if that changes.
        hud.kills.assign(60, kAnimals);
        GameObject& canvas = r.createObject("UICanvas", &root);
        GameObject& ground = r.createObject("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at height 0, where the animals
        // are placed.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().size = {4000, 1, 4000};
        GameObject& player = r.createObject("Player");
        GameObject& eye = r.createObject("FPSCamera", &player);
        eye.transform().localPosition = {0, 1.7f, 0};
        eye.addComponent<Camera>();
        r.createObject("AnimalCamera", &eye).addComponent<Camera>().setEnabled(false);
        content::buildShootingRig(r, {player, eye, canvas, hud});
        content::models::AnimalKit kit;
        GameObject& templates = r.createTemplate("Templates");
        const char* species[] = {"Deer", "Zebra", "Boar", "Wolf", "Bear", "Lion"};
        for (int i = 0; i < kAnimals; ++i) {
            // A template is built for every animal, not once per species, and each is copied once.
            // The six species come ten times each.
            GameObject& t = kit.buildTemplate(r, templates, species[i % 6]);
            // The herd opens like a fan: animal 0 is at -1.5 radians and 60 units away, animal 30
            // straight ahead at 210, animal 59 at 1.45 radians and 355 units.
            const float angle = 0.05f * static_cast<float>(i - kAnimals / 2);
            const float range = 60 + 5.0f * static_cast<float>(i);
            GameObject& a = r.instantiate(t, {range * std::sin(angle), 0, range * std::cos(angle)},
                                          Quat::euler({0, 37.0f * static_cast<float>(i), 0}));
            a.getComponent<Animation>()->defaultClip = content::models::kWalkClip;
        }
    }
};

void BM_ShootingFrame(benchmark::State& state) {
    HuntScene scene;
    FPSController* controller = scene.rt.findObjectOfType<FPSController>();
    // The first timed frame already looks at -19.75. The angle climbs by 0.25 to 20.25, the first
    // value above 20, then drops to -20, so a sweep takes 162 frames.
    float yaw = -20;
    for (auto _ : state) {
        // The view sweeps across the herd, so the probe hits animals, ground and sky.
        yaw = yaw > 20 ? -20 : yaw + 0.25f;
        controller->LookAt(yaw, -1);
        scene.rt.frame(1.0 / 60);
    }
    // Called while the scene still exists; its objects go when the function returns.
    SceneSingletons::forgetAll();
}
BENCHMARK(BM_ShootingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orrin
