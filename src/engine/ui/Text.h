#pragma once

#include "engine/text/Font.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A UI label: UTF-8 text in a TrueType font (DejaVu Sans unless told otherwise), laid out in
// its rectangle. Glyphs are rasterised at the on-screen pixel size so text stays crisp
// whatever the canvas scale.
class Text : public ComponentT<Text, Graphic> {
public:
    Text();
    // Makes the room a short label's layout takes (a pooled pop-up text comes alive before it
    // is first shown), so that its first words in play allocate nothing.
    void Awake() override;

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Multiplies the font's line height.
    float lineSpacing = 1;
    FontPtr font;
    // A copy of the glyphs drawn behind them, offset by `shadowOffset` (local units), in this
    // colour; alpha 0 (the default) draws none. Keeps labels readable on busy backgrounds.
    Vector4 shadowColor{0, 0, 0, 0};
    Vector2 shadowOffset{3, -3};

    // Horizontal advance of one character at the font size, in UI units (whole numbers).
    int GetCharacterAdvance(char32_t codepoint) const;
    // Width of the text on one line at the font size: the sum of its characters' advances.
    float GetPreferredWidth() const;
    // Height of the laid-out lines at the font size for the current rectangle width.
    float GetPreferredHeight() const;

    TexturePtr GetMainTexture() const override { return font ? font->GetAtlas() : nullptr; }
    bool IsAlphaTexture() const override { return true; }
    void PopulateMesh(UiMesh& mesh, const Vector4& color, float pixelsPerUnit) override;
    uint64_t GetContentHash() const override;

private:
    // Everything the laid-out glyphs depend on but the text itself.
    struct LayoutKey {
        int fontSize = 0;
        float pixelsPerUnit = 0;
        Rect rect;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
        float lineSpacing = 1;
        glm::u8vec4 color{0, 0, 0, 0};
        glm::u8vec4 shadowColor{0, 0, 0, 0};
        Vector2 shadowOffset{0, 0};
        const Font* font = nullptr;
        uint64_t atlasGeneration = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    // A line of the laid-out text: a range of its code points.
    struct Line {
        size_t begin = 0, end = 0;
        float width = 0;
    };
    struct Quad {
        Vector2 min, max, uvMin, uvMax;
    };
    // Breaks `text` (code points, line feeds but no carriage returns) into `lines`.
    void BreakLines(std::u32string_view text, int pixelSize, float unit, float maxWidth,
                    std::vector<Line>& lines) const;
    float WidthOf(std::u32string_view text, const Line& line, int pixelSize, float unit) const;
    // The text's code points without carriage returns, into `out`.
    void Decode(std::u32string& out) const;
    void Layout(const Vector4& color, float pixelsPerUnit);
    LayoutKey MakeKey(const Vector4& color, float pixelsPerUnit) const;

    std::string m_Text;
    // The glyphs of the last layout and what it was made from; the text is kept as a copy, so
    // that a label set to the same words each frame is laid out once.
    std::string m_CachedText;
    LayoutKey m_CachedKey;
    bool m_HasCache = false;
    UiMesh m_Cached;
    // Laying out's own buffers, kept so that a label whose text changes allocates nothing.
    std::u32string m_Chars;
    std::vector<Line> m_Lines;
    std::vector<Quad> m_Quads;
};

} // namespace Engine
