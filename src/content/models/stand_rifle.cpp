/*
 * Joins boxes and cylinders into one mesh, with stock colour and barrel length from the rifle's
 * card, and hangs it under the parent as one object with one renderer. The parts are first placed
 * about the grip; the whole mesh is then shifted along z.
 */
#include "content/models/stand_rifle.h"

#include <string>

#include "content/models/materials.h"
#include "content/models/mesh_builder.h"
#include "content/rifle_catalog.h"
#include "platform/render.h"

namespace orrin::content::models {

GameObject& buildStandRifle(Runtime& rt, GameObject& parent, int rifle) {
    const RifleCard& card = kRifleCards.at(static_cast<std::size_t>(rifle));
    const Color metal{0.16f, 0.17f, 0.19f, 1}, glass{0.05f, 0.07f, 0.1f, 1};
    Mesh mesh;
    const float barrel = card.barrelLength;
    // Along +z: the stock behind the origin, the barrel in front.
    append(mesh, box({0.05f, 0.1f, 0.42f}, card.stock), Mat4::trs({0, -0.03f, -0.3f}, {}, {1, 1, 1}));
    append(mesh, box({0.045f, 0.06f, 0.22f}, card.stock), Mat4::trs({0, -0.01f, 0.0f}, {}, {1, 1, 1}));
    append(mesh, box({0.035f, 0.05f, 0.24f}, metal), Mat4::trs({0, 0.03f, 0.05f}, {}, {1, 1, 1}));
    // The quarter turn about x lays the cylinder along +z from its base, so the muzzle is at 0.16
    // plus the barrel length.
    append(mesh, cylinder(0.011f, 0.009f, barrel, 10, metal),
           Mat4::trs({0, 0.04f, 0.16f}, Quat::euler({90, 0, 0}), {1, 1, 1}));
    append(mesh, cylinder(0.022f, 0.022f, 0.3f, 14, glass),
           Mat4::trs({0, 0.1f, -0.08f}, Quat::euler({90, 0, 0}), {1, 1, 1}));
    append(mesh, cylinder(0.032f, 0.026f, 0.06f, 14, glass),
           Mat4::trs({0, 0.1f, 0.2f}, Quat::euler({90, 0, 0}), {1, 1, 1}));
    append(mesh, box({0.02f, 0.07f, 0.03f}, metal), Mat4::trs({0, -0.06f, 0.02f}, {}, {1, 1, 1}));

    // Turned about its middle, not its grip.
    const float middle = (-0.51f + 0.16f + barrel) / 2;
    // The stock ends at -0.3 - 0.21 = -0.51. With a barrel of 0.6 the muzzle is at 0.76, so every
    // vertex moves back by 0.125. A part appended after this loop would miss the shift.
    for (Vec3& v : mesh.vertices) v.z -= middle;

    GameObject& object = rt.createObject("Rifle" + std::to_string(rifle), &parent);
    MeshRenderer& renderer = object.addComponent<MeshRenderer>();
    renderer.mesh = finish(std::move(mesh), "StandRifle" + std::to_string(rifle));
    renderer.setMaterial(worldMaterial("StandRifle" + std::to_string(rifle), Color::white()));
    return object;
}

}  // namespace orrin::content::models
