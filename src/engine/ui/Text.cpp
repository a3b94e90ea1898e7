/*
 * Lays out a label as textured quads and keeps the result for reuse. PopulateMesh has BreakLines
 * split the decoded text into measured lines, places the glyphs by alignment and appends the quads
 * to the caller's mesh; the layout is made again when the text or its LayoutKey differs from the
 * cached one. There, glyphs are measured in raster pixels at the on-screen size and scaled back to
 * local units. The preferred sizes use the plain font size instead, so the canvas scale does not
 * enter into them.
 */
#include "engine/ui/Text.h"
#include "engine/text/Utf8.h"
#include "engine/ui/ContentHash.h"
#include "engine/ui/RectTransform.h"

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
    const auto lines = BreakLines(DecodeUtf8(m_Text), fontSize, 1.0f, maxWidth);
    // BreakLines returns at least one line, so an empty text is still one line high.
    return static_cast<float>(lines.size()) * font->GetLineHeight(fontSize) * lineSpacing;
}

// Fills each line until a character no longer fits, then moves the unfinished word down. Needs a
// font, which both callers check first; unit turns pixel advances into the units of maxWidth. With
// advances of 10 and a limit of 50, "abc def" overflows at "e": the "d" already placed moves down,
// giving "abc" and "def".
std::vector<Text::Line> Text::BreakLines(const std::u32string& text, int pixelSize, float unit,
                                         float maxWidth) const {
    std::vector<Line> lines(1);
    size_t lastBreak = std::u32string::npos; // index in the current line after a breakable char
    for (char32_t c : text) {
        if (c == U'\r') {
            continue;
        }
        if (c == U'\n') {
            lines.emplace_back();
            lastBreak = std::u32string::npos;
            continue;
        }
        Line* line = &lines.back();
        const float advance = static_cast<float>(font->GetAdvance(c, pixelSize)) * unit;
        // The 0.01 absorbs rounding. The empty-line test puts at least one character on a line
        // however narrow the rectangle is, and blanks may run past the edge because they are
        // trimmed when a word wraps after them.
        if (line->width + advance > maxWidth + 0.01f && !line->chars.empty() && !IsBreakable(c)) {
            Line next;
            // Without a break point the word is cut right before this character. A wide character
            // may start a line itself, so nothing is carried down with it.
            if (lastBreak != std::u32string::npos && !IsWide(c)) {
                next.chars = line->chars.substr(lastBreak);
                line->chars.erase(lastBreak);
            }
            // Blanks left at a wrap would count in the width and shift centred and right-aligned
            // lines.
            while (!line->chars.empty() && IsBreakable(line->chars.back())) {
                line->chars.pop_back();
            }
            line->width = 0;
            for (char32_t k : line->chars) {
                line->width += static_cast<float>(font->GetAdvance(k, pixelSize)) * unit;
            }
            for (char32_t k : next.chars) {
                next.width += static_cast<float>(font->GetAdvance(k, pixelSize)) * unit;
            }
            lines.push_back(std::move(next));
            // push_back may move the lines in memory, so the pointer is taken again. The old break
            // index belonged to the previous line, and the carried part holds no break point.
            line = &lines.back();
            lastBreak = std::u32string::npos;
        }
        line->chars.push_back(c);
        line->width += advance;
        if (IsBreakable(c) || IsWide(c)) {
            lastBreak = line->chars.size();
        }
    }
    return lines;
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
    ContentHash h;
    h.Add(Graphic::GetContentHash()).AddText(m_Text).Add(fontSize).Add(alignment).Add(horizontalOverflow);
    h.Add(verticalOverflow).Add(lineSpacing).Add(font.get()).Add(font ? font->GetAtlasGeneration() : 0);
    h.Add(shadowColor).Add(shadowOffset);
    return h.Value();
}

void Text::PopulateMesh(UiMesh& mesh, const Vector4& color, float pixelsPerUnit) {
    if (!font || m_Text.empty()) {
        return;
    }
    const LayoutKey key = MakeKey(color, pixelsPerUnit);
    if (!m_HasCache || key != m_CachedKey || m_Text != m_CachedText) {
        m_Cached.Clear();
        const RectTransform* rt = GetRectTransform();
        const Rect r = rt ? rt->GetRect() : Rect{};
        const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
        // Font size 14 at 1.5 pixels per unit is rasterised at 21, and unit brings the glyphs back
        // to 14 local units. The floor of 1 keeps tiny scales from asking for size 0.
        const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * ppu)));
        const float unit = 1.0f / ppu; // local units per raster pixel
        const float maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : 1e30f;
        const auto lines = BreakLines(DecodeUtf8(m_Text), pixelSize, unit, maxWidth);
        const float lineHeight = font->GetLineHeight(pixelSize) * unit * lineSpacing;
        const float ascent = font->GetAscent(pixelSize) * unit;
        const int anchor = static_cast<int>(alignment);
        // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2
        // and row 1.
        const int column = anchor % 3, row = anchor / 3;
        const float total = lineHeight * static_cast<float>(lines.size());
        // The top edge of the whole text block, with y growing upward. In a rectangle from 0 to
        // 100 with 40 of text it is 100, 70 or 40 for the upper, middle and lower rows.
        float top = r.y + r.height;
        if (row == 1) {
            top = r.y + (r.height + total) * 0.5f;
        } else if (row == 2) {
            top = r.y + total;
        }
        // Rounds to whole raster pixels, so that glyph bitmaps are not smeared between them: at
        // 1.5 pixels per unit, 10.2 becomes 15 / 1.5 = 10.
        const auto snap = [ppu](float v) { return std::round(v * ppu) / ppu; };
        const glm::u8vec4 c = UiMesh::ToBytes(color);
        // The shadow goes first so that every glyph of the text is drawn over all of it.
        const bool shadow = shadowColor.a > 0.0f;
        // The shadow's alpha is multiplied by the text's, so both fade together.
        const glm::u8vec4 sc =
            UiMesh::ToBytes({shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * color.a});
        struct Quad {
            Vector2 min, max, uvMin, uvMax;
        };
        std::vector<Quad> quads;
        // A const glyph copy: the atlas may clear while this text lays out.
        for (size_t i = 0; i < lines.size(); ++i) {
            const float baseline = snap(top - ascent - lineHeight * static_cast<float>(i));
            const float lineBottom = top - lineHeight * static_cast<float>(i + 1);
            // The first line is drawn whatever the height. With 16-high lines from the top of a
            // rectangle from 0 to 40, the bottoms fall at 24, 8 and -8, so two lines are drawn.
            if (verticalOverflow == VerticalWrapMode::Truncate && lineBottom < r.y - 0.5f && i > 0) {
                break;
            }
            float x = r.x;
            if (column == 1) {
                x = r.x + (r.width - lines[i].width) * 0.5f;
            } else if (column == 2) {
                x = r.x + r.width - lines[i].width;
            }
            x = snap(x);
            for (char32_t ch : lines[i].chars) {
                const Glyph g = font->GetGlyph(ch, pixelSize);
                // A glyph without a bitmap adds no quad but still moves the pen.
                if (g.hasBitmap) {
                    quads.push_back({{x + g.boxMin.x * unit, baseline + g.boxMin.y * unit},
                                     {x + g.boxMax.x * unit, baseline + g.boxMax.y * unit},
                                     g.uvMin,
                                     g.uvMax});
                }
                x += static_cast<float>(g.advance) * unit;
            }
        }
        if (shadow) {
            const Vector2 offset{snap(shadowOffset.x), snap(shadowOffset.y)};
            for (const Quad& q : quads) {
                m_Cached.AddQuad(q.min + offset, q.max + offset, q.uvMin, q.uvMax, sc);
            }
        }
        for (const Quad& q : quads) {
            m_Cached.AddQuad(q.min, q.max, q.uvMin, q.uvMax, c);
        }
        // Laying out may have grown the atlas, which moves every glyph's place in it.
        m_CachedKey = MakeKey(color, pixelsPerUnit);
        m_CachedText = m_Text;
        m_HasCache = true;
    }
    // The cached indices count from 0 and the mesh may already hold vertices: with 8 present,
    // index 2 becomes 10.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), m_Cached.vertices.begin(), m_Cached.vertices.end());
    for (uint32_t index : m_Cached.indices) {
        mesh.indices.push_back(base + index);
    }
}

} // namespace Engine
