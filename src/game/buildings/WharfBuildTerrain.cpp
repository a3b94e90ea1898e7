/*
 * Gives the walking height on a wharf: OnBind stores the yaw, and GetWalkPos uses it to slope the
 * first box and puts points in later boxes at deck height.
 */
#include "game/buildings/WharfBuildTerrain.h"

#include "game/buildings/TerrainYaw.h"

#include <cmath>

namespace Quarn {

void WharfBuildTerrain::OnBind() {
    rotateY = Yaw();
    // A yaw read back as 359.999 is not within tolerance of 0, hence the check against 360.
    rotated = TerrainYaw::Is(rotateY, 0) || TerrainYaw::Is(rotateY, 180) || TerrainYaw::Is(rotateY, 360);
}

float WharfBuildTerrain::RampHeight(const ScriptableBoundInfo& box, const Engine::Vector3& point, float yaw) {
    const bool alongX = TerrainYaw::Is(yaw, 0) || TerrainYaw::Is(yaw, 180) || TerrainYaw::Is(yaw, 360);
    const float length = alongX ? box.Max.x - box.Min.x : box.Max.z - box.Min.z;
    if (length <= 0) {
        return 0; // a ramp without length is flat (and must not divide by zero)
    }
    if (!alongX) {
        return std::abs(point.z - box.Min.z) / length * HEIGHT;
    }
    const float t = std::abs(point.x - box.Min.x) / length;
    // For a box from x = 0 to 4 and a point at x = 1, t is 0.25: the height is 0.175 at yaw 180
    // and 0.525 at yaw 0.
    return TerrainYaw::Is(yaw, 180) ? t * HEIGHT : (1 - t) * HEIGHT;
}

bool WharfBuildTerrain::GetWalkPos(Engine::Vector3& point) const {
    // The first box that contains the point wins, so the ramp takes precedence over a deck it
    // overlaps.
    for (size_t i = 0; i < Terrain.size(); ++i) {
        if (!BoundContainsPoint(Terrain[i], point)) {
            continue;
        }
        point.y = i == 0 ? RampHeight(Terrain[i], point, rotateY) : HEIGHT;
        return true;
    }
    return false;
}

} // namespace Quarn
