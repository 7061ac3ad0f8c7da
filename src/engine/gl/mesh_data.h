#pragma once
// A Mesh turned into the interleaved vertex data the renderer uploads: normals filled
// in when the mesh has none, missing uvs and colours defaulted, bad triangles dropped.
#include <cstdint>
#include <vector>

#include "engine/gl/frustum.h"
#include "platform/render.h"

namespace orrin {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, all in range
    Aabb bounds;                         // of the vertices, in the mesh's space
    // Normals were missing and the shape has hard edges: shade each face flat
    // (the shader takes the face normal from screen derivatives, so vertices stay shared).
    bool faceted = false;
    // The mesh is closed (every edge shared by two triangles, wound consistently), so
    // its back faces are never seen and can be skipped. outwardIsCross: the outside is
    // the side cross(b - a, c - a) of a triangle a, b, c points to.
    bool closed = false;
    bool outwardIsCross = true;
};

MeshData buildMeshData(const Mesh& mesh);

}  // namespace orrin
