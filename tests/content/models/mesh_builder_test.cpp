/*
 * Checks generated meshes by their geometry instead of by stored vertex lists. The helpers each
 * test one property, namely sound arrays, closed surface, faces agreeing with normals, and signed
 * volume, and the tests combine them for primitives, a flat grid, merged meshes and scenery props.
 * The array check goes first, since the others index vertices without looking at the range.
 */
#include "content/models/mesh_builder.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "content/models/scenery.h"

namespace orrin::content::models {
namespace {

using Point = std::tuple<long, long, long>;
// Rounds to a grid of 0.0001 so that vertices stored several times, with different normals or
// texture coordinates, count as one position: 0.5 and 0.50001 both become 5000.
Point weld(Vec3 p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

// Every edge between two positions is walked once each way: no holes, no flipped faces.
void expectClosed(const Mesh& m) {
    // Keyed by direction, so an edge and its reverse are separate entries.
    std::map<std::pair<Point, Point>, int> edges;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k)
            ++edges[{weld(m.vertices[m.indices[i + k]]), weld(m.vertices[m.indices[i + (k + 1) % 3]])}];
    int unmatched = 0;
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        // Counts are compared, not just presence, since several faces may share an edge. A
        // triangle with two corners at one position still balances, because the edge from a point
        // to itself is its own reverse.
        if (back == edges.end() || back->second != count) ++unmatched;
    }
    EXPECT_EQ(unmatched, 0);
}

// Outward winding encloses a positive volume.
double volume(const Mesh& m) {
    double v = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        // Signed volume of the tetrahedron from the origin to the face. Over a closed mesh the
        // parts outside cancel, so the mesh need not contain the origin.
        v += Vec3::dot(a, Vec3::cross(b, c)) / 6.0;
    }
    return v;
}

// A failed ASSERT in here leaves only this helper; the calling test carries on with its next
// check.
void expectWellFormed(const Mesh& m) {
    ASSERT_FALSE(m.indices.empty());
    EXPECT_EQ(m.indices.size() % 3, 0u);
    EXPECT_EQ(m.normals.size(), m.vertices.size());
    EXPECT_EQ(m.uvs.size(), m.vertices.size());
    EXPECT_EQ(m.colors.size(), m.vertices.size());
    for (unsigned i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (const Vec3& n : m.normals) ASSERT_NEAR(n.length(), 1, 1e-4) << n;
}

// Each face turns the way its corners' normals point.
void expectFacesAlongNormals(const Mesh& m) {
    int against = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const unsigned a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const Vec3 face = Vec3::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        // Only the sign matters, so the normals are summed and not averaged. A face without area
        // gives zero and counts as against.
        if (Vec3::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0) ++against;
    }
    EXPECT_EQ(against, 0);
}

struct Primitive {
    const char* name;
    std::function<Mesh()> make;
    double volume;  // expected, up to the faceting
    int maxVertices;
};

TEST(MeshBuilder, PrimitivesAreClosedOutwardWoundWithUnitNormals) {
    // Volumes follow from the arguments: the ellipsoid's radii multiply to 1, the cylinder is a
    // frustum with radii 1 and 0.5 and height 2, and the capsule of total length 3 has a straight
    // part of 2 between two half spheres of radius 0.5.
    const Primitive kCases[] = {
        {"box", [] { return box({1, 2, 3}); }, 6, 24},
        {"ellipsoid", [] { return ellipsoid({1, 2, 0.5f}, 12, 8); }, 4.0 / 3 * mathf::kPi * 1, 117},
        {"cylinder", [] { return cylinder(1, 0.5f, 2, 10); }, mathf::kPi * 2 / 3 * (1 + 0.5 + 0.25), 44},
        {"cone", [] { return cylinder(1, 0, 3, 8); }, mathf::kPi * 1, 27},
        {"capsule", [] { return capsule(0.5f, 3, 8, 3); }, mathf::kPi * 0.25 * 2 + 4.0 / 3 * mathf::kPi * 0.125, 72},
    };
    for (const Primitive& p : kCases) {
        SCOPED_TRACE(p.name);
        const Mesh m = p.make();
        expectWellFormed(m);
        expectClosed(m);
        expectFacesAlongNormals(m);
        // Flat facets cut inside the curve. An octagon covers about 90 percent of its circle, so
        // the eight-sided cone falls some 10 percent short, within the 12 allowed.
        EXPECT_NEAR(volume(m), p.volume, p.volume * 0.12);
        EXPECT_LE(static_cast<int>(m.vertices.size()), p.maxVertices);
    }
}

TEST(MeshBuilder, APlaneFacesUp) {
    const Mesh m = planeGrid({4, 2}, 4, 2);
    expectWellFormed(m);
    // Four by two cells need 5 * 3 vertices. The plane is an open sheet, so it is not tested for
    // closedness.
    EXPECT_EQ(m.vertices.size(), 15u);
    expectFacesAlongNormals(m);
    for (const Vec3& n : m.normals) EXPECT_EQ(n, Vec3::up());
}

TEST(MeshBuilder, MergingMovesPointsAndNormalsAndKeepsMirroredPartsOutward) {
    Mesh merged;
    // The unit box is stretched to 2 along x and moved to 5, so it spans x from 4 to 6, and its
    // texture coordinates are squeezed into the given rectangle.
    append(merged, box({1, 1, 1}), Mat4::trs({5, 0, 0}, Quat::identity(), {2, 1, 1}), {0.5f, 0, 1, 0.5f}, Color::red());
    // The negative x scale mirrors the ellipsoid, which reverses its winding unless append turns
    // the faces back.
    append(merged, ellipsoid({1, 1, 1}, 8, 6), Mat4::trs({-5, 0, 0}, Quat::euler(30, 40, 0), {-1, 0.5f, 1}));
    expectWellFormed(merged);
    expectClosed(merged);
    expectFacesAlongNormals(merged);
    // The box adds 2 and the ellipsoid about 2.1 before faceting, against a bound near 3.6. Turned
    // inside out, the ellipsoid would bring the sum down to about 0.
    EXPECT_GT(volume(merged), 2 + 0.75 * 4.0 / 3 * mathf::kPi * 0.5);  // a flipped ellipsoid would subtract
    // The box was appended first, so its 24 vertices lead the merged arrays.
    for (std::size_t i = 0; i < 24; ++i) {
        EXPECT_GE(merged.vertices[i].x, 4);
        EXPECT_GE(merged.uvs[i].x, 0.5f);
        EXPECT_LE(merged.uvs[i].y, 0.5f);
        EXPECT_EQ(merged.colors[i], Color::red());
    }
}

TEST(MeshBuilder, EveryPropIsClosedOutwardAndLowPoly) {
    // Walks the numeric values from 0 up to CabinFront; a prop placed after it is not covered
    // until this bound moves.
    for (int prop = 0; prop <= static_cast<int>(Prop::CabinFront); ++prop) {
        for (int variant = 0; variant < 3; ++variant) {
            SCOPED_TRACE("prop " + std::to_string(prop) + " variant " + std::to_string(variant));
            const Mesh m = propMesh(static_cast<Prop>(prop), variant);
            expectWellFormed(m);
            expectClosed(m);
            EXPECT_GT(volume(m), 0);
            EXPECT_LE(m.vertices.size(), 300u);
        }
    }
}

}  // namespace
}  // namespace orrin::content::models
