#pragma once

#include <string_view>

namespace Engine {
class Text;
}

namespace Kernel {

// Text measurement on UI labels.
struct TextUtils {
    // Sum of the horizontal advances of every character of `str` in `text`'s font at its
    // font size (UI units); 0 without a label.
    static int GetTextWidth(const Engine::Text* text, std::string_view str);
};

} // namespace Kernel
