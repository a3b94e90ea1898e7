#pragma once

#include "engine/core/Math.h"
#include "map/TerrainCalc.h"
#include "map/astar/AStar.h"
#include "map/astar/AStarMap.h"
#include "map/records/BuildData.h"
#include "map/records/HoleData.h"
#include "map/records/IMapCollisionData.h"
#include "map/records/PlatformData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Quarn {

// The logical model of the loaded world: its platforms, buildings, holes and blocking
// objects, and a walk grid of quarter-unit cells that says where a character may stand.
//
// Each cell's Block holds two bits: bit 0 "no ground" (not under an open platform or a
// finished building's walkable area), bit 1 "occupied" (a foundation, a finished building or
// a collision object). Any set bit makes the cell unwalkable and closes it to the path search.
// Rectangles reaching outside the grid are clipped to it.
//
// Records are shared with the scripts that drive them; the model never touches scene objects.
class MapData {
public:
    // Cells per world unit.
    static constexpr int32_t PRECISION = 4;

    // Empty, with no grid until BuildAStar.
    MapData();

    // Loading, in this order: Clear, set BoundMin/BoundMax, BuildAStar, Add*, AddOpenPlatform
    // for the platforms already bought, OnReadComplete, ComputeOpenAble.

    // Empties every collection and destroys the grid's nodes.
    void Clear();
    // Builds the empty walk grid (every cell "no ground") over BoundMin..BoundMax.
    void BuildAStar();
    // Adds a platform; a second one with the same index is a layout error (logged, refused).
    bool AddPlatform(std::shared_ptr<PlatformData> platform);
    // Adds a building, in layout order.
    void AddBuild(std::shared_ptr<BuildData> build);
    // Adds a hole.
    void AddHole(std::shared_ptr<HoleData> hole);
    // Adds a decoration or treasure.
    void AddCollision(std::shared_ptr<IMapCollisionData> collision);
    // Marks a platform open and makes its 6.5 by 6.5 square ground.
    void AddOpenPlatform(const std::shared_ptr<PlatformData>& platform);
    // Settles buildings, collision objects and holes against the open ground.
    void OnReadComplete();
    // Recomputes which closed platforms touch an open one (four neighbours, no diagonals).
    void ComputeOpenAble();

    // A platform was bought (after AddOpenPlatform).
    void OnPlatformOpen(const PlatformData& platform);
    // A building was completed: its foundation, final and walkable boxes, then its terrain.
    void OnBuildOpen(BuildData& build);
    // Starts or stops a collision object blocking its rectangle.
    void SetCollisionActive(const IMapCollisionData& obj, bool active);
    // Buildings that have just come to stand on open ground, in layout order.
    std::vector<std::shared_ptr<BuildData>> GetNewUnlockBuild();

    // True when `point` may be stood on; a terrain accepting it may set point.y.
    bool WalkAble(Engine::Vector3& point) const;
    // One step from `start` towards `end`, sliding along an axis when `end` is blocked.
    Engine::Vector3 Walk(const Engine::Vector3& start, const Engine::Vector3& end) const;
    // A smoothed route from `start` to `end` as points at y 0; false (and no points) when an
    // end is off the grid or there is no route.
    bool FindPath(const Engine::Vector3& start, const Engine::Vector3& end,
                  std::vector<Engine::Vector3>& points);
    // True when the platform exists and is open.
    bool IsPlatformOpen(int32_t index) const;
    // Same, by lattice column and row.
    bool IsPlatformOpen(int32_t xIndex, int32_t zIndex) const;
    // Relinks the grid now if anything changed since the last linking.
    void RefreshAStarMap();
    // Block value of the cell holding (x, z); 1 outside the grid.
    int32_t GetAStarBlockValue(float x, float z) const;

    // Clears the "no ground" bit over a box (makes it ground).
    void AddWalkCollider(const Engine::Vector3& min, const Engine::Vector3& max);
    // Sets or clears "no ground" over a rectangle; cells holding exactly 2 are left alone.
    void SetWalkAble(float minX, float maxX, float minZ, float maxZ, bool walkable);
    // Sets or clears "occupied" over a box.
    void SetBlockValue(const Engine::Vector3& boundMin, const Engine::Vector3& boundMax, bool value);

    // The grid, or null before BuildAStar.
    Kernel::AStarMap* GetAStarMap() const { return aStarMap.get(); }
    // Whether links must be recomputed before the next search.
    bool IsAStarDirty() const { return aStarDirty; }
    // Grid cell coordinate of the first column.
    int32_t GetAStarXOffset() const { return aStarXOffset; }
    // Grid cell coordinate of the first row.
    int32_t GetAStarZOffset() const { return aStarZOffset; }

    std::map<int32_t, std::shared_ptr<PlatformData>> allPlatform;   // by platform index
    std::vector<std::shared_ptr<PlatformData>> openPlatform;        // in opening order
    std::vector<std::shared_ptr<BuildData>> allBuild;               // layout order
    std::vector<std::shared_ptr<HoleData>> allHole;                 // layout order
    std::vector<std::shared_ptr<IMapCollisionData>> collisionDatas; // decorations, then treasures
    std::vector<TerrainCalc> terrainCalcs;                          // in the order buildings opened
    Engine::Vector3 BoundMin{0.0f};                                 // world rectangle, from the layout
    Engine::Vector3 BoundMax{0.0f};                                 // world rectangle, from the layout

private:
    // A half-open range of cells, already clipped to the grid.
    struct CellRect {
        int32_t col0, col1, row0, row1;
    };
    CellRect ToCells(float minX, float maxX, float minZ, float maxZ) const;
    bool ToPathCell(const Engine::Vector3& p, int32_t& col, int32_t& row) const;
    bool IsOpenAt(int32_t index) const;
    void BlockBase(const BuildData& build, bool value);
    // Opens the path grid's cells that lie wholly under a walked deck.
    void OpenDeckCells(const Engine::Vector3& min, const Engine::Vector3& max);

    std::unique_ptr<Kernel::AStarMap> aStarMap;
    std::unique_ptr<Kernel::AStar> aStar;
    bool aStarDirty = false;
    int32_t aStarXOffset = 0;
    int32_t aStarZOffset = 0;
    int32_t aStarPrecision = PRECISION;
};

} // namespace Quarn
