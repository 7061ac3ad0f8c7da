#pragma once
// Low-poly primitives for generated models, and merging them into one mesh.
//
// Every primitive has a unit normal, a uv and a colour per vertex. Solids are closed;
// their triangles wind clockwise seen from outside (cross(b - a, c - a) points out of
// the surface), the front-face rule of the left-handed world. Vertices are shared
// along smooth surfaces and split at creases and uv seams only, since drawing cost is
// per vertex.
#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/render.h"

namespace orrin::content::models {

// The part of a texture atlas a merged mesh's uvs are squeezed into.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Centred on the origin; 24 vertices.
Mesh box(Vec3 size, Color color = Color::white());
// Centred on the origin, poles on the y axis; u runs round y, v from the bottom pole up.
// `segments` round (>= 3), `rings` from pole to pole (>= 2).
Mesh ellipsoid(Vec3 radii, int segments, int rings, Color color = Color::white());
// Standing on the origin along +y; a top radius of 0 makes a cone. Caps are flat,
// with vertices of their own; u runs round, v up the side.
Mesh cylinder(float bottomRadius, float topRadius, float height, int sides, Color color = Color::white());
// Along y, centred on the origin; `height` end to end, caps included.
Mesh capsule(float radius, float height, int sides, int capRings, Color color = Color::white());
// Open grid in the xz plane facing +y, centred on the origin.
Mesh planeGrid(Vec2 size, int cellsX, int cellsZ, Color color = Color::white());

// Appends `part` moved by `transform` (normals follow; a mirroring transform flips
// the winding back), its uvs mapped into `uv` and its colours multiplied by `tint`.
void append(Mesh& into, const Mesh& part, const Mat4& transform, UvRect uv = {}, Color tint = Color::white());
// Swaps u and v of every vertex (bands of a texture run the other way).
void swapUv(Mesh& mesh);
// Paints every vertex.
void paint(Mesh& mesh, Color color);
// Pushes every vertex radially from the origin by offset(position) (rocks, cliffs) and
// then smooths the normals again across vertices at one position.
void displace(Mesh& mesh, const std::function<float(Vec3)>& offset);
void smoothNormals(Mesh& mesh);
// Finished, shareable mesh.
MeshRef finish(Mesh mesh, std::string name);

}  // namespace orrin::content::models
