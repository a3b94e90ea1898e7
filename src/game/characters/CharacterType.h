#pragma once

#include <cstdint>

namespace Quarn {

// Who a character is.
enum class CharacterType : int32_t {
    PLAYER = 0, // the digger steered by the joystick
    AI = 1,     // a worker
};

} // namespace Quarn
