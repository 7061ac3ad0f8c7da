/*
 * Builds the props of a ground from primitives and spreads them over its heightfield.
 * `forEachSite` walks a jittered grid, lets `chooseProp` decide what grows at each point, and
 * hands the result to a callback. Drawing and animal obstacles both go through it, so they agree
 * on every site without sharing a list. `Placer` turns a site into an object, reusing one mesh per
 * prop and variant and sorting renderers by group, which also selects the material. All variation
 * comes from hashes of grid positions and variants, so nothing depends on the order of earlier
 * builds.
 */
#include "content/models/scenery.h"

#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "content/models/materials.h"
#include "content/models/mesh_builder.h"
#include "content/models/noise.h"

namespace orrin::content::models {

namespace {

Mat4 at(Vec3 position, Vec3 euler = {}, Vec3 scale = Vec3::one()) { return Mat4::trs(position, Quat::euler(euler), scale); }
// Each trait of a prop uses its own salt, so its height, say, can be changed without reshuffling
// its other sizes.
float rnd(int variant, int salt) { return hash01(variant, salt, 0x5CE7u); }
Color grey(float v) { return {v, v, v, 1}; }

// `append` squeezes a part's uvs into one of these cells, which lets bark and leaves share one
// mesh and one material.
const UvRect kBark = atlasCell(AtlasCell::Bark), kLeaf = atlasCell(AtlasCell::Foliage), kRock = atlasCell(AtlasCell::Rock),
             kWood = atlasCell(AtlasCell::Wood);

Mesh pine(int v, bool snowy) {
    const float h = 9 + 3 * rnd(v, 1);
    const int tiers = snowy ? 5 : 4;
    Mesh m;
    append(m, cylinder(0.28f, 0.14f, h * 0.4f, 6), at({}), kBark);
    for (int t = 0; t < tiers; ++t) {
        // Runs from 0 at the lowest tier to 1 at the top, so there must be at least two tiers. A
        // green pine's cones shrink from a radius of 2.7 to about 0.76.
        const float f = static_cast<float>(t) / static_cast<float>(tiers - 1);
        const float radius = (snowy ? 2.1f : 2.7f) * (1 - 0.72f * f);
        const float coneHeight = h * (snowy ? 0.3f : 0.36f) * (1 - 0.3f * f);
        // Tiers start between 0.2 and 0.82 of `h`, so the top cone of a green pine ends near 1.07
        // h. Each is turned 23 degrees further, which keeps the seven-sided edges from lining up,
        // and lower tiers are darker.
        append(m, cylinder(radius, 0, coneHeight, 7), at({0, h * (0.2f + 0.62f * f), 0}, {0, 23.0f * static_cast<float>(t), 0}),
               kLeaf, grey(0.8f + 0.2f * f));
    }
    return m;
}

Mesh broadleaf(int v, bool flat) {
    const float h = flat ? 5 + rnd(v, 2) : 7 + 2 * rnd(v, 2);
    Mesh m;
    append(m, cylinder(0.36f, 0.2f, h * 0.55f, 6), at({}), kBark);
    if (flat) {  // a wide, thin crown against the sun
        append(m, ellipsoid({3.4f, 0.8f, 3.0f}, 8, 4), at({0, h * 0.62f, 0}), kLeaf);
        return m;
    }
    // x and z are in units but y is a share of the tree's height, so the crowns rise with a taller
    // trunk while keeping their spread.
    const Vec3 crowns[3] = {{0, 0.68f, 0}, {0.9f, 0.58f, 0.4f}, {-0.7f, 0.6f, -0.6f}};
    for (int k = 0; k < 3; ++k) {
        const float r = (k == 0 ? 2.6f : 1.9f) * (0.9f + 0.2f * rnd(v, 10 + k));
        append(m, ellipsoid({r, r * 0.85f, r}, 8, 5), at({crowns[k].x, h * crowns[k].y, crowns[k].z}), kLeaf,
               grey(0.85f + 0.15f * static_cast<float>(k % 2)));
    }
    return m;
}

Mesh bush(int v) {
    Mesh m;
    for (int k = 0; k < 3; ++k) {
        const float r = 0.7f + 0.4f * rnd(v, 20 + k);
        // 2.1 radians is close to a third of a turn, which spaces the three clumps evenly round
        // the middle.
        const float a = 2.1f * static_cast<float>(k);
        // The centre sits at 0.45 r while the clump reaches 0.7 r down, so its underside is buried
        // by a quarter of r.
        append(m, ellipsoid({r, r * 0.7f, r}, 7, 4), at({0.6f * std::cos(a), r * 0.45f, 0.6f * std::sin(a)}), kLeaf,
               grey(0.75f + 0.1f * static_cast<float>(k)));
    }
    return m;
}

Mesh lump(Vec3 radii, int v, float roughness, int segments, int rings) {
    Mesh m = ellipsoid(radii, segments, rings);
    displace(m, [&](Vec3 p) {
        // The variant shifts the sampled patch by 13 units, giving each lump a different shape.
        // Height is mixed into the second coordinate, or points above one another would all move
        // alike.
        const float n = fbm(p.x * 0.7f + static_cast<float>(v) * 13, p.z * 0.7f + p.y * 0.9f, 2, 31);
        // Centred on zero, so the surface moves in as well as out: roughness 0.5 with a widest
        // radius of 1.2 gives at most 0.3 either way.
        return (n - 0.5f) * roughness * std::max(radii.x, radii.z);
    });
    return m;
}

Mesh rock(int v) {
    Mesh m;
    const Vec3 radii{0.9f + 0.6f * rnd(v, 30), 0.6f + 0.4f * rnd(v, 31), 0.8f + 0.5f * rnd(v, 32)};
    append(m, lump(radii, v, 0.5f, 8, 5), at({}), kRock);
    return m;
}

Mesh cliff(int v) {
    Mesh m;
    for (int k = 0; k < 3; ++k) {
        const float s = 1 - 0.25f * static_cast<float>(k);
        const Vec3 radii{7 * s, 9 * s * (0.8f + 0.4f * rnd(v, 40 + k)), 4.5f * s};
        // The three lumps shrink to 1, 0.75 and 0.5 of full size along x. Their centres lie only
        // 0.3 of their height radius up, so most of the lower half is in the ground. `v * 3 + k`
        // gives each lump of each variant its own noise.
        append(m, lump(radii, v * 3 + k, 0.35f, 8, 6), at({static_cast<float>(k) * 4.5f - 4.5f, radii.y * 0.3f, 0.8f * static_cast<float>(k % 2)}),
               kRock, grey(0.85f + 0.07f * static_cast<float>(k)));
    }
    return m;
}

Mesh cactus(int v) {
    const float h = 4.5f + 1.5f * rnd(v, 50);
    Mesh m;
    append(m, capsule(0.38f, h, 8, 2), at({0, h / 2, 0}), kLeaf);
    for (int side : {-1, 1}) {
        const float y = h * (0.35f + 0.2f * rnd(v, 51 + side));
        const float s = static_cast<float>(side);
        // Lying along x and 1.3 long, it reaches from 0.1 past the trunk's axis to 1.2 out, so its
        // inner end is hidden in the trunk. The upright part starts 0.2 below it, which closes the
        // elbow.
        append(m, capsule(0.24f, 1.3f, 6, 1), at({0.55f * s, y, 0}, {0, 0, 90}), kLeaf, grey(0.9f));
        append(m, capsule(0.24f, 1.9f, 6, 1), at({1.05f * s, y + 0.75f, 0}), kLeaf, grey(0.9f));
    }
    return m;
}

Mesh dryShrub(int v) {
    Mesh m;
    for (int k = 0; k < 7; ++k) {
        // Stems are about 51 degrees apart, each turned by up to 30 more; the tilt below leans
        // them 35 to 55 degrees outwards.
        const float yaw = 360.0f * static_cast<float>(k) / 7 + 30 * rnd(v, 60 + k);
        append(m, cylinder(0.05f, 0.01f, 1.1f + 0.5f * rnd(v, 70 + k), 3), at({}, {35 + 20 * rnd(v, 80 + k), yaw, 0}), kBark,
               grey(1.2f));
    }
    append(m, ellipsoid({0.6f, 0.35f, 0.6f}, 5, 3), at({0, 0.45f, 0}), kLeaf, grey(0.8f));
    return m;
}

Mesh log(int v) {
    Mesh m;
    // The quarter turn lays the log along +z from the origin, so a site marks its thick end and
    // not its middle. At a height of 0.3 with a radius of 0.34 it sinks slightly into the ground.
    append(m, cylinder(0.34f, 0.28f, 4.5f + 1.5f * rnd(v, 90), 7), at({0, 0.3f, 0}, {90, 0, 0}), kBark);
    return m;
}

// A small hut, 4 wide (x), 5 deep (z), its front facing -z.
Mesh cabinWalls() {
    Mesh m;
    append(m, box({4, 3, 5}), at({0, 1.5f, 0}), kWood);
    append(m, box({0.6f, 1.6f, 0.6f}), at({1.2f, 4.0f, 1.2f}), kRock, grey(0.8f));  // chimney
    return m;
}

Mesh cabinRoof() {
    Mesh m;
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        // Each slab leans 32 degrees, its outer edge down. The inner edges cross the middle by
        // about 0.07 and so close the ridge, and the outer ones come down to the wall top at 3,
        // about 0.2 beyond the walls.
        append(m, box({2.7f, 0.18f, 5.8f}), at({1.08f * s, 3.72f, 0}, {0, 0, -32 * s}), kWood, grey(0.6f));
    }
    return m;
}

Mesh cabinFront() {
    Mesh m;
    // Its back touches the front wall at z = -2.5. The door and window reach 0.07 further out than
    // this panel, so no two visible faces share a plane and flicker.
    append(m, box({3.9f, 2.9f, 0.08f}), at({0, 1.45f, -2.54f}), kWood, grey(1.15f));
    append(m, box({0.95f, 2.0f, 0.1f}), at({0.9f, 1.0f, -2.6f}), kWood, grey(0.55f));                 // door
    append(m, box({0.9f, 0.7f, 0.1f}), at({-0.9f, 1.65f, -2.6f}), kRock, Color{0.35f, 0.45f, 0.6f, 1});  // window
    append(m, box({4.6f, 0.15f, 1.4f}), at({0, 0.1f, -3.2f}), kWood, grey(0.8f));                      // porch
    return m;
}

// The group settles a prop's folder, its material and whether it counts as detail that may be
// thinned out. A prop without a case here ends up among the trees.
SceneryGroup groupOf(Prop prop) {
    switch (prop) {
        case Prop::Pine:
        case Prop::SnowPine:
        case Prop::Broadleaf:
        case Prop::Cactus: return SceneryGroup::Tree;
        case Prop::Bush:
        case Prop::DryShrub: return SceneryGroup::GroundBrush;
        case Prop::Rock: return SceneryGroup::DirtEdge;
        case Prop::Cliff: return SceneryGroup::Cliff;
        case Prop::Log: return SceneryGroup::Pipe;
        case Prop::CabinWalls:
        case Prop::CabinRoof: return SceneryGroup::Wall;
        case Prop::CabinFront: return SceneryGroup::TexFased;
    }
    return SceneryGroup::Tree;
}

const char* nameOf(Prop prop) {
    // Indexed by the enum's value, so the names must stay in the order of `Prop`.
    static const char* const kNames[] = {"Pine", "SnowPine", "Broadleaf", "Bush", "Rock", "Cliff",
                                         "Cactus", "DryShrub", "Log", "CabinWalls", "CabinRoof", "CabinFront"};
    return kNames[static_cast<int>(prop)];
}

// What grows at a site: `open` is 1 in the middle of the hunting area and 0 outside
// it, `steep` the slope (rise over run), `wild` 1 on the mountains round the edge.
std::optional<Prop> chooseProp(Ground ground, float r, float open, float steep, float wild) {
    // Steep mountain sides carry cliffs or nothing; the usual mix below is for all other ground.
    if (wild > 0.3f && steep > 0.5f) return r < 0.08f ? std::optional(Prop::Cliff) : std::nullopt;
    // 0.17 outside the hunting area, falling to 0.0425 in its middle.
    const float density = 0.17f * (1 - 0.75f * open);
    // Also picks the kind, as x spreads over 0 to 1 among the sites that grow something. The gaps
    // between thresholds are then shares: 38% pines and 24% broadleaf trees in a forest. With r =
    // 0.03 in the open middle, x is about 0.71, a bush there.
    const float x = r / density;  // below 1: something grows here
    if (x >= 1) return std::nullopt;
    switch (ground) {
        case Ground::Snow:
            if (x < 0.62f) return Prop::SnowPine;
            if (x < 0.78f) return Prop::Bush;
            if (x < 0.95f) return Prop::Rock;
            return Prop::Log;
        case Ground::Desert:
            if (x < 0.28f) return Prop::Cactus;
            if (x < 0.40f) return Prop::Broadleaf;
            if (x < 0.78f) return Prop::DryShrub;
            if (x < 0.97f) return Prop::Rock;
            return Prop::Log;
        case Ground::Forest: break;
    }
    if (x < 0.38f) return Prop::Pine;
    if (x < 0.62f) return Prop::Broadleaf;
    if (x < 0.82f) return Prop::Bush;
    if (x < 0.96f) return Prop::Rock;
    return Prop::Log;
}

// Prototype meshes, made once per build and shared by every renderer of a variant.
class PropMeshes {
public:
    // Makes the mesh on first request. The returned reference stays valid while others are added,
    // because map entries do not move.
    const MeshRef& get(Prop prop, int variant) {
        auto key = std::make_pair(prop, variant);
        auto it = made_.find(key);
        if (it == made_.end()) {
            const std::string name = std::string(nameOf(prop)) + std::to_string(variant);
            it = made_.emplace(key, finish(propMesh(prop, variant), name)).first;
        }
        return it->second;
    }

private:
    std::map<std::pair<Prop, int>, MeshRef> made_;
};

// Keeps references to the runtime, the materials and the parent, so it must not outlive them. It
// is filled by position, so the order of its fields matters to the two functions that create it.
struct Placer {
    Runtime& rt;
    const SceneryMaterials& look;
    PropMeshes meshes;
    std::map<SceneryGroup, GameObject*> folders;
    GameObject& parent;
    SceneryGroups groups;
    SceneryCounts counts;
    int serial = 0;

    MeshRenderer& place(Prop prop, int variant, Vec3 position, float yaw, float scale, GameObject* under = nullptr) {
        const SceneryGroup group = groupOf(prop);
        // A reference into the map: a group seen for the first time yields a null slot, which the
        // lines below fill with a new folder. Folder names follow the order of `SceneryGroup`.
        GameObject*& folder = folders[group];
        static const char* const kFolders[] = {"Cliffs", "DirtEdges", "GroundBrush", "Trees", "Walls", "Pipes", "TerrainSkirts", "Facades"};
        if (!folder) folder = &rt.createObject(kFolders[static_cast<int>(group)], &parent);
        // The serial number runs across all props, so no two objects of one build share a name.
        // `under` replaces the folder as parent, but the renderer is still listed in its group.
        GameObject& o = rt.createObject(std::string(nameOf(prop)) + std::to_string(serial++), under ? under : folder);
        o.transform().localPosition = position;
        o.transform().localRotation = Quat::euler({0, yaw, 0});
        o.transform().localScale = Vec3::one() * scale;
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.mesh = meshes.get(prop, variant);
        r.setMaterial(look[static_cast<std::size_t>(group)]);
        // Cliffs and the cabin shape the ground's look; the rest may be thinned out.
        r.sceneryDetail = group != SceneryGroup::Cliff && group != SceneryGroup::Wall && group != SceneryGroup::TexFased;
        groups[static_cast<std::size_t>(group)].emplace_back(&r);
        ++counts.renderers;
        // Counts what is drawn, so a mesh shared by ten objects is added ten times.
        counts.vertices += static_cast<int>(r.mesh->vertices.size());
        counts.triangles += static_cast<int>(r.mesh->indices.size() / 3);
        return r;
    }
};

float slopeAt(const HeightfieldCollider& s, Vec3 p) {
    const float d = 2;
    const float dx = s.sampleHeight(p + Vec3{d, 0, 0}) - s.sampleHeight(p - Vec3{d, 0, 0});
    const float dz = s.sampleHeight(p + Vec3{0, 0, d}) - s.sampleHeight(p - Vec3{0, 0, d});
    // Height differences are taken across 4 units on each axis. Rises of 3 along x and 4 along z
    // make 5 / 4 = 1.25.
    return std::sqrt(dx * dx + dz * dz) / (2 * d);
}

// How far a prop is lowered at scale 1; callers multiply it by the prop's scale. This hides the
// gap that a flat foot would leave on the downhill side.
float sinkOf(Prop prop) {
    switch (prop) {
        case Prop::Rock: return 0.3f;
        case Prop::Cliff: return 2.0f;
        case Prop::Log: return 0.1f;
        default: return 0.15f;
    }
}

struct CabinSite {
    Vec3 position;
    float yaw;
};

// Behind and beside the stand, its front towards the valley.
CabinSite cabinSite(const HeightfieldCollider& surface, const GroundLayout& layout) {
    const Vec2 v = layout.vantage;
    const Vec3 site{v.x - 16, 0, v.y - 9};
    float ground = surface.sampleHeight(site);
    // Takes the lowest of the centre and four points round it, so on a slope the hut digs in on
    // the high side instead of hanging over the low one.
    for (Vec3 corner : {Vec3{-2.5f, 0, -3}, Vec3{2.5f, 0, -3}, Vec3{-2.5f, 0, 3}, Vec3{2.5f, 0, 3}})
        ground = std::min(ground, surface.sampleHeight(site + corner));
    // `atan2(x, z)` is the yaw that turns +z towards the valley. The hut's front faces -z, hence
    // the half turn: with the valley straight along +z the yaw is 180.
    const float yaw = std::atan2(layout.valley.x - site.x, layout.valley.y - site.z) * mathf::kRad2Deg + 180;
    return {{site.x, ground - 0.1f, site.z}, yaw};
}

void placeCabin(Placer& placer, const HeightfieldCollider& surface, const GroundLayout& layout) {
    const CabinSite site = cabinSite(surface, layout);
    GameObject& cabin = placer.rt.createObject("Cabin", &placer.parent);
    cabin.transform().localPosition = site.position;
    cabin.transform().localRotation = Quat::euler({0, site.yaw, 0});
    // The parts are modelled round one origin, so they go in unmoved and only the cabin object is
    // placed and turned.
    for (Prop part : {Prop::CabinWalls, Prop::CabinRoof, Prop::CabinFront}) placer.place(part, 0, {}, 0, 1, &cabin);
}

// Every prop of a ground's scatter with where it stands (the cabin aside), the same on
// every build: what buildScenery draws and sceneryObstacles keeps animals out of.
template <class F>
void forEachSite(const GroundTerrain& terrain, const HeightfieldCollider& surface, F&& f) {
    const GroundLayout& layout = terrain.layout;
    // Unit direction from the stand to the valley. The floor of 1 on the length avoids dividing by
    // zero if the two coincide.
    const Vec2 view = Vec2{layout.valley.x - layout.vantage.x, layout.valley.y - layout.vantage.y} /
                      std::max(1.0f, Vec2{layout.valley.x - layout.vantage.x, layout.valley.y - layout.vantage.y}.length());
    // Half the terrain's width less a margin of 12. With 101 samples 4 apart this is 188, which
    // makes 31 cells a side.
    const float extent = static_cast<float>(terrain.samples - 1) * terrain.spacing / 2 - 12;
    const float centreX = terrain.corner.x + extent + 12, centreZ = terrain.corner.z + extent + 12;
    const float cell = 12;
    const int cells = static_cast<int>(2 * extent / cell);
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // One candidate per cell, shifted at random within it, which avoids both visible rows
            // and large gaps. Every random choice in this loop has its own hash seed, so they do
            // not follow one another.
            const float x = centreX - extent + (static_cast<float>(i) + hash01(i, j, 1)) * cell;
            const float z = centreZ - extent + (static_cast<float>(j) + hash01(i, j, 2)) * cell;
            const Vec2 fromStand{x - layout.vantage.x, z - layout.vantage.y};
            const float standDistance = fromStand.length();
            // Clears the ground round the stand and also keeps the division below away from zero.
            if (standDistance < 22) continue;
            // Nothing tall right in front of the stand; fewer behind it, where nobody looks.
            const float ahead = (fromStand.x * view.x + fromStand.y * view.y) / standDistance;
            // `ahead` is the cosine of the angle to the view, so 0.85 covers about 32 degrees to
            // each side.
            if (ahead > 0.85f && standDistance < 70) continue;
            float r = hash01(i, j, 3);
            // A larger r is less likely to fall below the density: at 0.17 only an r under 0.068
            // still grows something.
            if (ahead < -0.3f) r = std::min(1.0f, r * 2.5f);
            if (layout.lake) {
                const float lakeDistance = Vec2{x - layout.lake->centre.x, z - layout.lake->centre.y}.length();
                if (lakeDistance < layout.lake->radius + 4) continue;
            }
            const Vec3 site{x, 0, z};
            const float valleyDistance = Vec2{x - layout.valley.x, z - layout.valley.y}.length();
            // Fully open up to 0.6 of the hunting radius and closed from 1.1 on: for a radius of
            // 100, between 60 and 110.
            const float open = mathf::smoothStep(1, 0, (valleyDistance - layout.huntRadius * 0.6f) / (layout.huntRadius * 0.5f));
            const float edge = std::max(std::abs(x - centreX), std::abs(z - centreZ)) / extent;
            // Measured by the larger of the two axis distances, so the band is square like the
            // terrain. It begins at 0.62 of the way out and is full at 0.92.
            const float wild = mathf::clamp01((edge - 0.62f) / 0.3f);
            const std::optional<Prop> prop = chooseProp(terrain.ground, r, open, slopeAt(surface, site), wild);
            if (!prop) continue;
            // Three variants at most, so each kind of prop needs no more than three meshes however
            // many sites there are.
            const int variant = static_cast<int>(hash(i, j, 4) % 3);
            const float scale = 0.8f + 0.45f * hash01(i, j, 5);
            const float y = surface.sampleHeight(site) - sinkOf(*prop) * scale;
            f(*prop, variant, Vec3{x, y, z}, 360 * hash01(i, j, 6), scale);
        }
    }
    // Stones along the forest lake's shore.
    if (layout.lake) {
        const Lake& lake = *layout.lake;
        for (int k = 0; k < 10; ++k) {
            // Each stone has a sector of 36 degrees and wanders over at most 0.6 of it, so
            // neighbours stay at least 14 degrees apart.
            const float a = 2 * mathf::kPi * (static_cast<float>(k) + hash01(k, 0, 7) * 0.6f) / 10;
            const float d = lake.radius * (0.74f + 0.1f * hash01(k, 0, 8));
            const Vec3 site{lake.centre.x + d * std::cos(a), 0, lake.centre.y + d * std::sin(a)};
            const float scale = 0.6f + 0.5f * hash01(k, 0, 9);
            f(Prop::Rock, k % 3, Vec3{site.x, surface.sampleHeight(site) - 0.3f * scale, site.z}, 47.0f * static_cast<float>(k), scale);
        }
    }
}

// How wide a prop's solid part is at the foot (0: animals walk through it).
float footprintOf(Prop prop) {
    switch (prop) {
        case Prop::Pine:
        case Prop::SnowPine: return 0.4f;
        case Prop::Broadleaf: return 0.5f;
        case Prop::Cactus: return 0.6f;
        case Prop::Rock: return 1.2f;
        case Prop::Cliff: return 8.0f;
        case Prop::Log: return 1.5f;
        default: return 0;
    }
}

}  // namespace

SceneryMaterials sceneryMaterials(Ground ground) {
    static const char* const kGroundNames[] = {"Forest", "Snow", "Desert"};
    // Both tables are indexed by `SceneryGroup` and must keep its order. These strings become part
    // of the material names.
    static const char* const kGroupNames[] = {"Cliff", "DirtEdge", "GroudBrush", "Trees", "WallRoof", "Piper", "Terrain", "TexFased"};
    static const float kShade[] = {0.95f, 0.85f, 1.0f, 1.0f, 1.0f, 0.9f, 1.0f, 1.0f};
    const std::string prefix = kGroundNames[static_cast<int>(ground)];
    const TextureRef atlas = sceneryAtlas(ground);
    SceneryMaterials out;
    for (int g = 0; g < kSceneryGroupCount; ++g) {
        const std::string name = prefix + kGroupNames[g];
        // The terrain repeats a tiling texture, while props pick cells from the atlas, which
        // cannot tile.
        out[static_cast<std::size_t>(g)] = static_cast<SceneryGroup>(g) == SceneryGroup::Terrain
                                               ? worldMaterial(name, Color::white(), groundTexture(ground))
                                               : worldMaterial(name, grey(kShade[g]), atlas);
    }
    return out;
}

Mesh propMesh(Prop prop, int variant) {
    switch (prop) {
        case Prop::Pine: return pine(variant, false);
        case Prop::SnowPine: return pine(variant, true);
        case Prop::Broadleaf: return broadleaf(variant, false);
        case Prop::Bush: return bush(variant);
        case Prop::Rock: return rock(variant);
        case Prop::Cliff: return cliff(variant);
        case Prop::Cactus: return cactus(variant);
        case Prop::DryShrub: return dryShrub(variant);
        case Prop::Log: return log(variant);
        case Prop::CabinWalls: return cabinWalls();
        case Prop::CabinRoof: return cabinRoof();
        case Prop::CabinFront: return cabinFront();
    }
    return {};
}

SceneryGroups buildScenery(Runtime& rt, GameObject& parent, const GroundTerrain& terrain, const HeightfieldCollider& surface,
                           const SceneryMaterials& look, SceneryCounts* counts) {
    Placer placer{rt, look, {}, {}, parent, {}, {}, 0};
    forEachSite(terrain, surface, [&](Prop prop, int variant, Vec3 at, float yaw, float scale) {
        placer.place(prop, variant, at, yaw, scale);
    });
    placeCabin(placer, surface, terrain.layout);
    if (counts) *counts = placer.counts;
    // A member is not moved out of a local on return by itself, so the explicit move saves copying
    // all the groups.
    return std::move(placer.groups);
}

std::vector<NavObstacle> sceneryObstacles(const GroundTerrain& terrain, const HeightfieldCollider& surface) {
    std::vector<NavObstacle> out;
    forEachSite(terrain, surface, [&](Prop prop, int, Vec3 at, float, float scale) {
        // Props with no footprint are left out, so animals walk through bushes. The rest grow with
        // the scale: a cliff at 1.2 blocks 9.6.
        if (const float r = footprintOf(prop); r > 0) out.push_back({at, r * scale, 4 * scale});
    });
    // Worked out again from the same inputs as in `placeCabin`, so the obstacle lies where the hut
    // stands.
    const CabinSite cabin = cabinSite(surface, terrain.layout);
    out.push_back({cabin.position, 3.5f, 4});
    return out;
}

void scatterTrees(Runtime& rt, GameObject& parent, const HeightfieldCollider& surface, Ground ground, Vec2 centre,
                  float innerRadius, float outerRadius, int count, const SceneryMaterials& look) {
    // Its groups and counts are dropped at the end; the objects stay under `parent`.
    Placer placer{rt, look, {}, {}, parent, {}, {}, 0};
    for (int k = 0; k < count; ++k) {
        const float a = 2 * mathf::kPi * (static_cast<float>(k) + 0.7f * hash01(k, 1, 11)) / static_cast<float>(count);
        // Even along the radius rather than over the area, so trees stand closer together near the
        // inner edge.
        const float d = innerRadius + (outerRadius - innerRadius) * hash01(k, 1, 12);
        const Vec3 site{centre.x + d * std::cos(a), 0, centre.y + d * std::sin(a)};
        // Scaling by 0.17, the density for `open` = 0, makes x the hash itself, so practically
        // every step plants something in the usual shares. Zero `steep` and `wild` rule out
        // cliffs.
        const std::optional<Prop> prop = chooseProp(ground, hash01(k, 1, 13) * 0.17f, 0, 0, 0);
        if (!prop) continue;
        const float scale = 0.85f + 0.3f * hash01(k, 1, 14);
        placer.place(*prop, k % 3, {site.x, surface.sampleHeight(site) - sinkOf(*prop) * scale, site.z},
                     360 * hash01(k, 1, 15), scale);
    }
}

}  // namespace orrin::content::models
