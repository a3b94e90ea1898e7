#pragma once

#include "game/buildings/BaseBuildTerrain.h"

namespace Quarn {

// A bridge deck: each box is a tent-shaped arch along the bridge, 0 at both ends and
// CREST_HEIGHT in the middle.
class BridgeBuildTerrain : public Engine::ComponentT<BridgeBuildTerrain, BaseBuildTerrain> {
public:
    // Height of the arch's middle.
    static constexpr float CREST_HEIGHT = 1.2f;

    bool GetWalkPos(Engine::Vector3& point) const override;
    // The arch height of `point` on `box`, running along x when `alongX`, else along z; a box
    // with no length on that axis is flat (0).
    static float ArchHeight(const ScriptableBoundInfo& box, const Engine::Vector3& point, bool alongX);

    bool rotated = false; // turned by 90 or 270: the bridge runs along x

protected:
    void OnBind() override;
};

} // namespace Quarn
