/*
 * Cuts a height grid into chunks and builds each at several strides into shared vertex and index
 * arrays. buildTerrainGeometry first computes full-grid normals and every chunk's edge error,
 * since a chunk's skirt depth depends on its neighbours' errors too. It then has buildChunkLod
 * append each level and stores a surface error that never shrinks as levels get coarser.
 * terrainLod relies on that order when it picks a level for a viewing distance.
 */
#include "engine/gl/terrain_geometry.h"

#include <algorithm>
#include <cmath>

namespace orrin {

namespace {

// The sample columns (or rows) a level keeps in [first, first + cells]: every stride-th
// one and always the last, so neighbouring chunks share their edge samples.
std::vector<int> samplesAlong(int first, int cells, int stride) {
    // The last sample is added separately because the stride may not divide the cells: first 0,
    // cells 10, stride 4 gives 0, 4, 8, 10.
    std::vector<int> out;
    for (int i = 0; i < cells; i += stride) out.push_back(first + i);
    out.push_back(first + cells);
    return out;
}

// A view of the caller's heights, held by reference, so it must not outlive that vector. h does no
// range check.
struct Grid {
    int width, depth;
    float spacing;
    const std::vector<float>& heights;
    float h(int x, int z) const { return heights[static_cast<std::size_t>(z) * width + x]; }
};

// Slope from the samples on either side; at the border the missing side is replaced by the sample
// itself, and the divisor shrinks to match. Needs at least 2 samples each way, or the divisor
// would be zero.
Vec3 gridNormal(const Grid& g, int x, int z) {
    const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, g.width - 1);
    const int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, g.depth - 1);
    const float dx = (g.h(x1, z) - g.h(x0, z)) / ((x1 - x0) * g.spacing);
    const float dz = (g.h(x, z1) - g.h(x, z0)) / ((z1 - z0) * g.spacing);
    return Vec3{-dx, 1, -dz}.normalized();
}

struct ChunkCells {
    int x0, z0, cx, cz;
};

// The largest height difference along the chunk's edges between a coarse level
// (straight lines between kept samples) and the full grid: the widest gap it can leave.
float edgeError(const Grid& g, const ChunkCells& c) {
    // Takes the worst over all coarser levels and all four edges, so one skirt depth serves
    // whichever levels end up side by side.
    float worst = 0;
    auto along = [&](bool alongX, int fixed) {
        const int first = alongX ? c.x0 : c.z0, cells = alongX ? c.cx : c.cz;
        auto h = [&](int i) { return alongX ? g.h(i, fixed) : g.h(fixed, i); };
        for (int l = 1; l < kTerrainLods; ++l) {
            const std::vector<int> s = samplesAlong(first, cells, 1 << l);
            for (std::size_t k = 0; k + 1 < s.size(); ++k)
                for (int i = s[k] + 1; i < s[k + 1]; ++i) {
                    // How far i lies between the two kept samples: between 4 and 8, sample 5 gives
                    // 0.25, and the coarse line there is a quarter of the way from one height to
                    // the other.
                    const float t = static_cast<float>(i - s[k]) / static_cast<float>(s[k + 1] - s[k]);
                    worst = std::max(worst, std::fabs(h(s[k]) + (h(s[k + 1]) - h(s[k])) * t - h(i)));
                }
        }
    };
    along(true, c.z0);
    along(true, c.z0 + c.cz);
    along(false, c.x0);
    along(false, c.x0 + c.cx);
    return worst;
}

// The largest height difference inside the chunk between a level's triangles and the
// full grid (the same diagonal split as the drawn cells).
float surfaceError(const Grid& g, const ChunkCells& c, int stride) {
    const std::vector<int> xs = samplesAlong(c.x0, c.cx, stride), zs = samplesAlong(c.z0, c.cz, stride);
    float worst = 0;
    for (std::size_t j = 0; j + 1 < zs.size(); ++j)
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const int x0 = xs[i], x1 = xs[i + 1], z0 = zs[j], z1 = zs[j + 1];
            const float h00 = g.h(x0, z0), h10 = g.h(x1, z0), h01 = g.h(x0, z1), h11 = g.h(x1, z1);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    const float u = static_cast<float>(x - x0) / static_cast<float>(x1 - x0);
                    const float v = static_cast<float>(z - z0) / static_cast<float>(z1 - z0);
                    // u + v = 1 is the diagonal, and each triangle is measured from its own
                    // corner. With h00 = 0, h10 = 4, h01 = 8 and u = v = 0.25, the first gives 0 +
                    // 1 + 2 = 3. A different split here would make the stored error wrong for the
                    // drawn surface.
                    const float coarse = u + v <= 1 ? h00 + u * (h10 - h00) + v * (h01 - h00)
                                                    : h11 + (1 - u) * (h01 - h11) + (1 - v) * (h10 - h11);
                    worst = std::max(worst, std::fabs(coarse - g.h(x, z)));
                }
        }
    return worst;
}

// Appends one level to the shared arrays: surface vertices row by row, surface triangles, then the
// four skirts. Normals come from the full grid at every level, so shading at a kept sample is the
// same whichever level is drawn.
void buildChunkLod(const Grid& g, const std::vector<Vec3>& normals, const ChunkCells& c, int stride, float skirt,
                   TerrainGeometry& out, TerrainChunk& chunk, TerrainChunk::Lod& lod) {
    const std::vector<int> xs = samplesAlong(c.x0, c.cx, stride), zs = samplesAlong(c.z0, c.cz, stride);
    const int nx = static_cast<int>(xs.size()), nz = static_cast<int>(zs.size());
    // Both starts must be read before anything is appended, as the indices and counts below are
    // measured from them.
    lod.baseVertex = static_cast<std::int32_t>(out.vertices.size());
    lod.firstIndex = static_cast<std::uint32_t>(out.indices.size());
    auto addVertex = [&](int x, int z, float drop) {
        const Vec3 n = normals[static_cast<std::size_t>(z) * g.width + x];
        const Vec3 p{x * g.spacing, g.h(x, z) - drop, z * g.spacing};
        // All levels and their lowered skirt vertices grow the same box, so it holds whichever
        // level is drawn.
        chunk.bounds.add(p);
        out.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
        return static_cast<std::uint16_t>(out.vertices.size() - 1 - lod.baseVertex);
    };
    for (int z : zs)
        for (int x : xs) addVertex(x, z, 0);
    // Works only for surface vertices, which were added first in rows of nx; skirt vertices are
    // reached through addVertex's result.
    auto at = [&](int i, int j) { return static_cast<std::uint16_t>(j * nx + i); };
    for (int j = 0; j + 1 < nz; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            // Split along (x + 1, z) - (x, z + 1), as collisions and rays do.
            const std::uint16_t a = at(i, j), b = at(i + 1, j), cc = at(i, j + 1), d = at(i + 1, j + 1);
            out.indices.insert(out.indices.end(), {a, b, cc, b, d, cc});
        }
    // Taken before the skirts are added, so it counts the surface alone.
    lod.surfaceCount = static_cast<std::uint32_t>(out.indices.size()) - lod.firstIndex;
    // Skirts: each edge's vertices again, lowered, joined to the edge by a strip.
    auto skirtEdge = [&](bool alongX, int fixedIndex) {
        const int count = alongX ? nx : nz;
        std::uint16_t prevTop = 0, prevLow = 0;
        for (int k = 0; k < count; ++k) {
            const int i = alongX ? k : fixedIndex, j = alongX ? fixedIndex : k;
            const std::uint16_t top = at(i, j);
            const std::uint16_t low = addVertex(xs[i], zs[j], skirt);
            // The first vertex has no predecessor to join; each later one adds two triangles
            // between the edge and its lowered copy.
            if (k > 0) out.indices.insert(out.indices.end(), {prevTop, top, prevLow, top, low, prevLow});
            prevTop = top;
            prevLow = low;
        }
    };
    skirtEdge(true, 0);
    skirtEdge(true, nz - 1);
    skirtEdge(false, 0);
    skirtEdge(false, nx - 1);
    lod.indexCount = static_cast<std::uint32_t>(out.indices.size()) - lod.firstIndex;
}

}  // namespace

TerrainGeometry buildTerrainGeometry(int width, int depth, float spacing, const std::vector<float>& heights,
                                     int chunkCells) {
    TerrainGeometry out;
    if (width < 2 || depth < 2 || spacing <= 0 || heights.size() < static_cast<std::size_t>(width) * depth) return out;
    // Up to 128 cells keeps a chunk's vertices within 16-bit indices.
    chunkCells = std::clamp(chunkCells, 4, 128);
    const Grid g{width, depth, spacing, heights};
    std::vector<Vec3> normals(static_cast<std::size_t>(width) * depth);
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < width; ++x) normals[static_cast<std::size_t>(z) * width + x] = gridNormal(g, x, z);

    // width - 1 cells, rounded up to whole chunks: 130 samples with 64 cells a chunk gives 128 /
    // 64 + 1 = 3, holding 64, 64 and 1 cells.
    const int chunksX = (width - 2) / chunkCells + 1, chunksZ = (depth - 2) / chunkCells + 1;
    std::vector<ChunkCells> cells;
    std::vector<float> errors;
    for (int j = 0; j < chunksZ; ++j)
        for (int i = 0; i < chunksX; ++i) {
            const int x0 = i * chunkCells, z0 = j * chunkCells;
            cells.push_back({x0, z0, std::min(chunkCells, width - 1 - x0), std::min(chunkCells, depth - 1 - z0)});
            errors.push_back(edgeError(g, cells.back()));
        }
    out.chunkSize = chunkCells * spacing;
    // Sized before the loop, because references into chunks are held while vertices and indices
    // grow.
    out.chunks.resize(cells.size());
    for (int j = 0; j < chunksZ; ++j)
        for (int i = 0; i < chunksX; ++i) {
            // Deep enough to cover this chunk's gap plus the worst neighbour's.
            const std::size_t k = static_cast<std::size_t>(j) * chunksX + i;
            float neighbour = 0;
            if (i > 0) neighbour = std::max(neighbour, errors[k - 1]);
            if (i + 1 < chunksX) neighbour = std::max(neighbour, errors[k + 1]);
            if (j > 0) neighbour = std::max(neighbour, errors[k - chunksX]);
            if (j + 1 < chunksZ) neighbour = std::max(neighbour, errors[k + chunksX]);
            // The small extra depth keeps a skirt even where both errors are zero.
            const float skirt = errors[k] + neighbour + 0.05f * spacing;
            for (int l = 0; l < kTerrainLods; ++l) {
                TerrainChunk::Lod& lod = out.chunks[k].lods[l];
                buildChunkLod(g, normals, cells[k], 1 << l, skirt, out, out.chunks[k], lod);
                // Never below a finer level's, so the choice only coarsens with distance.
                if (l > 0) lod.error = std::max(surfaceError(g, cells[k], 1 << l), out.chunks[k].lods[l - 1].error);
            }
        }
    return out;
}

int terrainLod(const TerrainChunk& chunk, float distance, float pixelsPerUnit, float maxPixels) {
    // Turns the pixel limit into world units at this distance: 6 pixels at distance 100 with 600
    // pixels per unit allows 1 unit. The floors avoid a zero allowance at distance 0 and a
    // division by zero.
    const float allowed = maxPixels * std::max(distance, 1e-3f) / std::max(pixelsPerUnit, 1e-6f);
    // Errors never fall with rising level, so the first fit from the coarse end is the coarsest;
    // level 0 is the answer when none fits.
    for (int l = kTerrainLods - 1; l > 0; --l)
        if (chunk.lods[l].error <= allowed) return l;
    return 0;
}

}  // namespace orrin
