/*
 * Measures a string on a label by decoding its UTF-8 into characters and summing the label's
 * advance for each.
 */
#include "kernel/utils/TextUtils.h"

#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"

namespace Kernel {

int TextUtils::GetTextWidth(const Engine::Text* text, std::string_view str) {
    if (!text) {
        return 0;
    }
    int width = 0;
    for (char32_t c : Engine::DecodeUtf8(str)) {
        width += text->GetCharacterAdvance(c);
    }
    return width;
}

} // namespace Kernel
