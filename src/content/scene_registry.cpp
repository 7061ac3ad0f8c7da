/*
 * Turns the ordered list of scene names into registered scenes, giving each name a build function,
 * then hands the runtime the same names in the same order as its build list. Gameplay, splash and
 * the full-screen house ad have builders of their own; the other names get a placeholder screen.
 */
#include "content/scene_registry.h"

#include <string>
#include <vector>

#include "content/gameplay_scene.h"
#include "content/house_ad_scene.h"
#include "content/placeholder_scenes.h"
#include "content/splash_scene.h"
#include "state/scene_names.h"

namespace orrin::content {

namespace {

// Stand-ins until each screen gets its real builder: menu screens step forward and back.
PlaceholderScreen placeholderFor(std::string_view name) {
    if (name == scenes::kMainMenu) return {"Main menu", true, false, 0};
    if (name == scenes::kGroundSelection) return {"Ground selection", true, true, 0};
    if (name == scenes::kModeSelection) return {"Mode selection", true, true, 0};
    if (name == scenes::kRifleSelection) return {"Rifle selection", true, true, 0};
    if (name == scenes::kLevelSelection) return {"Level selection", true, true, 0};
    // A name not matched above serves as its own title, with both switches off.
    return {std::string(name), false, false, 0};
}

}  // namespace

void registerScenes(Runtime& rt) {
    std::vector<std::string> buildList;
    for (std::string_view name : scenes::kBuildOrder) {
        SceneDef def{std::string(name), nullptr, nullptr};
        if (name == scenes::kGamePlay) def.build = buildGamePlay;
        else if (name == scenes::kSplash) def.build = buildSplash;
        else if (name == scenes::kFullScreenHouseAd) def.build = buildHouseAdScene;
        else def.build = placeholderBuilder(placeholderFor(name));
        // The move gives def away, so the build list's copy is taken from `name`, which the move
        // leaves intact.
        rt.registerScene(std::move(def));
        buildList.emplace_back(name);
    }
    rt.setBuildList(std::move(buildList));
}

}  // namespace orrin::content
