#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

} // namespace Engine
