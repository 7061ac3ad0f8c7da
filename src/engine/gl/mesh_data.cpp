/*
 * Turns a Mesh into vertices and indices ready for upload, filling in what the mesh lacks and
 * noting facts about its shape. buildMeshData filters the triangles first, because the helpers
 * index positions without checking. It then tests whether the surface is closed, uses the winding
 * of a closed one to find the outward side, and orients computed normals by that.
 */
#include "engine/gl/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace orrin {

namespace {

// Rounds to nearest after clamping: 0.5 becomes 127.5 and then 128, and 1.7 becomes 255.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(mathf::clamp01(v) * 255.0f)); }

// Area-weighted vertex normals; reports whether the faces meet at hard edges
// (many corners far from their vertex's averaged normal).
bool smoothNormals(const std::vector<Vec3>& pos, const std::vector<std::uint32_t>& idx, std::vector<Vec3>& out) {
    out.assign(pos.size(), Vec3{});
    std::vector<Vec3> faces(idx.size() / 3);
    for (std::size_t t = 0; t < faces.size(); ++t) {
        const Vec3 a = pos[idx[3 * t]], b = pos[idx[3 * t + 1]], c = pos[idx[3 * t + 2]];
        faces[t] = Vec3::cross(b - a, c - a);  // length = twice the area
        for (int k = 0; k < 3; ++k) out[idx[3 * t + k]] += faces[t];
    }
    // A vertex that no triangle uses, or whose face normals cancel out, has no direction to
    // normalise and gets up instead.
    for (Vec3& n : out) n = n.sqrLength() > 0 ? n.normalized() : Vec3::up();
    constexpr float kHardEdge = 0.82f;  // cos 35 degrees
    std::size_t hard = 0;
    for (std::size_t t = 0; t < faces.size(); ++t) {
        const Vec3 f = faces[t].normalized();
        for (int k = 0; k < 3; ++k)
            if (Vec3::dot(f, out[idx[3 * t + k]]) < kHardEdge) ++hard;
    }
    // A cube with eight shared corners has all 36 of its triangle corners beyond the limit, so it
    // counts as hard-edged; a finely divided sphere has none.
    return hard * 10 > idx.size();  // over a tenth of the corners
}

// Closed and consistently wound: every directed edge appears once and its reverse once.
// Positions, not indices, identify corners, so split vertices (uv seams) still join.
bool isClosed(const std::vector<Vec3>& pos, const std::vector<std::uint32_t>& idx) {
    // Without this an empty mesh would pass, having no edge that lacks a partner.
    if (idx.empty()) return false;
    std::vector<std::uint32_t> corner(pos.size());
    {
        struct Hash {
            std::size_t operator()(const Vec3& v) const {
                auto bits = [](float f) {
                    std::uint32_t u;
                    std::memcpy(&u, &f, 4);
                    return u;
                };
                return bits(v.x) * 73856093u ^ bits(v.y) * 19349663u ^ bits(v.z) * 83492791u;
            }
        };
        std::unordered_map<Vec3, std::uint32_t, Hash> first;
        // Each vertex maps to the first index seen at its position, so copies along a seam share
        // one number.
        for (std::uint32_t i = 0; i < pos.size(); ++i) corner[i] = first.try_emplace(pos[i], i).first->second;
    }
    std::unordered_map<std::uint64_t, int> edges;  // directed edge -> count
    auto key = [](std::uint32_t a, std::uint32_t b) { return (static_cast<std::uint64_t>(a) << 32) | b; };
    for (std::size_t t = 0; t < idx.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = corner[idx[t + k]], b = corner[idx[t + (k + 1) % 3]];
            // An edge whose ends coincide belongs to a collapsed triangle, and the mesh is then
            // treated as open.
            if (a == b) return false;
            // The same directed edge twice means two neighbours wound in opposite ways, or more
            // than two faces meeting there.
            if (++edges[key(a, b)] > 1) return false;
        }
    // The key holds the start in its high half and the end in its low half; swapping the halves
    // gives the reverse edge that the neighbouring face must supply.
    for (const auto& [e, n] : edges)
        if (!edges.count(key(static_cast<std::uint32_t>(e), static_cast<std::uint32_t>(e >> 32)))) return false;
    return true;
}

// Sign of the enclosed volume with faces taken to point along cross(b - a, c - a).
bool crossPointsOut(const std::vector<Vec3>& pos, const std::vector<std::uint32_t>& idx) {
    // Sums six times the signed volume of the tetrahedra between the origin and each face, which
    // for a closed surface does not depend on where the origin lies. The face (1,0,0), (0,1,0),
    // (0,0,1) adds +1, and its cross product (1,1,1) does point away from the origin.
    double volume = 0;
    for (std::size_t t = 0; t < idx.size(); t += 3)
        volume += Vec3::dot(pos[idx[t]], Vec3::cross(pos[idx[t + 1]], pos[idx[t + 2]]));
    return volume >= 0;
}

}  // namespace

MeshData buildMeshData(const Mesh& mesh) {
    MeshData out;
    const std::size_t n = mesh.vertices.size();
    out.indices.reserve(mesh.indices.size());
    // The bound drops an incomplete last triangle: 7 indices give two triangles and the seventh is
    // ignored.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const unsigned a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // One index out of range discards the whole triangle, keeping the list a multiple of three
        // as the helpers expect.
        if (a < n && b < n && c < n) out.indices.insert(out.indices.end(), {a, b, c});
    }
    out.closed = isClosed(mesh.vertices, out.indices);
    // An open surface encloses no volume, so the sign would mean nothing there.
    if (out.closed) out.outwardIsCross = crossPointsOut(mesh.vertices, out.indices);
    std::vector<Vec3> computed;
    // An optional array counts only if it has exactly one entry per vertex; otherwise it is
    // ignored as a whole, which also keeps the indexing below in range.
    const bool hasNormals = mesh.normals.size() == n;
    if (!hasNormals) {
        out.faceted = smoothNormals(mesh.vertices, out.indices, computed);
        if (!out.outwardIsCross)  // a closed mesh wound the other way: point them out
            for (Vec3& v : computed) v = -v;
    }
    const std::vector<Vec3>& normals = hasNormals ? mesh.normals : computed;
    const bool hasUvs = mesh.uvs.size() == n;
    const bool hasColors = mesh.colors.size() == n;

    // Vertices are copied one for one, even those no triangle uses, so the indices stay valid;
    // unused vertices still widen the bounds.
    out.vertices.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        MeshVertex& v = out.vertices[i];
        const Vec3 p = mesh.vertices[i];
        out.bounds.add(p);
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        const Vec3 nn = normals[i];
        v.normal[0] = nn.x, v.normal[1] = nn.y, v.normal[2] = nn.z;
        const Vec2 uv = hasUvs ? mesh.uvs[i] : Vec2{};
        v.uv[0] = uv.x, v.uv[1] = uv.y;
        const Color c = hasColors ? mesh.colors[i] : Color::white();
        v.color[0] = toByte(c.r), v.color[1] = toByte(c.g), v.color[2] = toByte(c.b), v.color[3] = toByte(c.a);
    }
    return out;
}

}  // namespace orrin
