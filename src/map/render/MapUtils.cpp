#include "map/render/MapUtils.h"

#include <array>

namespace Quarn {

namespace {

struct Tile {
    int32_t index;
    int32_t turn;
};

// Tile and turn of each road pattern, by RoadType value.
constexpr std::array<Tile, 16> TILES = {{
    {0, 0},   // NONE
    {6, 0},   // ALL
    {5, 180}, // THREE_DOWN
    {5, 0},   // THREE_UP
    {5, 270}, // THREE_LEFT
    {5, 90},  // THREE_RIGHT
    {4, 0},   // HENG
    {7, 90},  // SHU
    {1, 180}, // ONE_DOWN
    {1, 0},   // ONE_UP
    {1, 270}, // ONE_LEFT
    {1, 90},  // ONE_RIGHT
    {3, 180}, // TWO_DOWN
    {3, 0},   // TWO_UP
    {2, 180}, // TWO_LEFT
    {2, 0},   // TWO_RIGHT
}};

} // namespace

MapUtils::FloorData MapUtils::GetPlatform(RoadType roadType) {
    FloorData data;
    const auto value = static_cast<int32_t>(roadType);
    if (value >= 0 && value < static_cast<int32_t>(TILES.size())) {
        data.Index = TILES[static_cast<std::size_t>(value)].index;
        data.RotateY = TILES[static_cast<std::size_t>(value)].turn;
    }
    return data;
}

} // namespace Quarn
