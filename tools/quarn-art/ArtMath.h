#pragma once

namespace QuarnArt {

// Half a turn, in radians: the art programs draw round shapes in radians.
inline constexpr float PI = 3.14159265358979f;

} // namespace QuarnArt
