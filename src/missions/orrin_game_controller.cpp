/*
 * Dresses the gameplay scene for the ground chosen through the static flags. awake tests the
 * flags, switches that ground's weather, water and sound objects, sets the fog where the ground
 * brings its own, and hands over to dressFor. There one number, the Ground value, picks the sky,
 * the scope cube map and the material column of kGroups, so the order of all three must agree.
 * start adds the thermal button.
 */
#include "missions/orrin_game_controller.h"

#include <cstddef>

#include "platform/runtime.h"
#include "state/scene_singleton.h"

namespace orrin {

namespace {
using C = Orrin_Game_Controller;

// Each scenery group with its snow, forest and desert material, in Ground order.
struct SceneryGroup {
    // Pointers to members: the table names fields without holding a controller, and dressFor binds
    // them to its own object with this->*.
    std::vector<Ref<Renderer>> C::*renderers;
    MaterialRef C::*materials[3];
};
constexpr SceneryGroup kGroups[] = {
    {&C::CliffMesh, {&C::SnowCliff, &C::ForestCliff, &C::DesertCliff}},
    {&C::DirtEdgeMesh, {&C::SnowDirtEdge, &C::ForestDirtEdge, &C::DesertDirtEdge}},
    {&C::GroundBrushMesh, {&C::SnowGroudBrush, &C::ForestGroudBrush, &C::DesertGroudBrush}},
    {&C::TreeMesh, {&C::SnowTrees, &C::ForestTrees, &C::DesertTrees}},
    {&C::WallMesh, {&C::SnowWallRoof, &C::ForestWallRoof, &C::DesertWallRoof}},
    {&C::PipeMesh, {&C::SnowPiper, &C::ForestPiper, &C::DesertPiper}},
    {&C::TerrainMesh, {&C::SnowTerrain, &C::ForestTerrain, &C::DesertTerrain}},
    {&C::TexFasedMesh, {&C::SnowTexFased, &C::ForestTexFased, &C::DesertTexFased}},
};

void setFog(RenderSettings& settings, float density, Color color) {
    settings.fog = true;
    settings.fogDensity = density;
    settings.fogColor = color;
}

template <class V>
const typename V::value_type* entry(const V& values, std::size_t i) {
    // Null past the end, so a scene list that is too short leaves the current sky or cube map in
    // place.
    return i < values.size() ? &values[i] : nullptr;
}
}  // namespace

Orrin_Game_Controller& Orrin_Game_Controller::instance(Runtime& rt) {
    return SceneSingleton<Orrin_Game_Controller>::instance(rt);
}

void Orrin_Game_Controller::awake() {
    Runtime& rt = runtime();
    rt.audioSettings.listenerPaused = false;
    // The ground selection sets exactly one flag; each set flag dresses the scene in turn.
    if (Forest) {
        setActive(water, true);
        setActive(Raining, true);
        setActive(ForestSound, true);
        setFog(rt.renderSettings, 0.005f, Color::fromBytes(63, 36, 3, 255));
        dressFor(kForest);
    }
    if (Desert) {
        setActive(water, false);
        setActive(Storm, true);
        setActive(DesertSound, true);
        setActive(Raining, false);
        dressFor(kDesert);  // the desert keeps the scene's own fog
    }
    // Tested last: with several flags set, the snow fog and materials win, while sounds switched
    // on by earlier blocks stay on.
    if (Snow) {
        setActive(water, false);
        setActive(Snowfalling, true);
        setActive(SnowSound, true);
        setFog(rt.renderSettings, 0.013f, Color::fromBytes(152, 152, 152, 255));
        dressFor(kSnow);
    }
}

void Orrin_Game_Controller::dressFor(Ground ground) {
    const auto i = static_cast<std::size_t>(ground);
    if (const MaterialRef* sky = entry(skyboxes, i)) runtime().renderSettings.skybox = *sky;
    if (const TextureRef* cube = entry(ScopeCupemap, i); cube && ScopeMaterial) ScopeMaterial->setTexture("_Cube", *cube);
    for (const SceneryGroup& group : kGroups) {
        // kForest (1) on the TreeMesh row gives ForestTrees. The index is not checked here, so a
        // new Ground value needs a further column in each row.
        const MaterialRef& material = this->*group.materials[i];
        for (const Ref<Renderer>& renderer : this->*group.renderers)
            if (renderer) renderer->setMaterial(material);
    }
}

void Orrin_Game_Controller::start() {
    if (challenge) setActive(InfraredBtn, true);
}

}  // namespace orrin
