/*
 * Assembles a small forest scene in one pass and aims the given camera at it. The lake fixes the
 * layout: the terrain, water, trees, camera and animals are all placed from its centre, most of
 * them by its radius too. The terrain has to come before the trees and animals, which need its
 * collider for their ground height. Scenery and animal copies hang under one root, while sky, fog
 * and sunlight change the scene as a whole.
 */
#include "content/models/backdrop.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "content/models/animals.h"
#include "content/models/materials.h"
#include "content/models/scenery.h"
#include "content/models/terrain.h"
#include "platform/render.h"

namespace orrin::content::models {

namespace {

// FNV-1a over the bytes, wrapping at 32 bits. The cast to unsigned char keeps the result the same
// where char is signed.
std::uint32_t fnv(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

}  // namespace

void buildMenuBackdrop(Runtime& rt, GameObject& camera, std::string_view theme) {
    static const char* const kPairs[][2] = {{"Deer", "Stag"}, {"Zebra", "Elephant"}, {"Wolf", "Fox"}, {"Boar", "Bear"},
                                            {"Lion", "Rhinoceros"}};
    // The same theme gives the same pair each time: "a" hashes to 3826002220, which modulo 5 is 0,
    // so Deer and Stag.
    const auto& pair = kPairs[fnv(theme) % std::size(kPairs)];

    // Relies on the forest layout having a lake, as it is dereferenced unchecked.
    const Lake lake = *groundLayout(Ground::Forest).lake;
    const GroundTerrain terrain = makeTerrain(Ground::Forest, {48, 3, lake.centre});
    const SceneryMaterials look = sceneryMaterials(Ground::Forest);
    rt.renderSettings.skybox = skyMaterial(Ground::Forest, "BackdropSky");
    rt.renderSettings.fog = true;
    rt.renderSettings.fogDensity = 0.006f;
    // Equals the forest horizon colour in skyMaterial, so distant ground fades into the sky;
    // change both together.
    rt.renderSettings.fogColor = Color::fromBytes(112, 104, 86);
    addSun(rt, Ground::Forest);

    GameObject& root = rt.createObject("Backdrop");
    const HeightfieldCollider& surface =
        addTerrain(rt, "BackdropGround", terrain, look[static_cast<std::size_t>(SceneryGroup::Terrain)], &root);
    addLakeWater(rt, "BackdropWater", lake, waterMaterial("BackdropWater"), &root);
    scatterTrees(rt, root, surface, Ground::Forest, lake.centre, lake.radius * 1.3f, lake.radius * 2.2f, 26, look);

    // Points round the lake by angle (degrees) and distance from its middle, on the ground.
    const auto shore = [&](float degrees, float reach) {
        // The lake's centre.y is a world z, so negative angles lie towards -z: -100 degrees at
        // reach 0.97 is about 0.17 radii to -x and 0.96 radii to -z.
        const float a = degrees * mathf::kDeg2Rad;
        const Vec3 p{lake.centre.x + reach * lake.radius * std::cos(a), 0, lake.centre.y + reach * lake.radius * std::sin(a)};
        return Vec3{p.x, surface.sampleHeight(p), p.z};
    };
    // The camera stands back from the south shore and looks along it at the animals;
    // the chord between them stays inside the ring of trees.
    camera.transform().setPosition(shore(-100, 0.97f) + Vec3{0, 2.2f, 0});
    if (Camera* view = camera.getComponent<Camera>()) {
        view->clearFlags = Camera::Clear::Skybox;
        view->farClip = 400;
    }
    AnimalKit kit;
    GameObject& templates = rt.createTemplate("BackdropAnimals");
    const Vec3 spots[2] = {shore(-58, 0.86f), shore(-38, 0.9f)};
    for (int k = 0; k < 2; ++k)
        rt.instantiate(kit.buildTemplate(rt, templates, pair[k]), spots[k], Quat::euler({0, k == 0 ? 150.0f : -60.0f, 0}), &root);
    // Needs the camera's final position, set above, because the direction is worked out from there
    // to a point 1 above the animals' midpoint.
    camera.transform().lookAt((spots[0] + spots[1]) * 0.5f + Vec3{0, 1.0f, 0});
}

}  // namespace orrin::content::models
