#include "content/scene_registry.h"

#include <string>
#include <vector>

#include "content/gameplay_scene.h"
#include "content/placeholder_scenes.h"
#include "state/scene_names.h"

namespace orrin::content {

namespace {

// Stand-ins until each screen gets its real builder. The splash moves on after a
// second like the real one after its fade; menu screens step forward and back.
PlaceholderScreen placeholderFor(std::string_view name) {
    if (name == scenes::kSplash) return {"Splash", false, false, 1.0};
    if (name == scenes::kMainMenu) return {"Main menu", true, false, 0};
    if (name == scenes::kGroundSelection) return {"Ground selection", true, true, 0};
    if (name == scenes::kModeSelection) return {"Mode selection", true, true, 0};
    if (name == scenes::kRifleSelection) return {"Rifle selection", true, true, 0};
    if (name == scenes::kLevelSelection) return {"Level selection", true, true, 0};
    if (name == scenes::kFullScreenHouseAd) return {"House ad", false, false, 0};
    return {std::string(name), false, false, 0};
}

}  // namespace

void registerScenes(Runtime& rt) {
    std::vector<std::string> buildList;
    for (std::string_view name : scenes::kBuildOrder) {
        SceneDef def{std::string(name), nullptr, nullptr};
        if (name == scenes::kGamePlay) {
            def.build = buildGamePlay;
            // Services are attached before the first frame, so the worker only reads them.
            def.prepare = [&rt] { return prepareGamePlay(rt.service<NavMeshBuilder>()); };
        }
        else def.build = placeholderBuilder(placeholderFor(name));
        rt.registerScene(std::move(def));
        buildList.emplace_back(name);
    }
    rt.setBuildList(std::move(buildList));
}

}  // namespace orrin::content
