#pragma once

#include <any>

namespace Kernel {

// The "any object or null" carried by events and timers: empty for null, otherwise a
// boxed value (the game uses int and Engine::Vector3). Read it with std::any_cast.
using Payload = std::any;

} // namespace Kernel
