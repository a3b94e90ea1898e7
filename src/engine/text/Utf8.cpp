#include "engine/text/Utf8.h"

namespace Engine {

namespace {

// Number of continuation bytes announced by a lead byte, -1 when it can't lead.
int ContinuationCount(unsigned char lead) {
    if (lead < 0x80) {
        return 0;
    }
    if ((lead >> 5) == 0x6) {
        return 1;
    }
    if ((lead >> 4) == 0xE) {
        return 2;
    }
    if ((lead >> 3) == 0x1E) {
        return 3;
    }
    // A stray continuation byte (0x80 to 0xBF) or a value from 0xF8 up.
    return -1;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    DecodeUtf8(text, out);
    return out;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = ContinuationCount(lead);
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra && ok; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

} // namespace Engine
