#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Writes RGBA pixels (top row first) as a PNG file; false with an error logged when it can't.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

} // namespace Engine
