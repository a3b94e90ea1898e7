#include "engine/ui/Text.h"
#include "engine/text/Utf8.h"
#include "engine/ui/GraphicHash.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

bool IsBreakable(char32_t c) {
    return c == U' ' || c == U'\t';
}
// Ideographs may break anywhere.
bool IsWide(char32_t c) {
    // Takes in every codepoint from U+2E80 up, not ideographs alone.
    return c >= 0x2E80;
}

} // namespace

Text::Text() : font(Font::GetDefault()) {}

void Text::Awake() {
    // Glyphs a label has room for before its layout grows; a shadow draws each twice.
    constexpr size_t GLYPH_ROOM = 16;
    const size_t quads = GLYPH_ROOM * (shadowColor.a > 0.0f ? 2 : 1);
    m_Chars.reserve(GLYPH_ROOM);
    m_CachedText.reserve(GLYPH_ROOM * 2);
    m_Lines.reserve(2);
    m_Quads.reserve(GLYPH_ROOM);
    m_Cached.vertices.reserve(quads * 4);
    m_Cached.indices.reserve(quads * 6);
}

int Text::GetCharacterAdvance(char32_t codepoint) const {
    return font ? font->GetAdvance(codepoint, fontSize) : 0;
}

// The widest of the lines split at newlines; wrapping is not considered.
float Text::GetPreferredWidth() const {
    float width = 0;
    float line = 0;
    for (char32_t c : DecodeUtf8(m_Text)) {
        if (c == U'\n') {
            width = std::max(width, line);
            line = 0;
            continue;
        }
        line += static_cast<float>(GetCharacterAdvance(c));
    }
    return std::max(width, line);
}

float Text::GetPreferredHeight() const {
    if (!font) {
        return 0;
    }
    const RectTransform* rt = GetRectTransform();
    const float maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->GetRect().width : 1e30f;
    std::u32string chars;
    Decode(chars);
    std::vector<Line> lines;
    BreakLines(chars, fontSize, 1.0f, maxWidth, lines);
    return static_cast<float>(lines.size()) * font->GetLineHeight(fontSize) * lineSpacing;
}

void Text::Decode(std::u32string& out) const {
    DecodeUtf8(m_Text, out);
    out.erase(std::remove(out.begin(), out.end(), U'\r'), out.end());
}

float Text::WidthOf(std::u32string_view text, const Line& line, int pixelSize, float unit) const {
    float width = 0;
    for (size_t k = line.begin; k < line.end; ++k) {
        width += static_cast<float>(font->GetAdvance(text[k], pixelSize)) * unit;
    }
    return width;
}

void Text::BreakLines(std::u32string_view text, int pixelSize, float unit, float maxWidth,
                      std::vector<Line>& lines) const {
    lines.assign(1, Line{});
    size_t lastBreak = std::u32string::npos; // index in the text after a breakable char of the current line
    for (size_t p = 0; p < text.size(); ++p) {
        const char32_t c = text[p];
        if (c == U'\n') {
            lines.push_back(Line{p + 1, p + 1, 0});
            lastBreak = std::u32string::npos;
            continue;
        }
        Line* line = &lines.back();
        const float advance = static_cast<float>(font->GetAdvance(c, pixelSize)) * unit;
        if (line->width + advance > maxWidth + 0.01f && line->end > line->begin && !IsBreakable(c)) {
            // The word being written moves to the next line (all of it, unless it is an ideograph).
            Line next{p, p, 0};
            if (lastBreak != std::u32string::npos && !IsWide(c)) {
                next.begin = lastBreak;
                line->end = lastBreak;
            }
            while (line->end > line->begin && IsBreakable(text[line->end - 1])) {
                --line->end;
            }
            line->width = WidthOf(text, *line, pixelSize, unit);
            next.width = WidthOf(text, next, pixelSize, unit);
            lines.push_back(next);
            line = &lines.back();
            lastBreak = std::u32string::npos;
        }
        line->end = p + 1;
        line->width += advance;
        if (IsBreakable(c) || IsWide(c)) {
            lastBreak = p + 1;
        }
    }
}

Text::LayoutKey Text::MakeKey(const Vector4& color, float pixelsPerUnit) const {
    const RectTransform* rt = GetRectTransform();
    LayoutKey key;
    key.fontSize = fontSize;
    key.pixelsPerUnit = pixelsPerUnit;
    key.rect = rt ? rt->GetRect() : Rect{};
    key.alignment = alignment;
    key.horizontalOverflow = horizontalOverflow;
    key.verticalOverflow = verticalOverflow;
    key.lineSpacing = lineSpacing;
    // Colours are compared as bytes, so a change too small to alter a byte does not cause a new
    // layout.
    key.color = UiMesh::ToBytes(color);
    key.shadowColor = UiMesh::ToBytes(shadowColor);
    key.shadowOffset = shadowOffset;
    key.font = font.get();
    key.atlasGeneration = font ? font->GetAtlasGeneration() : 0;
    return key;
}

uint64_t Text::GetContentHash() const {
    GraphicHash h;
    h.Add(Graphic::GetContentHash()).AddText(m_Text).Add(fontSize).Add(alignment).Add(horizontalOverflow);
    h.Add(verticalOverflow).Add(lineSpacing).Add(font.get()).Add(font ? font->GetAtlasGeneration() : 0);
    h.Add(shadowColor).Add(shadowOffset);
    return h.Value();
}

void Text::Layout(const Vector4& color, float pixelsPerUnit) {
    m_Cached.Clear();
    const RectTransform* rt = GetRectTransform();
    const Rect r = rt ? rt->GetRect() : Rect{};
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * ppu)));
    const float unit = 1.0f / ppu; // local units per raster pixel
    const float maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : 1e30f;
    Decode(m_Chars);
    BreakLines(m_Chars, pixelSize, unit, maxWidth, m_Lines);
    const float lineHeight = font->GetLineHeight(pixelSize) * unit * lineSpacing;
    const float ascent = font->GetAscent(pixelSize) * unit;
    const int anchor = static_cast<int>(alignment);
    const int column = anchor % 3, row = anchor / 3;
    const float total = lineHeight * static_cast<float>(m_Lines.size());
    float top = r.y + r.height;
    if (row == 1) {
        top = r.y + (r.height + total) * 0.5f;
    } else if (row == 2) {
        top = r.y + total;
    }
    const auto snap = [ppu](float v) { return std::round(v * ppu) / ppu; };
    const glm::u8vec4 c = UiMesh::ToBytes(color);
    // The shadow goes first so that every glyph of the text is drawn over all of it.
    const bool shadow = shadowColor.a > 0.0f;
    const glm::u8vec4 sc =
        UiMesh::ToBytes({shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * color.a});
    m_Quads.clear();
    // A const glyph copy: the atlas may clear while this text lays out.
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        const Line& line = m_Lines[i];
        const float baseline = snap(top - ascent - lineHeight * static_cast<float>(i));
        const float lineBottom = top - lineHeight * static_cast<float>(i + 1);
        if (verticalOverflow == VerticalWrapMode::Truncate && lineBottom < r.y - 0.5f && i > 0) {
            break;
        }
        float x = r.x;
        if (column == 1) {
            x = r.x + (r.width - line.width) * 0.5f;
        } else if (column == 2) {
            x = r.x + r.width - line.width;
        }
        x = snap(x);
        for (size_t k = line.begin; k < line.end; ++k) {
            const Glyph g = font->GetGlyph(m_Chars[k], pixelSize);
            if (g.hasBitmap) {
                m_Quads.push_back({{x + g.boxMin.x * unit, baseline + g.boxMin.y * unit},
                                   {x + g.boxMax.x * unit, baseline + g.boxMax.y * unit},
                                   g.uvMin,
                                   g.uvMax});
            }
            x += static_cast<float>(g.advance) * unit;
        }
    }
    if (shadow) {
        const Vector2 offset{snap(shadowOffset.x), snap(shadowOffset.y)};
        for (const Quad& q : m_Quads) {
            m_Cached.AddQuad(q.min + offset, q.max + offset, q.uvMin, q.uvMax, sc);
        }
    }
    for (const Quad& q : m_Quads) {
        m_Cached.AddQuad(q.min, q.max, q.uvMin, q.uvMax, c);
    }
    // Laying out may have grown the atlas, which moves every glyph's place in it.
    m_CachedKey = MakeKey(color, pixelsPerUnit);
    m_CachedText = m_Text;
    m_HasCache = true;
}

void Text::PopulateMesh(UiMesh& mesh, const Vector4& color, float pixelsPerUnit) {
    if (!font || m_Text.empty()) {
        return;
    }
    if (!m_HasCache || MakeKey(color, pixelsPerUnit) != m_CachedKey || m_Text != m_CachedText) {
        Layout(color, pixelsPerUnit);
    }
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), m_Cached.vertices.begin(), m_Cached.vertices.end());
    for (uint32_t index : m_Cached.indices) {
        mesh.indices.push_back(base + index);
    }
}

} // namespace Engine
