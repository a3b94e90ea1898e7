/*
 * Base for walkable ground added by buildings: it stores the surfaces handed over by Bind, tests
 * points against boxes and registers itself together with the bridge and wharf variants.
 */
#include "game/buildings/BaseBuildTerrain.h"

#include "engine/core/Transform.h"
#include "framework/assets/ComponentRegistry.h"
#include "game/buildings/BridgeBuildTerrain.h"
#include "game/buildings/WharfBuildTerrain.h"

#include <cmath>

namespace Quarn {

void BaseBuildTerrain::Register(Framework::ComponentRegistry& registry) {
    registry.Register<BaseBuildTerrain>("BaseBuildTerrain");
    registry.Register<BridgeBuildTerrain>("BridgeBuildTerrain");
    registry.Register<WharfBuildTerrain>("WharfBuildTerrain");
}

void BaseBuildTerrain::Bind(const std::vector<ScriptableBoundInfo>& terrain) {
    // Stored before OnBind runs, so an override can already read Terrain.
    Terrain = terrain;
    OnBind();
}

float BaseBuildTerrain::Yaw() const {
    // Adding 100 full turns keeps fmod's input positive for yaws above -36000: -90 becomes 35910,
    // which leaves 270, and 360 gives 0.
    return std::fmod(GetTransform()->GetEulerAngles().y + 36000.0f, 360.0f);
}

bool BaseBuildTerrain::BoundContainsPoint(const ScriptableBoundInfo& box, const Engine::Vector3& point) {
    return point.x >= box.Min.x && point.x <= box.Max.x && point.z >= box.Min.z && point.z <= box.Max.z;
}

bool BaseBuildTerrain::GetWalkPos(Engine::Vector3& point) const {
    for (const ScriptableBoundInfo& box : WalkColliders) {
        if (BoundContainsPoint(box, point) && point.y >= box.Min.y && point.y <= box.Max.y) {
            return true;
        }
    }
    return false;
}

} // namespace Quarn
