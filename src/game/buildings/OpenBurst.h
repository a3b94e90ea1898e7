#pragma once

#include "engine/core/Math.h"

namespace Quarn {

// A short puff of dust where a platform or a building has just opened, so the player sees
// what the payment bought.
void ShowOpenBurst(const Engine::Vector3& at);

} // namespace Quarn
