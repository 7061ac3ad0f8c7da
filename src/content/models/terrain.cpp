/*
 * Describes each ground as a height function of position, samples it into a grid and puts that
 * grid into the scene. The layout comes first, because the hill, the valley and the lake all shape
 * the heights. The grid is then copied into a collider, and the stand and the hunting spots read
 * their heights from that collider, so it has to be filled before they are asked for. The lake's
 * water and the skirt of hills beyond the edge are built apart, from the same layout and grid.
 * Nothing is kept between calls.
 */
#include "content/models/terrain.h"

#include <algorithm>
#include <cmath>

#include "content/models/mesh_builder.h"
#include "content/models/noise.h"

namespace orrin::content::models {

namespace {

float sq(float v) { return v * v; }

// The rise the stand is on: its top lies a little behind the stand, so the ground
// falls away in front of the player and the valley shows below.
Vec2 hillTop(const GroundLayout& l) {
    // The floor of 1 on the length avoids a division by zero if valley and vantage coincide.
    const Vec2 ahead = (l.valley - l.vantage) / std::max(1.0f, (l.valley - l.vantage).length());
    return l.vantage - ahead * 16;
}
// A bell curve with a spread of 30. The vantage, 16 from the top, still has exp(-256 / 1800),
// about 0.87, of the full height.
float hill(Vec2 p, const GroundLayout& l, float height) { return height * std::exp(-(sq(p.x - hillTop(l).x) + sq(p.y - hillTop(l).y)) / (2 * sq(30))); }
// 0 on the hill, 1 away from it: rough ground is calmed round the stand.
float awayFromHill(Vec2 p, const GroundLayout& l) {
    const Vec2 d = p - hillTop(l);
    // Calming is complete up to 25 from the hill top and has faded out at 70.
    return mathf::smoothStep(0, 1, (d.length() - 25) / 45);
}
// Mountains towards the edges of the map, so the hunting area is a closed basin.
float rim(Vec2 p, float from, float to) {
    // The larger of the two distances makes the basin square, like the map, rather than round.
    const float edge = std::max(std::abs(p.x), std::abs(p.y));
    return mathf::smoothStep(0, 1, (edge - from) / (to - from));
}

float forestBase(Vec2 p, const GroundLayout& l) {
    const float rolling = (fbm(p.x / 90, p.y / 90, 3, 11) - 0.5f) * 26;
    // Only p.y counts here, so the valley is a trough running the whole way along x.
    const float valley = -10 * std::exp(-sq(p.y - l.valley.y) / (2 * sq(80)));
    const float r = rim(p, 160, 245);
    // Away from the rim the factor is zero anyway; the test just saves the noise call.
    const float mountains = r > 0 ? 55 * r * (0.6f + 0.8f * fbm(p.x / 40, p.y / 40, 2, 12)) : 0;
    return 8 + rolling * (0.4f + 0.6f * awayFromHill(p, l)) + valley + mountains + hill(p, l, 20);
}

float snowHeight(Vec2 p, const GroundLayout& l) {
    // Folding the noise about 0.5 turns its middle values into crests: 0.5 gives 1, while 0.25 and
    // 0.75 both give 0.5. Squaring below then narrows the crests and flattens the ground between
    // them.
    const float ridged = 1 - std::abs(2 * fbm(p.x / 70, p.y / 70, 3, 21) - 1);
    const float valley = -14 * std::exp(-sq(p.y - l.valley.y) / (2 * sq(70)));
    const float r = rim(p, 150, 240);
    const float mountains = r > 0 ? 80 * r * (0.5f + fbm(p.x / 35, p.y / 35, 2, 22)) : 0;
    return 10 + ridged * ridged * 30 * (0.3f + 0.7f * awayFromHill(p, l)) + valley + mountains + hill(p, l, 24);
}

float desertHeight(Vec2 p, const GroundLayout& l) {
    // Long crests across the wind, bent by a slow warp, steep on their lee side.
    const float w = p.x * 0.55f + p.y * 0.83f + 60 * (fbm(p.x / 120, p.y / 120, 2, 31) - 0.5f);
    // One dune for every 34 units of w. The first three quarters climb and the last quarter drops:
    // w = 17 gives phase 0.5 and a crest of about 0.74 on the way up, w = 29.75 gives phase 0.875
    // and 0.5 on the way down.
    const float phase = mathf::repeat(w / 34, 1);
    const float crest = phase < 0.75f ? mathf::smoothStep(0, 1, phase / 0.75f) : mathf::smoothStep(1, 0, (phase - 0.75f) / 0.25f);
    const float dunes = 7 * crest * (0.5f + fbm(p.x / 60, p.y / 60, 2, 32)) * awayFromHill(p, l);
    const float r = rim(p, 170, 245);
    return 6 + dunes + 4 * (fbm(p.x / 50, p.y / 50, 2, 33) - 0.5f) + (r > 0 ? 35 * r : 0) + hill(p, l, 16);
}

// The lake's water stands a little below the flattened land round it.
float lakeLevel(const Lake& lake, const GroundLayout& l) { return forestBase(lake.centre, l) - 1.2f; }

// Levels the land round the lake and then digs the bed out of it. Beyond 1.8 radii the base height
// is returned as it is, and the blend has reached zero there, so no step shows.
float forestHeight(Vec2 p, const GroundLayout& l) {
    const float h = forestBase(p, l);
    if (!l.lake) return h;
    const Lake& lake = *l.lake;
    const float d = std::sqrt(sq(p.x - lake.centre.x) + sq(p.y - lake.centre.y));
    if (d > lake.radius * 1.8f) return h;
    // Undoes the drop in lakeLevel, which gives back the base height at the lake's centre. The two
    // 1.2s must stay equal.
    const float shore = lake.level + 1.2f;
    const float flat = mathf::smoothStep(1, 0, (d - lake.radius * 0.9f) / (lake.radius * 0.9f));
    // The bed is 6 deep at the centre and runs out smoothly at the radius. Halfway out it is 6 *
    // 0.75 * 0.75 = 3.4 below the shore, so about 2.2 under water; the waterline lies near 0.74 of
    // the radius, where the bed is 1.2 deep.
    const float basin = d < lake.radius ? 6 * sq(1 - sq(d / lake.radius)) : 0;
    return mathf::lerp(h, shore, flat) - basin;
}

float heightOf(Ground ground, Vec2 p, const GroundLayout& l) {
    switch (ground) {
        case Ground::Snow: return snowHeight(p, l);
        case Ground::Desert: return desertHeight(p, l);
        case Ground::Forest: break;
    }
    return forestHeight(p, l);
}

}  // namespace

GroundLayout groundLayout(Ground ground) {
    GroundLayout l{{0, -150}, {0, 20}, 110, std::nullopt};
    if (ground == Ground::Forest) {
        Lake lake{{62, 48}, 30, 0};
        // The level is taken from the base shape, which ignores the lake; forestHeight itself
        // needs the level already set.
        lake.level = lakeLevel(lake, l);
        l.lake = lake;
    }
    return l;
}

GroundTerrain makeTerrain(Ground ground, TerrainGrid grid) {
    GroundTerrain t;
    t.ground = ground;
    // Two samples a side are the least that make a cell and keep the last index above zero.
    t.samples = std::max(grid.samples, 2);
    t.spacing = grid.spacing;
    t.layout = groundLayout(ground);
    const float half = static_cast<float>(t.samples - 1) * t.spacing / 2;
    t.corner = {grid.centre.x - half, 0, grid.centre.y - half};
    t.heights.resize(static_cast<std::size_t>(t.samples) * static_cast<std::size_t>(t.samples));
    // The shape has no detail finer than a few samples: evaluate every other sample
    // (and the last) and fill the ones between by halves.
    const int last = t.samples - 1;
    // The last sample is evaluated even when its index is odd, since it has no neighbour beyond it
    // to average with. With 6 samples, 0, 2, 4 and 5 are exact and 1 and 3 are filled in.
    const auto exact = [last](int i) { return i % 2 == 0 || i == last; };
    const auto at = [&](int x, int z) -> float& { return t.heights[static_cast<std::size_t>(z * t.samples + x)]; };
    for (int z = 0; z < t.samples; ++z) {
        if (!exact(z)) continue;
        for (int x = 0; x < t.samples; ++x)
            if (exact(x))
                at(x, z) = heightOf(ground, {t.corner.x + static_cast<float>(x) * t.spacing, t.corner.z + static_cast<float>(z) * t.spacing},
                                    t.layout);
        for (int x = 1; x < last; x += 2) at(x, z) = 0.5f * (at(x - 1, z) + at(x + 1, z));
    }
    // Odd rows come last because they average whole rows, whose own gaps must already be filled.
    for (int z = 1; z < last; z += 2)
        for (int x = 0; x < t.samples; ++x) at(x, z) = 0.5f * (at(x, z - 1) + at(x, z + 1));
    return t;
}

// The object sits at the grid's corner with y at 0, so the stored heights serve unchanged. The
// collider gets its own copy of them; later changes to `terrain` do not reach it.
HeightfieldCollider& addTerrain(Runtime& rt, std::string name, const GroundTerrain& terrain, MaterialRef material,
                                GameObject* parent) {
    GameObject& object = rt.createObject(std::move(name), parent);
    object.transform().setPosition(terrain.corner);
    object.setLayer(kTerrainLayer);
    HeightfieldCollider& field = object.addComponent<HeightfieldCollider>();
    field.width = field.depth = terrain.samples;
    field.spacing = terrain.spacing;
    field.heights = terrain.heights;
    TerrainRenderer& renderer = object.addComponent<TerrainRenderer>();
    renderer.material = std::move(material);
    return field;
}

namespace {

// Yaw 0 looks along +z and grows towards +x, hence x as the first argument; a target straight
// along +x gives 90.
float yawTowards(Vec2 from, Vec2 to) { return std::atan2(to.x - from.x, to.y - from.y) * mathf::kRad2Deg; }

// Whether the terrain leaves the line from `eye` to `target` free.
bool inSight(const HeightfieldCollider& surface, Vec3 eye, Vec3 target) {
    constexpr int kSteps = 24;
    // Tests the 23 points between the ends, leaving out the ends themselves. On a line of 120 they
    // are 5 apart.
    for (int k = 1; k < kSteps; ++k) {
        const Vec3 p = Vec3::lerpUnclamped(eye, target, static_cast<float>(k) / kSteps);
        if (surface.sampleHeight(p) > p.y) return false;
    }
    return true;
}

}  // namespace

// The yaw is worked out from the shifted place, so a stand with an offset still faces the valley.
Spot standSpot(const GroundTerrain& terrain, const HeightfieldCollider& surface, Vec2 offset) {
    const Vec2 v = terrain.layout.vantage + offset;
    const Vec3 p{v.x, 0, v.y};
    return {{v.x, surface.sampleHeight(p), v.y}, yawTowards(v, terrain.layout.valley)};
}

// Each attempt depends only on its number and the seed, so a smaller count gives the first spots
// of a larger one. The result can hold fewer than `count` when the attempts run out.
std::vector<Spot> huntingSpots(const GroundTerrain& terrain, const HeightfieldCollider& surface, int count,
                               std::uint32_t seed) {
    const GroundLayout& l = terrain.layout;
    const Spot stand = standSpot(terrain, surface);
    const Vec3 eye = stand.position + Vec3{0, 1.7f, 0};
    std::vector<Spot> out;
    // Candidates in rising order until enough pass; the strict tests are relaxed
    // for a grid too small to offer them.
    for (int attempt = 0; static_cast<int>(out.size()) < count && attempt < 4000; ++attempt) {
        const bool strict = attempt < 3000;
        const float angle = 2 * mathf::kPi * hash01(attempt, 0, seed);
        // The square root spreads spots evenly over the disc: a hash of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const float reach = l.huntRadius * std::sqrt(hash01(attempt, 1, seed));
        const Vec2 xz{l.valley.x + reach * std::sin(angle), l.valley.y + reach * std::cos(angle)};
        const Vec3 ground{xz.x, surface.sampleHeight({xz.x, 0, xz.y}), xz.y};
        if (l.lake && Vec2{xz.x - l.lake->centre.x, xz.y - l.lake->centre.y}.length() < l.lake->radius + 3) continue;
        if (Vec2{xz.x - l.vantage.x, xz.y - l.vantage.y}.length() < 35) continue;
        // Slope and sight are dropped for the last 1000 attempts; the distances from lake and
        // stand always hold.
        if (strict) {
            const float d = 2;
            const float dx = surface.sampleHeight(ground + Vec3{d, 0, 0}) - surface.sampleHeight(ground - Vec3{d, 0, 0});
            const float dz = surface.sampleHeight(ground + Vec3{0, 0, d}) - surface.sampleHeight(ground - Vec3{0, 0, d});
            // Slope over 4 units, at most 0.45 or about 24 degrees. A difference of 1.6 along one
            // axis alone gives 0.4 and passes.
            if (std::sqrt(dx * dx + dz * dz) / (2 * d) > 0.45f) continue;
            if (!inSight(surface, eye, ground + Vec3{0, 0.8f, 0})) continue;
        }
        out.push_back({ground, 360 * hash01(attempt, 2, seed)});
    }
    return out;
}

MeshRenderer& addLakeWater(Runtime& rt, std::string name, const Lake& lake, MaterialRef material, GameObject* parent) {
    MeshRenderer& water = rt.createObject(std::move(name), parent).addComponent<MeshRenderer>();
    water.setMaterial(std::move(material));
    water.mesh = finish(planeGrid({2 * lake.radius, 2 * lake.radius}, 4, 4), "LakeSurface");
    water.castShadows = false;
    water.transform().localPosition = {lake.centre.x, lake.level, lake.centre.y};
    return water;
}

Mesh terrainSkirt(const GroundTerrain& t, float reach, float uvTiling) {
    // The grid's edge every few samples, walked once round.
    const int step = 8;
    const int last = t.samples - 1;
    std::vector<Vec2> edge;  // sample coordinates
    // Each side starts on its corner and stops short of the next, so no corner is doubled. With a
    // last index of 20 a side gives 0, 8 and 16, and the next side supplies 20.
    for (int i = 0; i < last; i += step) edge.push_back({static_cast<float>(i), 0});
    for (int i = 0; i < last; i += step) edge.push_back({static_cast<float>(last), static_cast<float>(i)});
    for (int i = last; i > 0; i -= step) edge.push_back({static_cast<float>(i), static_cast<float>(last)});
    for (int i = last; i > 0; i -= step) edge.push_back({0, static_cast<float>(i)});

    const float half = static_cast<float>(last) * t.spacing / 2;
    const Vec3 centre = t.corner + Vec3{half, 0, half};
    const float rings[][2] = {{0, 0}, {reach * 0.3f, 28}, {reach, 46}};  // distance out, rise
    Mesh m;
    for (const auto& ring : rings) {
        for (const Vec2& s : edge) {
            const int ix = static_cast<int>(s.x), iz = static_cast<int>(s.y);
            const float h = t.heights[static_cast<std::size_t>(iz * t.samples + ix)];
            const Vec3 p = t.corner + Vec3{s.x * t.spacing, h, s.y * t.spacing};
            const Vec3 out = Vec3{p.x - centre.x, 0, p.z - centre.z}.normalized();
            // The noise is read at the edge point, not at the moved one, so both outer rings rise
            // by the same factor there. The innermost ring keeps the grid's own heights and meets
            // the terrain at these samples.
            const float rise = ring[1] * (ring[1] > 0 ? 0.6f + 0.8f * fbm(p.x / 60, p.z / 60, 2, 41) : 0);
            const Vec3 q = p + out * ring[0] + Vec3{0, rise, 0};
            m.vertices.push_back(q);
            m.uvs.push_back({q.x * uvTiling, q.z * uvTiling});
        }
    }
    const unsigned n = static_cast<unsigned>(edge.size());
    for (unsigned r = 0; r + 1 < 3; ++r) {
        for (unsigned k = 0; k < n; ++k) {
            // The modulo joins the last point to the first and closes the ring: with 12 points, k
            // = 11 in the first band gives 11, 0, 23 and 12.
            const unsigned a = r * n + k, b = r * n + (k + 1) % n, c = a + n, d = b + n;
            const unsigned faces[2][3] = {{a, b, d}, {a, d, c}};
            for (const auto& f : faces) {
                const Vec3 n0 = Vec3::cross(m.vertices[f[1]] - m.vertices[f[0]], m.vertices[f[2]] - m.vertices[f[0]]);
                // Two corners are swapped where needed so that every face's normal points upwards.
                if (n0.y >= 0) m.indices.insert(m.indices.end(), {f[0], f[1], f[2]});
                else m.indices.insert(m.indices.end(), {f[0], f[2], f[1]});
            }
        }
    }
    // Smooth normals from the faces round each vertex.
    m.normals.assign(m.vertices.size(), Vec3::zero());
    // The cross products are summed at full length, so larger faces weigh more in the normal.
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const unsigned a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const Vec3 n0 = Vec3::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        for (unsigned v : {a, b, c}) m.normals[v] += n0;
    }
    for (Vec3& nrm : m.normals) nrm = nrm.normalized();
    m.colors.assign(m.vertices.size(), Color::white());
    return m;
}

}  // namespace orrin::content::models
