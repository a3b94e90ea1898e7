#pragma once

#include <cstdint>

namespace Game {

// Which world numbers are worlds. Worlds 1 and 2 are authored; from FIRST_GENERATED_WORLD on the
// game makes each world from its number, up to MAX_WORLD. Any other number (0, negative, past the
// last) is not a world: a save naming it can't be built.
class WorldRange {
public:
    static constexpr int32_t FIRST_WORLD = 1;
    static constexpr int32_t AUTHORED_WORLDS = 2;
    static constexpr int32_t FIRST_GENERATED_WORLD = AUTHORED_WORLDS + 1;
    static constexpr int32_t MAX_WORLD = 50;

    // True when `world` names a world the game can build.
    static constexpr bool CanBuildWorld(int32_t world) { return world >= FIRST_WORLD && world <= MAX_WORLD; }
    // True when `world` is made by the generator rather than read from a layout file.
    static constexpr bool IsGenerated(int32_t world) {
        return world >= FIRST_GENERATED_WORLD && world <= MAX_WORLD;
    }
    // The world the exit pier of `world` sails to: the next one, or the first after the last.
    static constexpr int32_t NextWorld(int32_t world) {
        return world >= FIRST_WORLD && world < MAX_WORLD ? world + 1 : FIRST_WORLD;
    }
};

} // namespace Game
