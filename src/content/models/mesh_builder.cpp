/*
 * Builds low-poly meshes as parallel vertex arrays plus index triples. A primitive starts from an
 * empty mesh, adds its points through `vertex`, and joins them either as quads or by stitching
 * rows that share one column count. Round shapes repeat their first column at the seam, so a
 * column can have u = 0 and u = 1 at the same place. `append` then merges primitives by rebasing
 * their indices on the vertices already there, and `finish` turns the result into a shared mesh.
 */
#include "content/models/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace orrin::content::models {

namespace {

// Adds to all four arrays at once so they stay the same length. The normal is made unit here,
// which lets callers pass a plain direction of any nonzero length.
void vertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv, Color c) {
    m.vertices.push_back(p);
    m.normals.push_back(n.normalized());
    m.uvs.push_back(uv);
    m.colors.push_back(c);
}

void triangle(Mesh& m, unsigned a, unsigned b, unsigned c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The index the next vertex will get. Read it before adding vertices, or the triangles built from
// it start too late.
unsigned next(const Mesh& m) { return static_cast<unsigned>(m.vertices.size()); }

// A flat quad facing `n`, whatever order its corners come in round the edge.
void quad(Mesh& m, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 n, Color c) {
    const unsigned i = next(m);
    vertex(m, p0, n, {0, 0}, c);
    vertex(m, p1, n, {0, 1}, c);
    vertex(m, p2, n, {1, 1}, c);
    vertex(m, p3, n, {1, 0}, c);
    // The corner order gives a cross product along or against `n`, and the sign picks the winding.
    // `box` needs this: it passes opposite faces in the same corner order, so the positive side
    // takes the second branch and the negative side the first.
    if (Vec3::dot(Vec3::cross(p1 - p0, p2 - p0), n) >= 0) {
        triangle(m, i, i + 1, i + 2);
        triangle(m, i, i + 2, i + 3);
    } else {
        triangle(m, i, i + 2, i + 1);
        triangle(m, i, i + 3, i + 2);
    }
}

// Quads between rows of `columns + 1` vertices laid out bottom row first, each row
// running round the y axis. Rows of a single point (poles, a cone's tip) give one
// triangle per column instead of two.
void stitchRows(Mesh& m, unsigned first, int rows, int columns, const std::vector<bool>& pointRow) {
    // One more than the columns, because the seam column is stored twice. With 6 columns the
    // stride is 7, so row 1, column 2 gives a = first + 9, b = first + 10, d = first + 16 and c =
    // first + 17.
    const unsigned stride = static_cast<unsigned>(columns + 1);
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < columns; ++s) {
            const unsigned a = first + static_cast<unsigned>(r) * stride + static_cast<unsigned>(s);
            const unsigned b = a + 1, d = a + stride, c = d + 1;
            // Points d and c coincide when the upper row is a single point, so this triangle would
            // have no area. The next line drops the one with edge a-b for the same reason when the
            // lower row is a point.
            if (!pointRow[static_cast<std::size_t>(r) + 1]) triangle(m, a, d, c);
            if (!pointRow[static_cast<std::size_t>(r)]) triangle(m, a, c, b);
        }
    }
}

// A flat disc of `sides` around the rim at height y: facing down for a bottom cap.
void cap(Mesh& m, float radius, float y, int sides, bool facingUp, Color c) {
    const Vec3 n = facingUp ? Vec3::up() : Vec3::down();
    const unsigned centre = next(m);
    vertex(m, {0, y, 0}, n, {0.5f, 0.5f}, c);
    for (int s = 0; s < sides; ++s) {
        const float phi = 2 * mathf::kPi * static_cast<float>(s) / static_cast<float>(sides);
        vertex(m, {radius * std::cos(phi), y, radius * std::sin(phi)}, n,
               {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)}, c);
    }
    for (int s = 0; s < sides; ++s) {
        const unsigned i = centre + 1 + static_cast<unsigned>(s);
        // The rim has no seam copy, so the last side wraps to the first rim vertex: with 6 sides,
        // s = 5 joins rim 5 to rim 0.
        const unsigned j = centre + 1 + static_cast<unsigned>((s + 1) % sides);
        if (facingUp) triangle(m, centre, j, i);
        else triangle(m, centre, i, j);
    }
}

// The seam column repeats the first exactly, so vertices at one place match bit for bit.
float turn(int s, int columns) { return s == columns ? 0 : 2 * mathf::kPi * static_cast<float>(s) / static_cast<float>(columns); }

// Cosine and sine of a latitude, exact at the poles.
std::pair<float, float> latitude(float lat) {
    // The float cosine of a quarter turn is not quite zero, which would spread a pole's vertices
    // over a tiny circle. Forcing 0 puts the whole row on one point, so later displacement moves
    // it as one.
    if (std::abs(std::abs(lat) - mathf::kPi / 2) < 1e-6f) return {0, lat > 0 ? 1.0f : -1.0f};
    return {std::cos(lat), std::sin(lat)};
}

}  // namespace

Mesh box(Vec3 size, Color color) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    for (int a = 0; a < 3; ++a) {
        // Taking the axes in cyclic order makes u x v point along axis `a`. The dot products below
        // pick the matching half sizes: for size {4, 3, 5} and a = 0, hn is 2, hu 1.5 and hv 2.5.
        const Vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
        const float hu = Vec3::dot(h, u), hv = Vec3::dot(h, v), hn = Vec3::dot(h, axes[a]);
        for (float side : {1.0f, -1.0f}) {
            const Vec3 n = axes[a] * side;
            const Vec3 c = n * hn;
            quad(m, c - u * hu - v * hv, c - u * hu + v * hv, c + u * hu + v * hv, c + u * hu - v * hv, n, color);
        }
    }
    return m;
}

// Makes (rings + 1) * (segments + 1) vertices, poles included as full rows. 8 segments and 5 rings
// give 54 vertices and 64 triangles.
Mesh ellipsoid(Vec3 radii, int segments, int rings, Color color) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    for (int r = 0; r <= rings; ++r) {
        const float lat = -mathf::kPi / 2 + mathf::kPi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float phi = turn(s, segments);
            const auto [c, sn] = latitude(lat);
            const Vec3 unit{c * std::cos(phi), sn, c * std::sin(phi)};
            const Vec3 p = Vec3::scale(unit, radii);
            // The gradient of the ellipsoid's equation, which stays perpendicular to the surface
            // when the radii differ; the position itself would only do for a sphere. It divides by
            // the radii, so none may be zero.
            const Vec3 n{p.x / (radii.x * radii.x), p.y / (radii.y * radii.y), p.z / (radii.z * radii.z)};
            vertex(m, p, n, {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)},
                   color);
        }
    }
    std::vector<bool> pointRow(static_cast<std::size_t>(rings) + 1, false);
    pointRow.front() = pointRow.back() = true;
    stitchRows(m, 0, rings + 1, segments, pointRow);
    return m;
}

Mesh cylinder(float bottomRadius, float topRadius, float height, int sides, Color color) {
    sides = std::max(sides, 3);
    Mesh m;
    const float radii[2] = {bottomRadius, topRadius};
    for (int r = 0; r < 2; ++r) {
        for (int s = 0; s <= sides; ++s) {
            const float phi = turn(s, sides);
            // Perpendicular to the sloping side: going from radius 3 to 0 over a height of 4 gives
            // 4 outwards and 3 up, or 0.8 and 0.6 once made unit.
            const Vec3 n{std::cos(phi) * height, bottomRadius - topRadius, std::sin(phi) * height};
            vertex(m, {radii[r] * std::cos(phi), height * static_cast<float>(r), radii[r] * std::sin(phi)}, n,
                   {static_cast<float>(s) / static_cast<float>(sides), static_cast<float>(r)}, color);
        }
    }
    // A radius of zero or less makes that end a point with no cap. Its row still holds sides + 1
    // vertices, so each column of a cone's tip keeps its own side normal.
    stitchRows(m, 0, 2, sides, {bottomRadius <= 0, topRadius <= 0});
    if (bottomRadius > 0) cap(m, bottomRadius, 0, sides, false, color);
    if (topRadius > 0) cap(m, topRadius, height, sides, true, color);
    return m;
}

Mesh capsule(float radius, float height, int sides, int capRings, Color color) {
    sides = std::max(sides, 3);
    capRings = std::max(capRings, 1);
    // Distance from the origin to each hemisphere's centre. A height below two radii clamps to 0
    // and leaves a sphere, taller than asked for, so `total` is worked out again from the result.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const float total = 2 * (half + radius);
    Mesh m;
    int rows = 0;
    std::vector<bool> pointRow;
    for (int hemi = 0; hemi < 2; ++hemi) {
        for (int i = 0; i <= capRings; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(capRings);
            // The lower half runs from the bottom pole to the equator, the upper from the equator
            // to the top pole. That leaves two equator rows, and stitching them together makes the
            // straight side.
            const float lat = hemi == 0 ? -mathf::kPi / 2 * (1 - f) : mathf::kPi / 2 * f;
            const float centreY = hemi == 0 ? -half : half;
            for (int s = 0; s <= sides; ++s) {
                const float phi = turn(s, sides);
                const auto [c, sn] = latitude(lat);
                const Vec3 n{c * std::cos(phi), sn, c * std::sin(phi)};
                const Vec3 p = n * radius + Vec3{0, centreY, 0};
                vertex(m, p, n, {static_cast<float>(s) / static_cast<float>(sides), (p.y + total / 2) / total}, color);
            }
            pointRow.push_back((hemi == 0 && i == 0) || (hemi == 1 && i == capRings));
            ++rows;
        }
    }
    stitchRows(m, 0, rows, sides, pointRow);
    return m;
}

Mesh planeGrid(Vec2 size, int cellsX, int cellsZ, Color color) {
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    Mesh m;
    for (int j = 0; j <= cellsZ; ++j) {
        for (int i = 0; i <= cellsX; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(cellsX);
            const float v = static_cast<float>(j) / static_cast<float>(cellsZ);
            vertex(m, {(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vec3::up(), {u, v}, color);
        }
    }
    const unsigned stride = static_cast<unsigned>(cellsX + 1);
    for (unsigned j = 0; j < static_cast<unsigned>(cellsZ); ++j) {
        for (unsigned i = 0; i < static_cast<unsigned>(cellsX); ++i) {
            const unsigned a = j * stride + i, b = a + 1, d = a + stride, c = d + 1;
            // `size.y` spans z here. Both triangles are ordered so that their cross product points
            // to +y.
            triangle(m, a, c, b);
            triangle(m, a, d, c);
        }
    }
    return m;
}

void append(Mesh& into, const Mesh& part, const Mat4& transform, UvRect uv, Color tint) {
    // Taken before anything is added, since the part's indices count from 0. `part` must be
    // another mesh than `into`, because the loop below reads its size while `into` grows.
    const unsigned base = next(into);
    // Normals move with the inverse transpose, so squashed parts keep true normals.
    const Mat4 inv = transform.inverse();
    const auto normalOf = [&](Vec3 n) {
        // The first index of `inv` runs over x, y and z, which applies the transpose without
        // building it. Squashing y by half turns a normal (0.6, 0.8, 0) into (0.6, 1.6, 0) before
        // it is made unit. The transform must be invertible.
        return Vec3{inv(0, 0) * n.x + inv(1, 0) * n.y + inv(2, 0) * n.z, inv(0, 1) * n.x + inv(1, 1) * n.y + inv(2, 1) * n.z,
                    inv(0, 2) * n.x + inv(1, 2) * n.y + inv(2, 2) * n.z}
            .normalized();
    };
    for (std::size_t i = 0; i < part.vertices.size(); ++i) {
        into.vertices.push_back(transform.transformPoint(part.vertices[i]));
        // Normals, uvs or colours the part lacks are filled with up, zero and white, so the merged
        // arrays stay parallel.
        into.normals.push_back(i < part.normals.size() ? normalOf(part.normals[i]) : Vec3::up());
        const Vec2 t = i < part.uvs.size() ? part.uvs[i] : Vec2{};
        into.uvs.push_back({uv.u0 + (uv.u1 - uv.u0) * t.x, uv.v0 + (uv.v1 - uv.v0) * t.y});
        const Color c = i < part.colors.size() ? part.colors[i] : Color::white();
        into.colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    const Vec3 x = transform.transformVector(Vec3::right()), y = transform.transformVector(Vec3::up()),
               z = transform.transformVector(Vec3::forward());
    // A negative triple product means the transform mirrors, which would turn triangles inside
    // out; swapping two indices turns them back.
    const bool mirrored = Vec3::dot(Vec3::cross(x, y), z) < 0;
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const unsigned a = base + part.indices[i], b = base + part.indices[i + 1], c = base + part.indices[i + 2];
        if (mirrored) triangle(into, a, c, b);
        else triangle(into, a, b, c);
    }
}

void swapUv(Mesh& mesh) {
    for (Vec2& t : mesh.uvs) t = {t.y, t.x};
}

// Also sizes the colour array to the vertex count, so it works on a mesh that has no colours yet.
void paint(Mesh& mesh, Color color) { mesh.colors.assign(mesh.vertices.size(), color); }

void displace(Mesh& mesh, const std::function<float(Vec3)>& offset) {
    // Vertices at one position move together, so seams stay closed.
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 p = mesh.vertices[i];
        mesh.vertices[i] = p + p.normalized() * offset(p);
    }
    smoothNormals(mesh);
}

// Sums face normals per position rather than per vertex, so uv seams vanish from the shading.
// Creases go too: separate vertices on a hard edge end up with one common normal.
void smoothNormals(Mesh& mesh) {
    using Key = std::tuple<long, long, long>;
    const auto key = [](Vec3 p) {
        // Positions are compared in thousandths of a unit. Near a rounding boundary close points
        // can still part, 1.2344 giving 1234 and 1.2346 giving 1235, so seam copies should be
        // equal to begin with.
        return Key{std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000)};
    };
    std::map<Key, Vec3> sums;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]],
                   c = mesh.vertices[mesh.indices[i + 2]];
        // Left at its full length, twice the triangle's area, so large faces weigh more and flat
        // slivers add nothing.
        const Vec3 n = Vec3::cross(b - a, c - a);
        for (Vec3 p : {a, b, c}) sums[key(p)] += n;
    }
    mesh.normals.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) mesh.normals[i] = sums[key(mesh.vertices[i])].normalized();
}

MeshRef finish(Mesh mesh, std::string name) {
    auto ref = std::make_shared<Mesh>(std::move(mesh));
    ref->name = std::move(name);
    return ref;
}

}  // namespace orrin::content::models
