// Cost of the physics queries a shooter makes: long rays over a large terrain among
// many colliders, first hit and all hits; and of one step of that scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics/bullet_world.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace orrin {
namespace {

constexpr int kTerrainSamples = 512;
constexpr float kSpacing = 2.0f;  // about 1 km across
constexpr int kColliders = 500;
constexpr float kRayLength = 2000.0f;
constexpr int kRays = 1024;

struct Ray {
    Vec3 origin, direction;
};

// A 512 x 512 hilly terrain with 500 spheres, boxes and capsules standing on it.
struct ShootingRange {
    Runtime rt;
    BulletWorld world;
    HeightfieldCollider* terrain = nullptr;
    std::vector<Ray> rays;

    ShootingRange() {
        rt.setPhysics(&world);
        const float half = 0.5f * (kTerrainSamples - 1) * kSpacing;
        GameObject& ground = rt.createObject("Terrain");
        ground.transform().localPosition = {-half, 0, -half};
        terrain = &ground.addComponent<HeightfieldCollider>();
        terrain->width = terrain->depth = kTerrainSamples;
        terrain->spacing = kSpacing;
        for (int z = 0; z < kTerrainSamples; ++z)
            for (int x = 0; x < kTerrainSamples; ++x)
                terrain->heights.push_back(12 * std::sin(0.021f * x) * std::cos(0.017f * z) + 3 * std::sin(0.13f * z));

        Random random(7);
        auto onGround = [&](float lift) {
            Vec3 p{random.range(-half, half), 0, random.range(-half, half)};
            p.y = terrain->sampleHeight(p) + lift;
            return p;
        };
        for (int i = 0; i < kColliders; ++i) {
            GameObject& o = rt.createObject("Thing");
            o.transform().localPosition = onGround(1);
            switch (i % 3) {
                case 0: o.addComponent<SphereCollider>().radius = random.range(0.3f, 1.5f); break;
                case 1: o.addComponent<BoxCollider>().size = {random.range(0.5f, 3.0f), 2, random.range(0.5f, 3.0f)}; break;
                default: o.addComponent<CapsuleCollider>(); break;
            }
        }
        // Shots from eye height, level to slightly down, in every direction.
        for (int i = 0; i < kRays; ++i) {
            const float yaw = random.range(0.0f, 360.0f);
            const float pitch = random.range(0.0f, 3.0f);
            rays.push_back({onGround(1.7f), Quat::euler(pitch, yaw, 0) * Vec3::forward()});
        }
        rt.frame(0.02);  // builds the world
    }
};

void BM_RaycastFirstHit(benchmark::State& state) {
    ShootingRange scene;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ % scene.rays.size()];
        auto hit = scene.world.raycast(r.origin, r.direction, kRayLength);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastFirstHit);

void BM_RaycastAllHits(benchmark::State& state) {
    ShootingRange scene;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ % scene.rays.size()];
        auto all = scene.world.raycastAll(r.origin, r.direction, kRayLength);
        hits += all.size();
        benchmark::DoNotOptimize(all);
    }
    state.counters["hits_per_ray"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAllHits);

// One fixed step with nothing moving: the cost of reading back every collider's pose.
void BM_StepStaticScene(benchmark::State& state) {
    ShootingRange scene;
    std::vector<TriggerContact> contacts;
    for (auto _ : state) {
        contacts.clear();
        scene.world.step(0.02f, contacts);
    }
}
BENCHMARK(BM_StepStaticScene);

}  // namespace
}  // namespace orrin
