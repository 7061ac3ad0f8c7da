/*
 * Turns a height grid into a single Detour tile and keeps the result on disk, keyed by the input's
 * hash. build() tries loadCache() first and falls back on buildTileData(), where each Recast stage
 * consumes the one before: triangles, solid height field, compact field, regions, contours,
 * polygons, tile bytes. The fresh bytes go to saveCache() and then to
 * DetourNavMesh::fromTileData(), which is also where cached bytes end up. Problems are reported as
 * notes on the result, and a null mesh means that nothing usable came out.
 */
#include "engine/navigation/recast_builder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/detour_nav_mesh.h"

namespace orrin::nav {

namespace {

constexpr unsigned short kWalkFlag = 1;
// Ground this far below the water's surface is wet.
constexpr float kShoreMargin = 0.2f;

// Frees a Recast object on every way out of buildTileData(), which returns early at many stages.
// Copying is deleted because two owners would free one pointer twice.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    explicit Owned(T* ptr) : p(ptr) {}
    ~Owned() { Free(p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

// Judges a whole triangle by its centroid on the ground plane and by its highest corner. The
// margin is added to the water level, so with a level of 5 a top at 5.1 is wet and one at 5.3 is
// dry.
bool wet(const NavMeshInput& in, const float* a, const float* b, const float* c) {
    const float cx = (a[0] + b[0] + c[0]) / 3, cz = (a[2] + b[2] + c[2]) / 3;
    const float top = std::max({a[1], b[1], c[1]});
    for (const NavWater& w : in.water) {
        // The water's centre is a 2D point, so its y is matched with world z. A centroid exactly
        // on the rim counts as inside.
        const float dx = cx - w.centre.x, dz = cz - w.centre.y;
        if (dx * dx + dz * dz <= w.radius * w.radius && top < w.level + kShoreMargin) return true;
    }
    return false;
}

}  // namespace

// On failure the result has null `data`, and the reason is stored only if `error` is given. On
// success the caller owns the buffer.
TileData buildTileData(const NavMeshInput& in, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = what;
        return TileData{};
    };
    // Two samples per side make the smallest grid, one cell of two triangles. The size match lets
    // the loops below index the heights unchecked.
    if (in.width < 2 || in.depth < 2 || in.heights.size() != static_cast<std::size_t>(in.width) * in.depth)
        return fail("height grid is empty or the wrong size");

    // The grid as triangles, two per cell.
    std::vector<float> verts;
    verts.reserve(in.heights.size() * 3);
    for (int z = 0; z < in.depth; ++z)
        for (int x = 0; x < in.width; ++x) {
            // Rows run along x, so sample (x, z) becomes vertex z * width + x, the numbering the
            // triangles below rely on.
            verts.push_back(in.corner.x + static_cast<float>(x) * in.spacing);
            verts.push_back(in.corner.y + in.heights[static_cast<std::size_t>(z) * in.width + x]);
            verts.push_back(in.corner.z + static_cast<float>(z) * in.spacing);
        }
    std::vector<int> tris;
    tris.reserve(static_cast<std::size_t>(in.width - 1) * (in.depth - 1) * 6);
    for (int z = 0; z + 1 < in.depth; ++z)
        for (int x = 0; x + 1 < in.width; ++x) {
            // With a width of 3, cell (1, 0) has i = 1 and gives triangles 1, 4, 2 and 2, 4, 5.
            const int i = z * in.width + x;
            // Counter-clockwise seen from above, as Recast expects for upward faces.
            tris.insert(tris.end(), {i, i + in.width, i + 1, i + 1, i + in.width, i + in.width + 1});
        }
    const int nverts = in.width * in.depth;
    const int ntris = static_cast<int>(tris.size() / 3);

    rcConfig cfg{};
    cfg.cs = in.cellSize;
    cfg.ch = in.cellHeight;
    cfg.walkableSlopeAngle = in.maxSlope;
    // Recast takes these limits in whole cells. Height and radius round up and climb rounds down,
    // so rounding refuses ground rather than admits it. At a cell height of 0.2, an agent of 1.7
    // needs 9 cells and a climb of 0.5 allows 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(in.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(in.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(in.agentRadius / cfg.cs));
    // 24 world units as a cell count, for example 96 cells at a cell size of 0.25.
    cfg.maxEdgeLen = static_cast<int>(24 / cfg.cs);
    cfg.maxSimplificationError = 1.5f;
    // Both areas count cells, so their extent on the ground follows the cell size: at 0.25, 16
    // cells cover 1 square unit and 400 cover 25.
    cfg.minRegionArea = 16;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    // No detail samples: agents stand on the ground's own surface, not the mesh's.
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = 1;
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += in.agentHeight + 8;  // room above the highest ground for the obstacles
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // False turns off Recast's log and timers, so the text given to fail() is the only account of
    // a failed stage.
    rcContext ctx(false);
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("no room for the height field");
    // Zero is RC_NULL_AREA. The slope test below only raises flat enough triangles to walkable and
    // leaves steep ones as they are.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
    // Wet triangles are reset before rasterising, because afterwards there are only spans left.
    // They are still rasterised, so the ground under water stays solid but unwalkable.
    for (int t = 0; t < ntris; ++t) {
        const int* tri = &tris[static_cast<std::size_t>(t) * 3];
        if (areas[static_cast<std::size_t>(t)] &&
            wet(in, &verts[static_cast<std::size_t>(tri[0]) * 3], &verts[static_cast<std::size_t>(tri[1]) * 3],
                &verts[static_cast<std::size_t>(tri[2]) * 3]))
            areas[static_cast<std::size_t>(t)] = RC_NULL_AREA;
    }
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
        return fail("rasterising the ground failed");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // No ledge filter: on a height grid every drop is a slope, which the slope limit and
    // the climb between cells already judge. The ledge test also refuses every cell whose
    // neighbours differ by more than the climb, which at this cell size shuts slopes
    // steeper than about 24 degrees and cut the snow's valley into islands.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compacting the height field failed");
    // Erosion and the cylinders below must both precede the distance field and the regions, which
    // follow the area borders. Marked later, an obstacle's cells would already belong to a region.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding the walkable area failed");
    // Obstacles widened by the walker, as the erosion widened the edges.
    for (const NavObstacle& o : in.obstacles) {
        // Starting one unit lower and standing one unit taller keeps the top in place while
        // covering ground that dips under the base: a base at 10 with height 3 spans 9 to 13.
        const float pos[3] = {o.base.x, o.base.y - 1, o.base.z};
        rcMarkCylinderArea(&ctx, pos, o.radius + in.agentRadius, o.height + 1, RC_NULL_AREA, *chf);
    }
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field failed");
    // The zero is the border size: a lone tile has no neighbours to be stitched to.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions failed");

    Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return fail("contours failed");
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygon mesh failed");
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("detail mesh failed");
    // Detour's 16-bit indices set this limit. Without the test, dtCreateNavMeshData() would refuse
    // the mesh and the error would speak of missing ground.
    if (pmesh->nverts >= 0xffff) return fail("too many vertices for one tile");
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    // params only borrows the mesh arrays. Detour copies them into its own buffer, so the Recast
    // objects can be freed on return.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // World units here, unlike the cell counts of the same names in cfg, so the unrounded input is
    // passed.
    params.walkableHeight = in.agentHeight;
    params.walkableRadius = in.agentRadius;
    params.walkableClimb = in.maxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    TileData out;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return fail("no walkable ground");
    return out;
}

// ---------------------------------------------------------------- the cache

namespace {

constexpr char kMagic[4] = {'O', 'N', 'A', 'V'};
// Raise this when the header or the build settings above change: the key covers only the input, so
// older files would otherwise still match.
constexpr std::uint32_t kFormat = 1;

// Stored as raw memory in the machine's own byte order: 4 + 4 + 3 * 8 = 32 bytes, with no padding.
// Moving a field changes the file format.
struct CacheHeader {
    char magic[4];
    std::uint32_t format;
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t checksum;
};

std::uint64_t checksum(const unsigned char* p, std::size_t n) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// Sixteen zero-padded digits and the terminator fill the buffer exactly.
std::string hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// The mesh in `file`, or null with the reason.
std::shared_ptr<NavMesh> loadCache(const std::filesystem::path& file, std::uint64_t key, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "unreadable";
        return nullptr;
    }
    CacheHeader h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, 4) != 0 || h.format != kFormat) {
        why = "not a navigation cache";
        return nullptr;
    }
    // The name already carries the key; comparing the stored one also catches a file renamed or
    // copied from another input.
    if (h.key != key) {
        why = "built from other input";
        return nullptr;
    }
    // The header's size is only believed once the file holds exactly that much: a
    // damaged or hostile header must not make the reader allocate what it claims.
    std::error_code ec;
    const std::uintmax_t length = std::filesystem::file_size(file, ec);
    // The length is compared with the header size before the subtraction, which would wrap around
    // for a shorter file.
    if (ec || length < sizeof h || h.size != length - sizeof h) {
        why = "the header claims " + std::to_string(h.size) + " bytes, the file holds " +
              (ec ? std::string("an unknown number") : std::to_string(length < sizeof h ? 0 : length - sizeof h));
        return nullptr;
    }
    // The cap of 1 GiB also keeps the casts to int below in range.
    if (h.size == 0 || h.size > (1u << 30)) {
        why = "bad size";
        return nullptr;
    }
    // Allocated with dtAlloc like a freshly built tile, so fromTileData() gets the same kind of
    // buffer from both callers.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(h.size), DT_ALLOC_PERM));
    if (!data || !in.read(reinterpret_cast<char*>(data), static_cast<std::streamsize>(h.size)) ||
        checksum(data, h.size) != h.checksum) {
        dtFree(data);
        why = "truncated or damaged";
        return nullptr;
    }
    auto mesh = DetourNavMesh::fromTileData(data, static_cast<int>(h.size));
    if (!mesh) why = "refused by the navigation library";
    return mesh;
}

// Written beside the final name and renamed, so a crash never leaves half a file.
bool saveCache(const std::filesystem::path& file, std::uint64_t key, const unsigned char* data, int size) {
    std::error_code ec;
    // The error is not tested here: if the folder is still missing, opening the file below fails
    // and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + ".part";
    {
        // The enclosing scope closes the stream before the rename, since some platforms refuse to
        // rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        CacheHeader h{};
        std::memcpy(h.magic, kMagic, 4);
        h.format = kFormat;
        h.key = key;
        h.size = static_cast<std::uint64_t>(size);
        h.checksum = checksum(data, static_cast<std::size_t>(size));
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(data), size);
        // Flushing brings out buffered write errors such as a full disk. An earlier failed write
        // stays in the stream's state and is caught here too.
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

}  // namespace

std::filesystem::path RecastNavMeshBuilder::cacheFile(const NavMeshInput& input) const {
    return cacheDir_ / ("navmesh-" + hex(input.hash()) + ".bin");
}

NavMeshBuild RecastNavMeshBuilder::build(const NavMeshInput& input) {
    // Held through loading, building and saving, so a second caller with the same input waits and
    // can then use the file the first one wrote.
    std::lock_guard lock(mutex_);
    NavMeshBuild out;
    const std::uint64_t key = input.hash();
    const std::filesystem::path file = cacheDir_.empty() ? std::filesystem::path{} : cacheFile(input);
    std::error_code ec;
    if (!file.empty() && std::filesystem::exists(file, ec)) {
        std::string why;
        if (auto mesh = loadCache(file, key, why)) {
            out.mesh = std::move(mesh);
            out.fromCache = true;
            return out;
        }
        std::filesystem::remove(file, ec);
        out.notes.push_back("navigation cache " + file.filename().string() + " unusable (" + why + "); deleted, rebuilding");
    }
    std::string error;
    TileData tile = buildTileData(input, &error);
    if (!tile.data) {
        out.notes.push_back("navigation mesh not built: " + error);
        return out;
    }
    // Written while the buffer still belongs to this method; it is handed over on the next step
    // and not read again. A failed write costs a note, not the mesh.
    if (!file.empty() && !saveCache(file, key, tile.data, tile.size))
        out.notes.push_back("navigation cache " + file.string() + " could not be written");
    out.mesh = DetourNavMesh::fromTileData(tile.data, tile.size);
    if (!out.mesh) out.notes.push_back("navigation mesh refused by the navigation library");
    return out;
}

}  // namespace orrin::nav
