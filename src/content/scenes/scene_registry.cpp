/*
 * Turns the build order of scene names into registered scenes and a matching build list. Each name
 * gets a definition whose builder comes from the menu lookup or from a direct comparison, and a
 * name that matches nothing ends the run with an exception.
 */
#include "content/scenes/scene_registry.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "content/scenes/ad_objects.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/house_ad_scene.h"
#include "content/scenes/menu_scenes.h"
#include "content/scenes/splash_scene.h"
#include "state/scene_names.h"

namespace orrin::content {

namespace {

using Builder = void (*)(Runtime&, Scene&);
// Null means "not a menu"; registerScenes tests for it and goes on to the remaining names.
Builder menuBuilder(std::string_view name) {
    if (name == scenes::kMainMenu) return buildMainMenu;
    if (name == scenes::kGroundSelection) return buildGroundSelection;
    if (name == scenes::kModeSelection) return buildModeSelection;
    if (name == scenes::kRifleSelection) return buildRifleSelection;
    if (name == scenes::kLevelSelection) return buildLevelSelection;
    return nullptr;
}

}  // namespace

void registerScenes(Runtime& rt) {
    std::vector<std::string> buildList;
    for (std::string_view name : scenes::kBuildOrder) {
        SceneDef def{std::string(name), nullptr, nullptr};
        // Only this scene gets a prepare step. Its lambda holds `rt` by reference, so the runtime
        // must outlive the definition.
        if (name == scenes::kGamePlay) {
            // The hunt's ad trigger (the top banner) goes in after the level itself.
            def.build = [](Runtime& r, Scene& scene) {
                buildGamePlay(r, scene);
                addGameplayAdObjects(r);
            };
            // Services are attached before the first frame, so the worker only reads them.
            def.prepare = [&rt] { return prepareGamePlay(rt.service<NavMeshBuilder>()); };
        }
        else if (Builder menu = menuBuilder(name)) def.build = menu;
        else if (name == scenes::kSplash) def.build = buildSplash;
        else if (name == scenes::kFullScreenHouseAd) def.build = buildHouseAdScene;
        else throw std::logic_error("no scene builder for " + std::string(name));
        rt.registerScene(std::move(def));
        buildList.emplace_back(name);
    }
    // Reached only when every name had a builder; on a throw the scenes before it stay registered,
    // but the list is not set.
    rt.setBuildList(std::move(buildList));
}

}  // namespace orrin::content
