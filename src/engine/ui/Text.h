#pragma once

#include "engine/text/Font.h"
#include "engine/ui/Graphic.h"

#include <string>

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

private:
    struct Line {
        std::u32string chars;
        float width = 0;
    };
    std::vector<Line> BreakLines(const std::u32string& text, int pixelSize, float unit, float maxWidth) const;
    std::string CacheKey(const Vector4& color, float pixelsPerUnit) const;

    std::string m_Text;
    std::string m_CachedKey;
    UiMesh m_Cached;
};

} // namespace Engine
