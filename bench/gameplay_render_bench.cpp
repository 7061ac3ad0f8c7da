// The real gameplay scene in the window's renderer and interface at 1280 x 720: the
// forest level with its terrain, scenery, weather and HUD, and 30 animals walking in
// front of the hunter. Every frame runs the game's frame, draws the scene and the
// interface and waits for the GPU, so the rate is what a player gets. Run under Xvfb
// with LP_NUM_THREADS=2 for the software rasteriser on two cores.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <memory>

#include "content/gameplay_scene.h"
#include "content/sprites.h"
#include "engine/gl/frame_target.h"
#include "engine/gl/gl_renderer.h"
#include "platform/memory_prefs.h"
#include "engine/sdl/sdl_window.h"
#include "engine/ui/ui_layer.h"
#include "missions/orrin_game_controller.h"
#include "missions/orrin_levels_controller.h"
#include "platform/animation.h"
#include "platform/gui.h"
#include "platform/physics.h"
#include "platform/runtime.h"
#include "platform/ui.h"
#include "state/global_scripts.h"

namespace orrin {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kAnimals = 30;

// Copies of the level templates in a fan 50-140 units ahead of the player's view, on
// the ground, walking.
void placeAnimals(Runtime& rt) {
    const GameObject* view = rt.find("FPSCamera");
    const auto* terrain = rt.findObjectOfType<HeightfieldCollider>();
    const auto* levels = rt.findObjectOfType<Orrin_LevelsController>();
    if (!view || !terrain || !levels || !levels->TargetsObject) return;
    const Transform& eye = view->transform();
    const Vec3 forward = Vec3{eye.forward().x, 0, eye.forward().z}.normalized();
    const Vec3 right = Vec3::cross(Vec3::up(), forward);
    const Transform& templates = levels->TargetsObject->transform();
    for (int i = 0; i < kAnimals; ++i) {
        const float depth = 50 + 15 * static_cast<float>(i / 6);
        const float side = (static_cast<float>(i % 6) - 2.5f) * depth * 0.12f;
        Vec3 at = eye.position() + forward * depth + right * side;
        at.y = terrain->sampleHeight(at);
        GameObject* model = templates.child(i % templates.childCount());
        GameObject& animal = rt.instantiate(*model, at, Quat::euler({0, static_cast<float>(i * 37), 0}));
        for (Animation* a : animal.getComponentsInChildren<Animation>()) a->play("Walk");
    }
}

void BM_GameplayFrame(benchmark::State& state) {
    std::unique_ptr<SdlWindow> window;
    try {
        window = std::make_unique<SdlWindow>(WindowOptions{"bench", kWidth, kHeight, true, false, false});
    } catch (const WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    {
        FrameTarget target;
        target.resize(kWidth, kHeight);
        GlRenderer renderer;
        UiLayer ui(window->native(), window->glContext());
        RecordingGui gui(kWidth, kHeight);
        MemoryPrefs prefs;
        SpriteLibrary sprites;
        content::registerBuiltinSprites(sprites);
        Runtime rt;
        rt.setPrefs(&prefs);
        rt.setGui(&gui);
        rt.setService<SpriteLibrary>(&sprites);
        GlobalScripts::CurrLevelIndex = 3;
        Orrin_Game_Controller::Forest = true;
        Orrin_Game_Controller::easy = true;
        rt.registerScene(SceneDef{"Orrin_Game_Play", content::buildGamePlay, {}});
        rt.loadSceneNow("Orrin_Game_Play");
        for (int k = 0; k < 3; ++k) rt.frame(1.0 / 60);
        if (GameObject* ok = rt.find("OkButton")) ok->getComponent<Button>()->click();
        rt.frame(1.0 / 60);
        placeAnimals(rt);

        double cpu = 0, prepare = 0;
        for (auto _ : state) {
            gui.clear();
            rt.frame(1.0 / 60);
            renderer.render(rt, target.framebuffer(), kWidth, kHeight);
            ui.draw(rt, gui, target.framebuffer(), kWidth, kHeight, 1.0f / 60);
            glFinish();
            cpu += renderer.stats().cpuMicros;
            prepare += renderer.stats().prepareMicros;
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
        state.counters["renderer_cpu_us"] = cpu / frames;          // with GL submission (llvmpipe shades vertices here)
        state.counters["renderer_prepare_us"] = prepare / frames;  // our own gathering, culling and sorting
        state.counters["triangles"] = renderer.stats().triangles;
        state.counters["draw_calls"] = renderer.stats().drawCalls;
        GlobalScripts::GameStarted = false;
        GlobalScripts::timeOver = false;
    }
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace
}  // namespace orrin
