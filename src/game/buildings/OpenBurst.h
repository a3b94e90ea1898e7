#pragma once

#include "engine/core/Math.h"

namespace Kernel {
class ScenePoolManager;
}

namespace Quarn {

// A short puff of dust where a platform or a building has just opened, so the player sees
// what the payment bought.
void ShowOpenBurst(Kernel::ScenePoolManager& pools, const Engine::Vector3& at);

} // namespace Quarn
