#pragma once

#include <cstdint>
#include <optional>

namespace Game {

// What an upgrade row's Value becomes for the thing it raises. Each kind rounds its own way:
// bags and generator capacities to the nearest whole sand (halves to even), storage
// capacities toward zero, worker counts down.
class UpgradeValue {
public:
    // The Value of `type` at the user's current level; empty (and logged) when the table has
    // no such row, so the caller keeps what it had.
    static std::optional<float> Current(int32_t type);
    // A worker's bag size.
    static int32_t BagCapacity(float value);
    // A storage's sand capacity.
    static int32_t HouseCapacity(float value);
    // The number of workers a storage employs.
    static int32_t NpcCount(float value);
    // A sand generator's capacity.
    static int32_t GeneratorCapacity(float value);
};

} // namespace Game
