#pragma once

#include <functional>

namespace Game {

// One step-by-step UI sequence (a fade, a bar filling up): called once when started and then
// once a frame with the frame delta, it returns true when it has finished.
using UIStep = std::function<bool(float deltaTime)>;

} // namespace Game
