// The gameplay scene's navigation: prepared off the main thread by a background load,
// its builder's notes logged when the scene is built.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "content/scenes/ground_navigation.h"
#include "content/scenes/scene_registry.h"
#include "engine/navigation/recast_builder.h"
#include "missions/orrin_game_controller.h"
#include "platform/memory_prefs.h"
#include "platform/navigation.h"
#include "platform/runtime.h"
#include "state/global_scripts.h"
#include "state/run_state_reset.h"
#include "state/scene_names.h"

namespace orrin {
namespace {

// A builder that remembers where it ran and what it was given.
class WatchingBuilder : public NavMeshBuilder {
public:
    NavMeshBuild build(const NavMeshInput& input) override {
        thread = std::this_thread::get_id();
        obstacles = input.obstacles.size();
        water = input.water.size();
        NavMeshBuild out = real.build(input);
        out.notes.push_back("navigation cache test note");
        return out;
    }
    nav::RecastNavMeshBuilder real;
    std::thread::id thread;
    std::size_t obstacles = 0, water = 0;
};

TEST(GroundNavigation, ABackgroundLoadBuildsTheMeshOnItsWorkerAndTheSceneGetsIt) {
    testing::RunStateReset runState;
    MemoryPrefs prefs;
    WatchingBuilder builder;
    Runtime rt;
    rt.setPrefs(&prefs);
    rt.setService<NavMeshBuilder>(&builder);
    content::registerScenes(rt);
    GlobalScripts::CurrLevelIndex = 3;
    Orrin_Game_Controller::Forest = true;
    auto load = rt.loadSceneAsync(scenes::kGamePlay);
    // Frames poll the load while the worker builds (outside work, finishing in wall-clock time).
    for (int k = 0; k < 5'000'000 && !load->isDone(); ++k) {
        rt.frame(1.0 / 60);
        std::this_thread::yield();
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_NE(builder.thread, std::thread::id{});
    EXPECT_NE(builder.thread, std::this_thread::get_id()) << "built on the load's worker thread";
    EXPECT_GT(builder.obstacles, 50u) << "trunks, rocks and the cabin";
    EXPECT_EQ(builder.water, 1u) << "the forest's lake";
    const NavMeshSurface* surface = NavMeshSurface::find(rt);
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->mesh);
    EXPECT_GT(surface->mesh->polygonCount(), 100);
    EXPECT_TRUE(rt.log().contains("navigation cache test note")) << "notes are logged by the scene, on the main thread";
    // The lake is not walkable, the valley is.
    const content::models::GroundLayout layout = content::models::groundLayout(content::models::Ground::Forest);
    EXPECT_FALSE(surface->isWalkable({layout.lake->centre.x, 0, layout.lake->centre.y}));
    EXPECT_TRUE(surface->isWalkable({layout.valley.x, 0, layout.valley.y}));
}

}  // namespace
}  // namespace orrin
