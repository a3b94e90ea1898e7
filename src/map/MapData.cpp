/*
 * Keeps the layout records and the walk grid in step, and answers standing, sliding and routing
 * questions from them. Open platforms lay ground on a grid that starts with none, and
 * OnReadComplete then settles which buildings stand on it and what blocks. Later openings edit the
 * same cells. Those edits end in SetWalkAble and SetBlockValue, which raise aStarDirty so that
 * FindPath relinks before it searches. Movement asks the terrain surfaces first and the grid
 * second, while routes use the grid alone.
 */
#include "map/MapData.h"

#include "data/settings/GameSetting.h"
#include "engine/core/Log.h"
#include "map/QuarnUtils.h"

#include <algorithm>
#include <cmath>

namespace Quarn {

using Engine::Vector3;
using Engine::Math::CeilToInt;
using Engine::Math::FloorToInt;
using Engine::Math::RoundToInt;

namespace {

// Cell counts of a world span; a broken (infinite or inverted) span gives no cells.
int32_t CellCount(float span, int32_t precision) {
    const float cells = std::ceil(span * static_cast<float>(precision));
    if (!std::isfinite(cells) || cells < 0.0f) {
        return 0;
    }
    // The extra cell covers a far edge whose start isn't on a cell line: at 4 cells a unit, 0.125
    // to 10.125 spans 40 cells, yet its end falls in cell 40, the 41st. The cap keeps the cast
    // within int32_t.
    return static_cast<int32_t>(std::min(cells, 1.0e8f)) + 1;
}

} // namespace

MapData::MapData() = default;

void MapData::Clear() {
    allPlatform.clear();
    openPlatform.clear();
    allBuild.clear();
    allHole.clear();
    collisionDatas.clear();
    terrainCalcs.clear();
    if (aStar) {
        aStar->Destroy();
    }
}

void MapData::BuildAStar() {
    const float p = static_cast<float>(aStarPrecision);
    // The offset maps world cells to columns: a BoundMin.x of -10 gives -40, so world cell -40 is
    // column 0.
    aStarXOffset = FloorToInt(BoundMin.x * p);
    aStarZOffset = FloorToInt(BoundMin.z * p);
    const int32_t cols = CellCount(BoundMax.x - BoundMin.x, aStarPrecision);
    const int32_t rows = CellCount(BoundMax.z - BoundMin.z, aStarPrecision);
    auto map = std::make_unique<Kernel::AStarMap>(cols, rows);
    for (int32_t i = 0; i < cols; ++i) {
        for (int32_t j = 0; j < rows; ++j) {
            map->SetBlock(i, j, 1);
        }
    }
    // Replacing the search first drops the old one while its old grid still exists. Moving the
    // unique_ptr below doesn't move the grid itself, so the raw pointer stays valid.
    aStar = std::make_unique<Kernel::AStar>(map.get());
    aStarMap = std::move(map);
    aStarDirty = true;
}

bool MapData::AddPlatform(std::shared_ptr<PlatformData> platform) {
    const int32_t index = platform->Index;
    // When the index is taken, the earlier platform stays, and the log gives that one's column and
    // row.
    if (!allPlatform.emplace(index, std::move(platform)).second) {
        Engine::Log::Error("Layout error: two platforms at index {} (column {}, row {})", index,
                           allPlatform[index]->XIndex, allPlatform[index]->ZIndex);
        return false;
    }
    return true;
}

void MapData::AddBuild(std::shared_ptr<BuildData> build) {
    allBuild.push_back(std::move(build));
}

void MapData::AddHole(std::shared_ptr<HoleData> hole) {
    allHole.push_back(std::move(hole));
}

void MapData::AddCollision(std::shared_ptr<IMapCollisionData> collision) {
    collisionDatas.push_back(std::move(collision));
}

void MapData::AddOpenPlatform(const std::shared_ptr<PlatformData>& platform) {
    openPlatform.push_back(platform);
    const float p = static_cast<float>(aStarPrecision);
    // At 4 cells a unit the rounding gives 2, so a border size of 6.5 makes 13 cells, or 3.25
    // units, on each side of the centre. The record's Open flag, which IsOpenAt reads, isn't set
    // here.
    const float half = static_cast<float>(RoundToInt(p * 0.5f)) * Game::GameSetting::PLATFORM_BORDER_SIZE;
    const float cx = p * static_cast<float>(Game::GameSetting::PLATFORM_SIZE * platform->XIndex);
    const float cz = p * static_cast<float>(Game::GameSetting::PLATFORM_SIZE * platform->ZIndex);
    SetWalkAble((cx - half) / p, (cx + half) / p, (cz - half) / p, (cz + half) / p, true);
}

void MapData::BlockBase(const BuildData& build, bool value) {
    for (const ScriptableBoundInfo& b : build.ScriptableBuild.Base) {
        SetBlockValue(b.Min, b.Max, value);
    }
}

void MapData::OnReadComplete() {
    for (const std::shared_ptr<BuildData>& build : allBuild) {
        Vector3 anchor = build->AnchorPosition();
        // The anchor is tested before this building blocks any cells, as its own foundation could
        // cover it. Earlier buildings in the list have already changed the grid, so layout order
        // can affect the answer.
        build->PlatformOpen = WalkAble(anchor);
        build->Open = build->Cost >= build->Price();
        if (build->Open) {
            OnBuildOpen(*build);
        } else if (build->PlatformOpen) {
            BlockBase(*build, true); // an unfinished foundation on open ground blocks
        }
    }
    for (const std::shared_ptr<IMapCollisionData>& obj : collisionDatas) {
        obj->SetPlatformOpen(IsOpenAt(obj->GetPlatformIndex()));
        if (obj->GetOpened()) {
            SetCollisionActive(*obj, true);
        }
    }
    for (const std::shared_ptr<HoleData>& hole : allHole) {
        hole->PlatformOpen = IsOpenAt(hole->Index);
    }
}

bool MapData::IsOpenAt(int32_t index) const {
    auto it = allPlatform.find(index);
    return it != allPlatform.end() && it->second->Open;
}

void MapData::ComputeOpenAble() {
    for (auto& [index, platform] : allPlatform) {
        if (platform->Open) {
            continue;
        }
        // A neighbour missing from the map counts as closed. Open platforms were skipped above and
        // keep their old OpenAble value.
        platform->OpenAble = IsOpenAt(index - 1) || IsOpenAt(index + 1) ||
                             IsOpenAt(index - QuarnUtils::INDEX_ROW) ||
                             IsOpenAt(index + QuarnUtils::INDEX_ROW);
    }
}

void MapData::OnPlatformOpen(const PlatformData&) {
    ComputeOpenAble();
}

void MapData::OnBuildOpen(BuildData& build) {
    const ScriptableBuild& record = build.ScriptableBuild;
    // The foundation is cleared before the final boxes are set, because clearing afterwards would
    // free cells that both cover.
    BlockBase(build, false);
    for (const ScriptableBoundInfo& b : record.Final) {
        SetBlockValue(b.Min, b.Max, true);
    }
    // This runs after the final boxes on purpose of the result: a cell without ground goes 1, 3,
    // then 0 and ends walkable, while in the reverse order it would go 1, 0, then 2 and end
    // blocked.
    for (const ScriptableBoundInfo& b : record.Walkable) {
        AddWalkCollider(b.Min, b.Max);
    }
    if (build.ViewDefined != nullptr) {
        TerrainCalc calc = build.ViewDefined->BindTerrain(record.Terrain);
        if (calc) {
            terrainCalcs.push_back(std::move(calc));
            // Paths may cross the deck too (workers, the bot): the cells wholly under it join the
            // path grid, while its height still comes from the surface (WalkAble asks it first).
            for (const ScriptableBoundInfo& b : record.Terrain) {
                OpenDeckCells(b.Min, b.Max);
            }
        }
    }
}

void MapData::OpenDeckCells(const Vector3& min, const Vector3& max) {
    if (!aStarMap) {
        return;
    }
    // Only the deck's sides are drawn in by a cell, so nobody walks beside the rail over water;
    // its ends meet the ground (or the next deck) and stay as they are.
    const float inset = 1.0f / static_cast<float>(aStarPrecision);
    const bool alongX = max.x - min.x >= max.z - min.z;
    const float ix = alongX ? 0.0f : inset;
    const float iz = alongX ? inset : 0.0f;
    // A deck too narrow to lose a cell on both sides opens nothing. At 4 cells a unit, a width of
    // 2 shrinks to 1.5, and a width of 0.5 or less stops here.
    if (max.x - min.x <= 2.0f * ix || max.z - min.z <= 2.0f * iz) {
        return;
    }
    SetWalkAble(min.x + ix, max.x - ix, min.z + iz, max.z - iz, true);
}

void MapData::SetCollisionActive(const IMapCollisionData& obj, bool active) {
    SetBlockValue(obj.GetBoundMin(), obj.GetBoundMax(), active);
}

std::vector<std::shared_ptr<BuildData>> MapData::GetNewUnlockBuild() {
    std::vector<std::shared_ptr<BuildData>> result;
    for (const std::shared_ptr<BuildData>& build : allBuild) {
        // A building is reported once: PlatformOpen stays set, so its own foundation, blocked
        // below, can't turn it back.
        if (build->PlatformOpen) {
            continue;
        }
        Vector3 anchor = build->AnchorPosition();
        build->PlatformOpen = WalkAble(anchor);
        if (build->PlatformOpen) {
            if (!build->Open) {
                BlockBase(*build, true);
            }
            result.push_back(build);
        }
    }
    return result;
}

MapData::CellRect MapData::ToCells(float minX, float maxX, float minZ, float maxZ) const {
    const float p = static_cast<float>(aStarPrecision);
    // Without a grid both limits are 0, so the rectangle is empty and the loops of the callers
    // never touch the null map.
    const int32_t cols = aStarMap ? aStarMap->GetNumCols() : 0;
    const int32_t rows = aStarMap ? aStarMap->GetNumRows() : 0;
    // Clamp in floating point first, so a far-off rectangle cannot overflow the integers.
    auto cell = [](float v, int32_t offset, int32_t limit, bool up) {
        const float c = (up ? std::ceil(v) : std::floor(v)) - static_cast<float>(offset);
        return static_cast<int32_t>(std::clamp(c, 0.0f, static_cast<float>(limit)));
    };
    CellRect r;
    // Lower edges round down and upper edges up, so partly covered cells are included: at 4 cells
    // a unit with offset 0, x from 0.3 to 0.6 gives columns 1 and 2.
    r.col0 = cell(p * minX, aStarXOffset, cols, false);
    r.col1 = cell(p * maxX, aStarXOffset, cols, true);
    r.row0 = cell(p * minZ, aStarZOffset, rows, false);
    r.row1 = cell(p * maxZ, aStarZOffset, rows, true);
    return r;
}

void MapData::SetWalkAble(float minX, float maxX, float minZ, float maxZ, bool walkable) {
    aStarDirty = true;
    const CellRect r = ToCells(minX, maxX, minZ, maxZ);
    for (int32_t i = r.col0; i < r.col1; ++i) {
        for (int32_t j = r.row0; j < r.row1; ++j) {
            Kernel::AStarNode* node = aStarMap->GetNode(i, j);
            // The whole value is written, not one bit, so a cell at 3 becomes 0 or 1 and loses its
            // occupied bit.
            if (node->Block != 2) {
                node->Block = walkable ? 0 : 1;
            }
        }
    }
}

void MapData::SetBlockValue(const Vector3& boundMin, const Vector3& boundMax, bool value) {
    aStarDirty = true;
    const CellRect r = ToCells(boundMin.x, boundMax.x, boundMin.z, boundMax.z);
    for (int32_t i = r.col0; i < r.col1; ++i) {
        for (int32_t j = r.row0; j < r.row1; ++j) {
            Kernel::AStarNode* node = aStarMap->GetNode(i, j);
            // Only the occupied bit changes: 1 becomes 3 and goes back to 1. Overlaps aren't
            // counted, so clearing one box also frees cells that another had set.
            node->Block = value ? (node->Block | 2) : (node->Block & 1);
        }
    }
}

void MapData::AddWalkCollider(const Vector3& min, const Vector3& max) {
    SetWalkAble(min.x, max.x, min.z, max.z, true);
}

int32_t MapData::GetAStarBlockValue(float x, float z) const {
    if (!aStarMap) {
        return 1;
    }
    const float p = static_cast<float>(aStarPrecision);
    const float col = std::floor(p * x) - static_cast<float>(aStarXOffset);
    const float row = std::floor(p * z) - static_cast<float>(aStarZOffset);
    // The range is checked before the cast to integers, and the negated form also turns away NaN,
    // which fails every comparison.
    if (!(col >= 0.0f && row >= 0.0f && col < static_cast<float>(aStarMap->GetNumCols()) &&
          row < static_cast<float>(aStarMap->GetNumRows()))) {
        return 1;
    }
    return aStarMap->GetNode(static_cast<int32_t>(col), static_cast<int32_t>(row))->Block;
}

bool MapData::WalkAble(Vector3& point) const {
    // Raised surfaces first: their cells are open in the path grid, but the height is theirs.
    for (const TerrainCalc& calc : terrainCalcs) {
        // The first surface to accept the point wins, in the order the buildings opened.
        if (calc(point)) {
            return true;
        }
    }
    return GetAStarBlockValue(point.x, point.z) == 0;
}

Vector3 MapData::Walk(const Vector3& start, const Vector3& end) const {
    Vector3 target = end;
    if (WalkAble(target)) {
        return target;
    }
    // Signed differences on purpose: the slide tried first depends on direction, not size.
    const float dx = end.x - start.x;
    const float dz = end.z - start.z;
    Vector3 alongZ(start.x, 0.0f, end.z);
    Vector3 alongX(end.x, 0.0f, start.z);
    // With dx -3 and dz 1 the slide along z is tried first, although the x move is longer.
    if (dz > dx) {
        if (WalkAble(alongZ)) {
            return alongZ;
        }
        if (WalkAble(alongX)) {
            return alongX;
        }
    } else {
        if (WalkAble(alongX)) {
            return alongX;
        }
        if (WalkAble(alongZ)) {
            return alongZ;
        }
    }
    Vector3 from = start;
    if (WalkAble(from)) {
        return from;
    }
    // Here even the start is blocked, so the step is allowed; otherwise a character caught on
    // blocked cells could never leave.
    return end;
}

bool MapData::ToPathCell(const Vector3& p, int32_t& col, int32_t& row) const {
    const float precision = static_cast<float>(aStarPrecision);
    // This rounds to the nearest cell line, where GetAStarBlockValue rounds down: at 4 cells a
    // unit, x 0.2 is 0.8, so cell 1 here and cell 0 there. FindPath turns cells back into points
    // on those same lines.
    const float c = std::nearbyint(precision * p.x) - static_cast<float>(aStarXOffset);
    const float r = std::nearbyint(precision * p.z) - static_cast<float>(aStarZOffset);
    if (!(c >= 0.0f && r >= 0.0f && c < static_cast<float>(aStarMap->GetNumCols()) &&
          r < static_cast<float>(aStarMap->GetNumRows()))) {
        return false;
    }
    col = static_cast<int32_t>(c);
    row = static_cast<int32_t>(r);
    return true;
}

bool MapData::FindPath(const Vector3& start, const Vector3& end, std::vector<Vector3>& points) {
    points.clear();
    if (!aStarMap || !aStar) {
        return false;
    }
    // Links must match the current blocks before the search, and edits only mark them as stale.
    RefreshAStarMap();
    int32_t sc = 0, sr = 0, ec = 0, er = 0;
    if (!ToPathCell(start, sc, sr) || !ToPathCell(end, ec, er)) {
        return false;
    }
    aStarMap->SetStartNode(sc, sr);
    aStarMap->SetEndNode(ec, er);
    if (!aStar->FindPath(true)) {
        return false;
    }
    const float p = static_cast<float>(aStarPrecision);
    for (const Kernel::AStarNode* node : aStar->path) {
        // This undoes ToPathCell's mapping: column 5 with offset -40 is -35 quarter units, so x is
        // -8.75.
        points.emplace_back(static_cast<float>(node->X + aStarXOffset) / p, 0.0f,
                            static_cast<float>(node->Y + aStarZOffset) / p);
    }
    return true;
}

bool MapData::IsPlatformOpen(int32_t index) const {
    return IsOpenAt(index);
}

bool MapData::IsPlatformOpen(int32_t xIndex, int32_t zIndex) const {
    return IsOpenAt(QuarnUtils::MakeIndex(xIndex, zIndex));
}

void MapData::RefreshAStarMap() {
    // Many edits in a row cost one relink, at the next search or direct call.
    if (aStarDirty && aStarMap) {
        aStarDirty = false;
        aStarMap->CalculateLinks(Kernel::AStarMap::LINK_EIGHT);
    }
}

} // namespace Quarn
