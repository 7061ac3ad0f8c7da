// Cost of drawing the gameplay scene at 1280 x 720: a 256 x 256-sample terrain 2 units
// apart, 200 trees and rocks, 30 animals of 10 parts each in view, sun, shadows, fog,
// sky and rain. Run under Xvfb with LP_NUM_THREADS=2 for the software rasteriser on two
// cores. Every frame waits for the GPU to finish, so the rate is frames per second.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <stb_image_write.h>
#include <sys/resource.h>

#include "engine/gl/frame_target.h"
#include "engine/gl/gl_renderer.h"
#include "engine/sdl/sdl_window.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace orrin {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSamples = 256;
// 255 cells of 2 units make the ground 510 units across, so the scenery's range of 240 either way
// stays on it.
constexpr float kSpacing = 2;

// A closed surface of revolution about y: `profile` gives (radius, height) rings from
// the bottom up, `segments` around, capped at both ends. Shared vertices, no normals
// (the renderer makes them); cross(b - a, c - a) points out, as the game's models wind.
MeshRef lathe(const std::vector<Vec2>& profile, int segments, float wobble = 0, unsigned seed = 1) {
    auto m = std::make_shared<Mesh>();
    // A fixed seed gives the same wobble, and so the same mesh, in every run.
    Random random(seed);
    for (const Vec2& ring : profile)
        for (int s = 0; s < segments; ++s) {
            const float a = 2 * mathf::kPi * static_cast<float>(s) / static_cast<float>(segments);
            // Each vertex gets its own radius: with a wobble of 0.1 a ring of radius 3 varies
            // between 2.7 and 3.3. Neighbouring faces share the vertex, so the surface stays
            // closed.
            const float r = ring.x * (1 + wobble * random.range(-1.0f, 1.0f));
            m->vertices.push_back({r * std::cos(a), ring.y, r * std::sin(a)});
        }
    const unsigned rings = static_cast<unsigned>(profile.size()), n = static_cast<unsigned>(segments);
    for (unsigned j = 0; j + 1 < rings; ++j)
        for (unsigned s = 0; s < n; ++s) {
            // Two triangles for each quad between ring j and the next. The modulo joins the last
            // segment to the first: with 24 segments, s = 23 in ring 0 gives a = 23, b = 0, c =
            // 47, d = 24.
            const unsigned a = j * n + s, b = j * n + (s + 1) % n, c = a + n, d = b + n;
            m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
        }
    // The cap centres follow the ring vertices, so a profile of 8 rings with 24 segments has them
    // at 192 and 193.
    const unsigned bottom = static_cast<unsigned>(m->vertices.size()), top = bottom + 1;
    m->vertices.push_back({0, profile.front().y, 0});
    m->vertices.push_back({0, profile.back().y, 0});
    for (unsigned s = 0; s < n; ++s) {
        // The first ring closes the bottom and the last ring the top. The two fans run in opposite
        // directions so that both face outwards.
        const unsigned a = s, b = (s + 1) % n, ta = (rings - 1) * n + s, tb = (rings - 1) * n + (s + 1) % n;
        m->indices.insert(m->indices.end(), {bottom, a, b, top, tb, ta});
    }
    return m;
}

std::vector<Vec2> ellipsoid(float rx, float ry, int rings) {
    std::vector<Vec2> p;
    for (int i = 0; i <= rings; ++i) {
        const float t = mathf::kPi * static_cast<float>(i) / static_cast<float>(rings);
        p.push_back({rx * std::sin(t) + 1e-3f, -ry * std::cos(t)});
    }
    return p;
}

// Members are destroyed in reverse order, so the runtime goes first, then the renderer and the
// target, and the window with the GL context last.
struct GameplayScene {
    std::unique_ptr<SdlWindow> window;
    FrameTarget target;
    std::unique_ptr<GlRenderer> renderer;
    Runtime rt;
    Transform* eye = nullptr;
    Camera* camera = nullptr;
    HeightfieldCollider* ground = nullptr;

    // The window precedes everything that uses GL, and the terrain precedes everything placed with
    // onGround. Scenery and animals draw from one seeded generator in turn, so an extra draw in
    // buildScenery also moves the animals.
    GameplayScene() {
        window = std::make_unique<SdlWindow>(WindowOptions{"bench", kWidth, kHeight, true, false, false});
        target.resize(kWidth, kHeight);
        renderer = std::make_unique<GlRenderer>();
        Random random(11);
        buildTerrain();
        buildScenery(random);
        buildAnimals(random);
        buildSky();
        rt.frame(0.5);  // starts the rain
    }

    // Needs buildTerrain to have run, since it reads the ground's heights. A negative lift sinks
    // the object into the ground.
    Vec3 onGround(float x, float z, float lift = 0) const {
        return {x, ground->sampleHeight({x, 0, z}) + lift, z};
    }

    void buildTerrain() {
        GameObject& o = rt.createObject("Terrain");
        const float half = 0.5f * (kSamples - 1) * kSpacing;
        // Puts the middle of the terrain at the origin, where the player stands.
        o.transform().localPosition = {-half, 0, -half};
        ground = &o.addComponent<HeightfieldCollider>();
        ground->width = ground->depth = kSamples;
        ground->spacing = kSpacing;
        // Heights are stored row by row, x running fastest, so sample (x, z) is at z * 256 + x.
        // The waves add up to at most 11 units up or down.
        for (int z = 0; z < kSamples; ++z)
            for (int x = 0; x < kSamples; ++x)
                ground->heights.push_back(9 * std::sin(0.031f * x) * std::cos(0.027f * z) + 2 * std::sin(0.17f * z));
        auto& t = o.addComponent<TerrainRenderer>();
        t.material = makeMaterial("ground", Color::fromBytes(92, 120, 60));
        t.chunkCells = 32;
        // A 64 x 64 speckled picture, as the game's ground has.
        TextureRef grass = makeTexture("grass");
        grass->width = grass->height = 64;
        // A generator of its own, so changing the picture leaves the layout of scenery and animals
        // alone.
        Random random(5);
        for (int i = 0; i < 64 * 64; ++i) {
            const auto v = static_cast<unsigned char>(random.range(150.0f, 255.0f));
            grass->rgba.insert(grass->rgba.end(), {v, v, v, 255});
        }
        t.material->setTexture("_MainTex", grass);
    }

    void buildScenery(Random& random) {
        // Two trees, then two rocks; the choice of material below relies on this order. Two
        // profile points at the same height, such as (0.4, 3) and (3, 3), make the flat underside
        // of a tier of branches.
        const MeshRef meshes[] = {
            lathe({{0.4f, 0}, {0.4f, 3}, {3, 3}, {2.2f, 5}, {1.6f, 5}, {0.9f, 7}, {0.5f, 8}, {0.05f, 9.5f}}, 24, 0.1f,
                  1),
            lathe({{0.3f, 0}, {0.3f, 2}, {2.2f, 2}, {1.2f, 4.5f}, {1.6f, 4.5f}, {0.6f, 7}, {0.05f, 8}}, 24, 0.1f,
                  2),
            lathe(ellipsoid(1.6f, 1.1f, 10), 16, 0.25f, 3),
            lathe(ellipsoid(2.5f, 1.4f, 10), 18, 0.3f, 4),
        };
        const MaterialRef bark = makeMaterial("tree", Color::fromBytes(50, 96, 40));
        const MaterialRef stone = makeMaterial("rock", Color::fromBytes(120, 116, 110));
        for (int i = 0; i < 200; ++i) {
            GameObject& o = rt.createObject("Scenery");
            // Sunk 0.3 units so that the base does not show a gap on a slope.
            o.transform().localPosition = onGround(random.range(-240.0f, 240.0f), random.range(-240.0f, 240.0f), -0.3f);
            o.transform().localRotation = Quat::euler(0, random.range(0.0f, 360.0f), 0);
            auto& r = o.addComponent<MeshRenderer>();
            r.mesh = meshes[i % 4];
            // Remainders 0 and 1 are the trees, 2 and 3 the rocks, so each mesh appears 50 times.
            r.setMaterial(i % 4 < 2 ? bark : stone);
        }
    }

    // Animals of ten rigid parts: body, neck, head, four legs, tail and two ears.
    void buildAnimals(Random& random) {
        const MeshRef body = lathe(ellipsoid(0.5f, 0.9f, 8), 12), head = lathe(ellipsoid(0.22f, 0.3f, 6), 10);
        // Reaches from -0.9 up to 0, so its origin is at the upper end and a rotation swings it
        // from there. It serves as neck, legs and tail.
        const MeshRef limb = lathe({{0.09f, -0.9f}, {0.11f, -0.45f}, {0.12f, 0}}, 8);
        const MeshRef ear = lathe({{0.06f, 0}, {0.03f, 0.18f}}, 6);
        const MaterialRef coat = makeMaterial("coat", Color::fromBytes(140, 100, 60));
        // Set on no other material in this scene.
        coat->setFloat("_Heat", 1);
        // Points at the mesh handles above, so a Part is valid only inside this function.
        struct Part {
            const MeshRef* mesh;
            Vec3 pos, euler;
        };
        // Positions and angles are relative to the animal's root. lathe builds around y, so the 90
        // degrees about x lay the body along z.
        const Part parts[] = {
            {&body, {0, 0, 0}, {90, 0, 0}},       {&limb, {0, 0.45f, 0.8f}, {-30, 0, 0}},
            {&head, {0, 0.8f, 1.1f}, {60, 0, 0}}, {&limb, {0.25f, -0.2f, 0.6f}, {0, 0, 0}},
            {&limb, {-0.25f, -0.2f, 0.6f}, {0, 0, 0}}, {&limb, {0.25f, -0.2f, -0.6f}, {0, 0, 0}},
            {&limb, {-0.25f, -0.2f, -0.6f}, {0, 0, 0}}, {&limb, {0, 0.1f, -0.9f}, {-120, 0, 0}},
            {&ear, {0.12f, 1.05f, 1.1f}, {0, 0, 20}}, {&ear, {-0.12f, 1.05f, 1.1f}, {0, 0, -20}},
        };
        for (int i = 0; i < 30; ++i) {
            GameObject& root = rt.createObject("Animal");
            // Spread across the view, 15 to 90 units ahead of the player at the centre.
            const float ahead = random.range(15.0f, 90.0f), side = random.range(-0.5f, 0.5f) * ahead;
            // The legs hang from -0.2 and are 0.9 long, so a lift of 1.1 sets the feet on the
            // ground.
            root.transform().localPosition = onGround(side, ahead, 1.1f);
            root.transform().localRotation = Quat::euler(0, random.range(0.0f, 360.0f), 0);
            for (const Part& p : parts) {
                // As children of the root the ten parts follow its position and turn. Each is an
                // object with its own renderer, 300 in all.
                GameObject& o = rt.createObject("Part", &root);
                o.transform().localPosition = p.pos;
                o.transform().localRotation = Quat::euler(p.euler);
                auto& r = o.addComponent<SkinnedMeshRenderer>();
                r.mesh = *p.mesh;
                r.setMaterial(coat);
            }
        }
    }

    // Sets up the player with the camera as well as sun, fog, sky and rain. It fills in eye, which
    // renderFrames turns and hangs the thermal filter on.
    void buildSky() {
        GameObject& player = rt.createObject("Player");
        player.transform().localPosition = onGround(0, 0, 1.7f);
        camera = &player.addComponent<Camera>();
        eye = &player.transform();
        Light& sun = rt.createObject("Sun").addComponent<Light>();
        sun.transform().localRotation = Quat::euler(45, 30, 0);
        sun.color = Color::fromBytes(255, 244, 214);
        rt.renderSettings.fog = true;
        rt.renderSettings.fogDensity = 0.005f;
        rt.renderSettings.fogColor = Color::fromBytes(63, 36, 3);
        rt.renderSettings.skybox = makeMaterial("sky");
        // A child of the player, so the rain stays centred 8 units above the camera's position.
        GameObject& rain = rt.createObject("Rain", &player);
        rain.transform().localPosition = {0, 8, 0};
        auto& ps = rain.addComponent<ParticleSystem>();
        ps.look = ParticleSystem::Look::Streaks;
        ps.area = {30, 2, 30};
        ps.velocity = {0, -14, 0};
        // At 400 drops a second living 1.2 seconds, about 480 are in the air once it is steady,
        // and each falls 16.8 units.
        ps.emissionRate = 400;
        ps.lifetime = 1.2f;
        ps.size = 0.02f;
        ps.color = Color{0.7f, 0.75f, 0.8f, 0.5f};
    }
};

// User and kernel time of all the process's threads since it started; only the difference between
// two readings is of use.
double processCpuMillis() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3;
}

// The body shared by the three benchmarks below; name becomes the picture's file name. The loop
// only renders and never calls rt.frame, so scripts, physics and animation take no part in the
// figures.
void renderFrames(benchmark::State& state, const char* name, bool shadows, bool thermal) {
    std::unique_ptr<GameplayScene> scene;
    try {
        scene = std::make_unique<GameplayScene>();
    } catch (const WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    scene->renderer->setShadowsEnabled(shadows);
    // Added to the camera's object before the warm-up, so the first thermal frames are untimed as
    // well.
    if (thermal) scene->eye->gameObject().addComponent<ColorFilter>().mode = ColorFilter::Mode::Thermal;
    // Untimed: the first uploads, and long enough for still casters to settle into the
    // cached shadow map, as they do a second into play.
    for (int i = 0; i < 40; ++i) {
        scene->renderer->render(scene->rt, scene->target.framebuffer(), kWidth, kHeight);
        glFinish();
    }
    double cpu = 0, prepare = 0, calls = 0, tris = 0, chunks = 0;
    // Drives the view below: the yaw swings 25 degrees to either side and repeats after about 126
    // frames, so runs of different lengths see the same views.
    int frame = 0;
    const double processStart = processCpuMillis();
    for (auto _ : state) {
        // Looking round a little, so culling and levels change from frame to frame.
        scene->eye->localRotation = Quat::euler(4, 25.0f * std::sin(0.05f * static_cast<float>(frame++)), 0);
        scene->renderer->render(scene->rt, scene->target.framebuffer(), kWidth, kHeight);
        // Without this wait the iteration would end when the commands are queued, not when the
        // picture is done.
        glFinish();
        // The counters describe one frame, so they are summed here and divided by the number of
        // iterations at the end.
        const RenderStats& s = scene->renderer->stats();
        cpu += s.cpuMicros;
        prepare += s.prepareMicros;
        calls += s.drawCalls;
        tris += s.triangles;
        chunks += s.terrainChunksDrawn;
    }
    // ORRIN_RENDER_PICTURE=<folder> keeps the last frame as <folder>/<bench>.png to look at.
    if (const char* folder = std::getenv("ORRIN_RENDER_PICTURE")) {
        const auto px = scene->target.readPixels();
        std::vector<unsigned char> rgb;
        // Four bytes a pixel come back; the alpha is dropped for a PNG of three channels.
        for (std::size_t i = 0; i < px.size(); i += 4) rgb.insert(rgb.end(), {px[i], px[i + 1], px[i + 2]});
        const std::string file = std::string(folder) + "/" + name + ".png";
        stbi_write_png(file.c_str(), kWidth, kHeight, 3, rgb.data(), kWidth * 3);
    }
    const double n = static_cast<double>(state.iterations());
    // All threads together (the rasteriser's included): the work a frame takes, which
    // other programs on the machine disturb less than the frame rate.
    state.counters["all_threads_ms"] = (processCpuMillis() - processStart) / n;
    // Given as a total of frames; the library divides it by the elapsed time.
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["cpu_us"] = cpu / n;
    state.counters["prepare_us"] = prepare / n;
    state.counters["draws"] = calls / n;
    state.counters["tris"] = tris / n;
    state.counters["chunks"] = chunks / n;
}

void BM_RenderGameplay(benchmark::State& state) { renderFrames(state, "gameplay", true, false); }
// Differs from BM_RenderGameplay only in the shadows, so the gap between the two is what they
// cost.
void BM_RenderGameplayNoShadows(benchmark::State& state) { renderFrames(state, "no_shadows", false, false); }
void BM_RenderGameplayThermal(benchmark::State& state) { renderFrames(state, "thermal", true, true); }
// Real time, because the rasteriser's threads and the wait in glFinish do not show in the main
// thread's CPU time.
BENCHMARK(BM_RenderGameplay)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderGameplayNoShadows)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderGameplayThermal)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orrin
