// The real gameplay scene in the window's renderer and interface at 1280 x 720: the
// forest level with its terrain, scenery, weather and HUD, and 30 animals walking in
// front of the hunter. Every frame runs the game's frame, draws the scene and the
// interface and waits for the GPU, so the rate is what a player gets; once per
// graphics preset. Run under Xvfb with LP_NUM_THREADS=2 for the software rasteriser
// on two cores.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "content/art/sprites.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/gl/frame_target.h"
#include "engine/gl/gl_renderer.h"
#include "engine/gl/render_quality.h"
#include "engine/sdl/sdl_window.h"
#include "engine/store/graphics_settings.h"
#include "engine/ui/ui_layer.h"
#include "missions/orrin_game_controller.h"
#include "missions/orrin_levels_controller.h"
#include "platform/animation.h"
#include "platform/gui.h"
#include "platform/memory_prefs.h"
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

double processCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BM_GameplayFrame(benchmark::State& state, QualityPreset preset) {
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
        renderer.setQuality(
            renderQualityFor(GraphicsSettings::presetValues(preset), isSoftwareRenderer(glRendererName())));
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

        using Clock = std::chrono::steady_clock;
        const auto micros = [](Clock::time_point a, Clock::time_point b) {
            return std::chrono::duration<double, std::micro>(b - a).count();
        };
        double cpu = 0, prepare = 0, game = 0, interface = 0, finish = 0;
        const double processStart = processCpuMicros();
        for (auto _ : state) {
            const Clock::time_point t0 = Clock::now();
            gui.clear();
            rt.frame(1.0 / 60);
            const Clock::time_point t1 = Clock::now();
            renderer.render(rt, target.framebuffer(), kWidth, kHeight);
            const Clock::time_point t2 = Clock::now();
            ui.draw(rt, gui, target.framebuffer(), kWidth, kHeight, 1.0f / 60);
            const Clock::time_point t3 = Clock::now();
            glFinish();
            const Clock::time_point t4 = Clock::now();
            game += micros(t0, t1);
            interface += micros(t2, t3);
            finish += micros(t3, t4);
            cpu += renderer.stats().cpuMicros;
            prepare += renderer.stats().prepareMicros;
        }
        const double frames = static_cast<double>(state.iterations());
        // Every thread's CPU time (the rasteriser's included): steadier than the wall
        // clock when other work shares the cores.
        state.counters["process_cpu_us"] = (processCpuMicros() - processStart) / frames;
        state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
        state.counters["renderer_cpu_us"] = cpu / frames;          // with GL submission (llvmpipe shades vertices here)
        state.counters["renderer_prepare_us"] = prepare / frames;  // our own gathering, culling and sorting
        state.counters["game_us"] = game / frames;                 // the game's frame (scripts, animation, physics)
        state.counters["ui_us"] = interface / frames;              // building and submitting the interface
        state.counters["finish_us"] = finish / frames;             // waiting for the rasteriser to finish the frame
        state.counters["triangles"] = renderer.stats().triangles;
        state.counters["draw_calls"] = renderer.stats().drawCalls;
        state.counters["scene_px"] = renderer.stats().sceneWidth * renderer.stats().sceneHeight;
        GlobalScripts::GameStarted = false;
        GlobalScripts::timeOver = false;
    }
}
BENCHMARK_CAPTURE(BM_GameplayFrame, Low, QualityPreset::Low)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK_CAPTURE(BM_GameplayFrame, Medium, QualityPreset::Medium)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(5.0);
BENCHMARK_CAPTURE(BM_GameplayFrame, High, QualityPreset::High)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK_CAPTURE(BM_GameplayFrame, Ultra, QualityPreset::Ultra)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace
}  // namespace orrin
