// Three scene workloads of a frame each, measured on one core with the same scenes a
// general engine runs beside them (see the README's benchmark section):
//   A  1,000 objects turning about their vertical axis and moving forward
//   B  a 512 x 512 terrain with 500 static boxes, 100 rays a frame
//   C  20 copies of a 10-node template made and 20 destroyed
#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <vector>

#include "engine/physics/bullet_world.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace orrin {
namespace {

constexpr double kFrame = 1.0 / 60;

// Turns and walks its object every frame.
class Mover : public Component {
public:
    // Both rates are per second and scaled by the frame's time: at 1/60 s the default 90 degrees
    // becomes 1.5 degrees and the speed of 2 becomes about 0.033 units.
    void update() override {
        const float dt = runtime().deltaTime();
        transform().rotate({0, turnSpeed * dt, 0});
        transform().translate(Vec3::forward() * (speed * dt));
    }
    float turnSpeed = 90;
    float speed = 2;
};

void BM_WorkloadA_TurnAndMove(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = rt.createObject("mover");
        // A grid 32 wide, one unit apart: object 100 stands at x 4, z 3.
        o.transform().localPosition = {static_cast<float>(i % 32), 0, static_cast<float>(i / 32)};
        Mover& m = o.addComponent<Mover>();
        // Speeds run from 30 to 89 degrees a second, so the objects do not all turn alike.
        m.turnSpeed = 30.0f + static_cast<float>(i % 60);
    }
    // One frame outside the timing takes the work done only when objects first become active.
    rt.frame(kFrame);
    for (auto _ : state) rt.frame(kFrame);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_WorkloadA_TurnAndMove)->Unit(benchmark::kMicrosecond);

constexpr int kTerrainSamples = 512;
constexpr float kSpacing = 2.0f;
constexpr int kRaysPerFrame = 100;

void BM_WorkloadB_TerrainBoxesRays(benchmark::State& state) {
    Runtime rt;
    BulletWorld world;
    rt.setPhysics(&world);
    // 512 samples have 511 gaps of 2 units, so half is 511 and the ground runs from -511 to 511 on
    // both axes once its corner is moved to -half.
    const float half = 0.5f * (kTerrainSamples - 1) * kSpacing;
    GameObject& ground = rt.createObject("Terrain");
    ground.transform().localPosition = {-half, 0, -half};
    auto& terrain = ground.addComponent<HeightfieldCollider>();
    terrain.width = terrain.depth = kTerrainSamples;
    terrain.spacing = kSpacing;
    // Heights are stored row by row, x fastest: sample (x, z) is at index z * 512 + x. Swapping
    // the loops would turn the hills round.
    for (int z = 0; z < kTerrainSamples; ++z)
        for (int x = 0; x < kTerrainSamples; ++x)
            terrain.heights.push_back(12 * std::sin(0.021f * x) * std::cos(0.017f * z) + 3 * std::sin(0.13f * z));
    // The fixed seed gives the same boxes and rays on every run. They draw from one sequence, so
    // changing the number of boxes or the order of draws also changes the rays.
    Random random(11);
    auto onGround = [&](float lift) {
        Vec3 p{random.range(-half, half), 0, random.range(-half, half)};
        p.y = terrain.sampleHeight(p) + lift;
        return p;
    };
    for (int i = 0; i < 500; ++i) {
        GameObject& o = rt.createObject("Box");
        // The lift of 1 is half the box's height of 2.
        o.transform().localPosition = onGround(1);
        o.addComponent<BoxCollider>().size = {random.range(0.5f, 3.0f), 2, random.range(0.5f, 3.0f)};
    }
    struct Ray {
        Vec3 origin, direction;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i) {
        const float yaw = random.range(0.0f, 360.0f), pitch = random.range(0.0f, 3.0f);
        rays.push_back({onGround(1.7f), Quat::euler(pitch, yaw, 0) * Vec3::forward()});
    }
    // Run before any ray is cast, so the first frame's setup of the colliders is not timed.
    rt.frame(kFrame);
    // next carries on from frame to frame: at 100 rays a frame, the 1,000 prepared rays come round
    // again every ten frames.
    std::size_t next = 0, hits = 0, cast = 0;
    for (auto _ : state) {
        rt.frame(kFrame);
        for (int k = 0; k < kRaysPerFrame; ++k) {
            const Ray& r = rays[next++ % rays.size()];
            auto hit = world.raycast(r.origin, r.direction, 2000.0f);
            hits += hit.has_value();
            benchmark::DoNotOptimize(hit);
        }
        cast += kRaysPerFrame;
    }
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(cast);
    // The rate is millions of rays per second, and inverting it gives microseconds per ray:
    // 100,000 rays in 0.5 s are 0.1 / 0.5 = 0.2, which inverts to 5. The time includes the
    // runtime's frame, not just the raycasts.
    state.counters["us_per_ray"] = benchmark::Counter(static_cast<double>(cast) * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorkloadB_TerrainBoxesRays)->Unit(benchmark::kMicrosecond);

// A value a copy carries over, so that copying has a field to copy.
class Part : public Component {
public:
    float value = 1;
    int index = 0;
};

void BM_WorkloadC_InstantiateDestroy(benchmark::State& state) {
    Runtime rt;
    GameObject& original = rt.createTemplate("Prefab");
    original.addComponent<Part>();
    GameObject* parent = &original;
    for (int i = 1; i < 10; ++i) {  // a root with nine nodes under it, three levels deep
        // Nodes 1, 4 and 7 hang from the root, and each becomes the parent of the two that follow:
        // 2 and 3 go under 1, 5 and 6 under 4, 8 and 9 under 7.
        GameObject& n = rt.createTemplate("Node", i % 3 == 1 ? &original : parent);
        n.transform().localPosition = {0, static_cast<float>(i), 0};
        n.addComponent<Part>().index = i;
        if (i % 3 == 1) parent = &n;
    }
    // Oldest first: each round adds 20 at the back and destroys the 20 at the front, which came
    // from the round before. The count goes from 20 to 40 and back, so rounds cost alike.
    std::deque<GameObject*> live;
    for (int i = 0; i < 20; ++i) live.push_back(&rt.instantiate(original, {static_cast<float>(i), 0, 0}, Quat::identity()));
    rt.frame(kFrame);
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) live.push_back(&rt.instantiate(original, {static_cast<float>(i), 0, 0}, Quat::identity()));
        for (int i = 0; i < 20; ++i) {
            rt.destroy(*live.front());
            live.pop_front();
        }
        // Timed with the rest, so work that the new and destroyed copies leave to the frame is
        // counted too.
        rt.frame(kFrame);
    }
}
BENCHMARK(BM_WorkloadC_InstantiateDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orrin
