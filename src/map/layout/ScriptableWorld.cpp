/*
 * Works out the x and z extent of a world by growing one rectangle over its platform squares and
 * building boxes. It reads the lists as they stand, so they must be filled first.
 */
#include "map/layout/ScriptableWorld.h"

#include <algorithm>
#include <limits>

namespace Quarn {

namespace {

// Half the walkable square of a platform (PLATFORM_BORDER_SIZE / 2).
constexpr float PLATFORM_HALF_BORDER = 3.25f;

void Widen(Engine::Vector3& min, Engine::Vector3& max, float minX, float maxX, float minZ, float maxZ) {
    min.x = std::min(min.x, minX);
    min.z = std::min(min.z, minZ);
    max.x = std::max(max.x, maxX);
    max.z = std::max(max.z, maxZ);
}

void WidenBy(Engine::Vector3& min, Engine::Vector3& max, const std::vector<ScriptableBoundInfo>& bounds) {
    for (const ScriptableBoundInfo& b : bounds) {
        Widen(min, max, b.Min.x, b.Max.x, b.Min.z, b.Max.z);
    }
}

} // namespace

void ScriptableWorld::OnReadComplete() {
    constexpr float INF = std::numeric_limits<float>::infinity();
    // Inverted infinities let the first box set both corners; starting from zero would force the
    // origin into the bounds. A platform at x = 5 then gives 1.75 to 8.25.
    BoundMax = Engine::Vector3(-INF);
    BoundMin = Engine::Vector3(INF);
    for (const ScriptablePlatform& p : Platforms) {
        Widen(BoundMin, BoundMax, p.Pos.x - PLATFORM_HALF_BORDER, p.Pos.x + PLATFORM_HALF_BORDER,
              p.Pos.z - PLATFORM_HALF_BORDER, p.Pos.z + PLATFORM_HALF_BORDER);
    }
    for (const ScriptableBuild& b : Builds) {
        WidenBy(BoundMin, BoundMax, b.Base);
        WidenBy(BoundMin, BoundMax, b.Final);
        WidenBy(BoundMin, BoundMax, b.Walkable);
    }
    // Widening leaves y alone, so it is still infinite here.
    BoundMin.y = 0.0f;
    BoundMax.y = 0.0f;
}

} // namespace Quarn
