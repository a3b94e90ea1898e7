#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// One rasterised glyph at one pixel size. Boxes are relative to the pen on the baseline,
// y up, in pixels of that size.
struct Glyph {
    int advance = 0; // horizontal advance, rounded to whole pixels
    Vector2 boxMin{0, 0};
    Vector2 boxMax{0, 0};
    Vector2 uvMin{0, 0};
    Vector2 uvMax{0, 0};
    bool hasBitmap = false;
};

// A TrueType font with a glyph atlas that fills on demand. The atlas's red channel (all four
// channels, in fact) is the glyph's coverage.
class Font {
public:
    // Reads a .ttf file; null with an error logged when it can't.
    static std::shared_ptr<Font> Load(const std::string& path);
    // A font held in memory (a .ttf or .otf file's bytes); null with an error logged when the
    // bytes are not a font.
    static std::shared_ptr<Font> FromBytes(std::vector<unsigned char> data, const std::string& name);
    // DejaVu Sans from the font folder, loaded once.
    static std::shared_ptr<Font> GetDefault();

    // Fonts asked, in order, for the glyphs this one lacks (the Chinese and Korean cuts behind
    // the Latin face). Their glyphs share this font's atlas, which starts afresh on a change.
    void SetFallbacks(std::vector<std::shared_ptr<Font>> fallbacks);
    // True when this font or one of its fallbacks draws `codepoint`.
    bool HasGlyph(char32_t codepoint) const;
    ~Font();

    // The glyph of `codepoint` at `pixelSize` (em size in pixels), rasterised on first use.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    // Rounded horizontal advance of a character at `pixelSize`.
    int GetAdvance(char32_t codepoint, int pixelSize) { return GetGlyph(codepoint, pixelSize).advance; }
    // Distance from the baseline up to the top of the tallest glyphs.
    float GetAscent(int pixelSize) const;
    // Distance from the baseline down to the bottom (positive).
    float GetDescent(int pixelSize) const;
    // Baseline-to-baseline distance.
    float GetLineHeight(int pixelSize) const;

    // The glyph atlas, made on first use: a fallback font's glyphs go into the atlas of the
    // font it stands behind, so a fallback never makes one.
    const TexturePtr& GetAtlas() const;
    // Bumped when the atlas had to be cleared (every glyph's uvs changed).
    uint64_t GetAtlasGeneration() const { return m_Generation; }

private:
    Font() = default;
    bool Place(int w, int h, int& x, int& y);
    void ClearAtlas();
    // The font of the chain that draws `codepoint` and its glyph index there (this font and
    // index 0 when none does).
    std::pair<const Font*, int> FindGlyph(char32_t codepoint) const;

    std::vector<unsigned char> m_Data;
    struct Info;
    std::unique_ptr<Info> m_Info;
    float m_Ascent = 0, m_Descent = 0, m_LineGap = 0, m_UnitsPerEm = 1;
    struct GlyphTable;
    std::unique_ptr<GlyphTable> m_Glyphs; // made with the first glyph
    mutable TexturePtr m_Atlas;
    bool m_AtlasDrawn = false; // a glyph's bitmap is in the atlas
    int m_ShelfX = 1, m_ShelfY = 1, m_ShelfHeight = 0;
    uint64_t m_Generation = 1;
    std::vector<std::shared_ptr<Font>> m_Fallbacks;
};

using FontPtr = std::shared_ptr<Font>;

} // namespace Engine
