// Navigation mesh of a whole hunting ground: the first build, and a load from the cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "content/scenes/ground_navigation.h"
#include "engine/navigation/recast_builder.h"

namespace {

using namespace orrin;

// Built on the first call and kept until the program ends, so both benchmarks share one input and
// the returned reference stays valid. Calling it before the timed loop keeps the terrain's making
// out of the figures.
const NavMeshInput& forestInput() {
    static const NavMeshInput in = content::groundNavigationInput(content::models::makeTerrain(content::models::Ground::Forest));
    return in;
}

void BM_NavMeshBuildWholeTerrain(benchmark::State& state) {
    const NavMeshInput& in = forestInput();
    nav::RecastNavMeshBuilder builder;  // no cache: every round builds
    int polys = 0;
    for (auto _ : state) {
        NavMeshBuild b = builder.build(in);
        // Each round overwrites this, so the counter shows the last build, or 0 if that build gave
        // no mesh.
        polys = b.mesh ? b.mesh->polygonCount() : 0;
        benchmark::DoNotOptimize(b.mesh);
    }
    state.counters["polygons"] = polys;
    state.counters["obstacles"] = static_cast<double>(in.obstacles.size());
}
BENCHMARK(BM_NavMeshBuildWholeTerrain)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavMeshCachedLoad(benchmark::State& state) {
    const NavMeshInput& in = forestInput();
    // The process id keeps two runs at the same time out of each other's cache.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("orrin-nav-bench-" + std::to_string(getpid()));
    nav::RecastNavMeshBuilder builder(dir);
    builder.build(in);  // fills the cache
    bool hit = true;
    for (auto _ : state) {
        NavMeshBuild b = builder.build(in);
        // One miss in any round leaves this false for good, and the run is then reported as an
        // error instead of passing a rebuild off as a load.
        hit = hit && b.fromCache;
        benchmark::DoNotOptimize(b.mesh);
    }
    std::filesystem::remove_all(dir);
    if (!hit) state.SkipWithError("the cache was not used");
}
BENCHMARK(BM_NavMeshCachedLoad)->Unit(benchmark::kMillisecond);

}  // namespace
