/*
 * Gives the walking height on a bridge from the boxes bound to it, with the bridge's turn, read
 * once in OnBind, choosing the axis of the arch.
 */
#include "game/buildings/BridgeBuildTerrain.h"

#include "game/buildings/TerrainYaw.h"

#include <cmath>

namespace Quarn {

void BridgeBuildTerrain::OnBind() {
    const float yaw = Yaw();
    rotated = TerrainYaw::Is(yaw, 90) || TerrainYaw::Is(yaw, 270);
}

float BridgeBuildTerrain::ArchHeight(const ScriptableBoundInfo& box, const Engine::Vector3& point,
                                     bool alongX) {
    const float lo = alongX ? box.Min.x : box.Min.z;
    const float hi = alongX ? box.Max.x : box.Max.z;
    const float p = alongX ? point.x : point.z;
    const float half = (hi - lo) / 2;
    if (half <= 0) {
        return 0; // a box without length has no arch (and must not divide by zero)
    }
    // For a box from 0 to 4, half is 2: p = 1 gives (1 - 0.5) * 1.2 = 0.6.
    return (1 - std::abs(p - (lo + hi) / 2) / half) * CREST_HEIGHT;
}

bool BridgeBuildTerrain::GetWalkPos(Engine::Vector3& point) const {
    for (const ScriptableBoundInfo& box : Terrain) {
        if (BoundContainsPoint(box, point)) {
            // The first box that contains the point decides, even if boxes overlap.
            point.y = ArchHeight(box, point, rotated);
            return true;
        }
    }
    return false;
}

} // namespace Quarn
