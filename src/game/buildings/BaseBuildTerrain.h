#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "map/layout/ScriptableBoundInfo.h"

#include <memory>
#include <vector>

namespace Framework {
class ComponentRegistry;
}

namespace Quarn {

// Ground that a finished building adds and that is not a flat platform: the map asks it about
// the points its walk grid refuses, and it accepts those on its surface and gives their height.
// The base accepts points inside its own walk boxes and leaves their height alone.
class BaseBuildTerrain : public Engine::Component {
public:
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<BaseBuildTerrain>(*this);
    }
    // Declares the components for template files.
    static void Register(Framework::ComponentRegistry& registry);

    bool WantsFrameCalls() const override { return false; }
    // The building has opened: its surfaces from the layout, and the yaw it stands at.
    void Bind(const std::vector<ScriptableBoundInfo>& terrain);
    // True when `point` lies on this ground; may set point.y to the surface height.
    virtual bool GetWalkPos(Engine::Vector3& point) const;
    // The object's yaw in degrees, 0 to 360 (a turn of -90 reads 270).
    float Yaw() const;

    std::vector<ScriptableBoundInfo> WalkColliders; // boxes walked at their own height (base only)
    std::vector<ScriptableBoundInfo> Terrain;       // the surfaces, set when the building opens

protected:
    // x within [Min.x, Max.x] and z within [Min.z, Max.z], bounds included; y ignored.
    static bool BoundContainsPoint(const ScriptableBoundInfo& box, const Engine::Vector3& point);
    // Reads the turn of the object once the building stands where it will stay.
    virtual void OnBind() {}
};

} // namespace Quarn
