#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// The same into `out` (replacing what it held): a buffer that has grown to size is reused.
void DecodeUtf8(std::string_view text, std::u32string& out);

} // namespace Engine
