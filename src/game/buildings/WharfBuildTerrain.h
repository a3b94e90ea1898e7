#pragma once

#include "game/buildings/BaseBuildTerrain.h"

namespace Quarn {

// A wharf: the first box is the ramp from the shore up to the deck, every later box is the
// flat deck at HEIGHT.
class WharfBuildTerrain : public Engine::ComponentT<WharfBuildTerrain, BaseBuildTerrain> {
public:
    // Height of the deck.
    static constexpr float HEIGHT = 0.7f;

    bool GetWalkPos(Engine::Vector3& point) const override;
    // The ramp height of `point` on `box` for a wharf at `yaw` degrees: along x at 0 and 180
    // (high at Min.x at 0, at Max.x at 180), else along z rising from Min.z. A ramp with no
    // length is flat (0).
    static float RampHeight(const ScriptableBoundInfo& box, const Engine::Vector3& point, float yaw);

    bool rotated = false; // at yaw 0 or 180 the ramp runs along x
    float rotateY = 0;    // the yaw, 0 to 360

protected:
    void OnBind() override;
};

} // namespace Quarn
