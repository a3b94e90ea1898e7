#include "engine/text/Font.h"

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <stb_truetype.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

namespace {
constexpr int ATLAS_SIZE = 1024;
constexpr int PADDING = 1;
// Buckets of a font's glyph table, made with it: it is hashed anew only past this many glyphs.
constexpr size_t GLYPH_BUCKETS = 4096;
// Coverage bytes kept for rasterising a glyph (a 128-pixel square); bigger ones take more.
constexpr size_t BITMAP_ROOM = 128 * 128;

// The nodes of a glyph table come from chunks kept for the font's life and go back on a free
// list when the atlas starts afresh: a glyph first met in play (a new pixel size of a text
// that scales as it pops up) is rasterised without a heap allocation.
class GlyphNodes {
public:
    static constexpr size_t BLOCK = 96;   // bytes a node may take
    static constexpr size_t CHUNK = 2048; // nodes made at once

    void* Take() {
        if (!m_Free) {
            Grow();
        }
        void* block = m_Free;
        m_Free = *static_cast<void**>(block);
        return block;
    }
    void Give(void* block) {
        *static_cast<void**>(block) = m_Free;
        m_Free = block;
    }

private:
    struct alignas(std::max_align_t) Block {
        std::byte bytes[BLOCK];
    };
    void Grow() {
        m_Chunks.push_back(std::unique_ptr<Block[]>(new Block[CHUNK])); // left unfilled
        for (size_t i = CHUNK; i-- > 0;) {
            Give(&m_Chunks.back()[i]);
        }
    }

    std::vector<std::unique_ptr<Block[]>> m_Chunks;
    void* m_Free = nullptr;
};

// Single nodes from GlyphNodes; anything else (the bucket array) from the heap.
template <class T> class GlyphAllocator {
public:
    using value_type = T;
    explicit GlyphAllocator(GlyphNodes* nodes) : nodes(nodes) {}
    template <class U> GlyphAllocator(const GlyphAllocator<U>& other) : nodes(other.nodes) {}

    T* allocate(size_t n) {
        if (IsNode(n)) {
            return static_cast<T*>(nodes->Take());
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
        if (IsNode(n)) {
            nodes->Give(p);
        } else {
            ::operator delete(p);
        }
    }
    template <class U> bool operator==(const GlyphAllocator<U>& other) const { return nodes == other.nodes; }

    GlyphNodes* nodes;

private:
    static bool IsNode(size_t n) {
        return n == 1 && sizeof(T) <= GlyphNodes::BLOCK && alignof(T) <= alignof(std::max_align_t);
    }
};
} // namespace

struct Font::Info {
    stbtt_fontinfo font{};
};

// Glyphs by pixel size (high half of the key) and code point, with the room rasterising takes.
struct Font::GlyphTable {
    using Entry = std::pair<const uint64_t, Glyph>;
    GlyphNodes nodes; // outlives the map
    std::unordered_map<uint64_t, Glyph, std::hash<uint64_t>, std::equal_to<uint64_t>, GlyphAllocator<Entry>>
        map{GLYPH_BUCKETS, std::hash<uint64_t>{}, std::equal_to<uint64_t>{}, GlyphAllocator<Entry>(&nodes)};
    std::vector<unsigned char> bitmap = std::vector<unsigned char>(BITMAP_ROOM);
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Can't open font file '{}'", path);
        return nullptr;
    }
    std::vector<unsigned char> data;
    if (!ReadWholeStream(in, data)) {
        Log::Error("Can't read font file '{}'", path);
        return nullptr;
    }
    return FromBytes(std::move(data), path);
}

std::shared_ptr<Font> Font::FromBytes(std::vector<unsigned char> data, const std::string& path) {
    std::shared_ptr<Font> font(new Font());
    font->m_Data = std::move(data);
    if (font->m_Data.size() < 12) {
        Log::Error("'{}' is not a TrueType font", path);
        return nullptr;
    }
    font->m_Info = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(font->m_Data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->m_Info->font, font->m_Data.data(), offset)) {
        Log::Error("'{}' is not a TrueType font", path);
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->m_Info->font, &ascent, &descent, &gap);
    font->m_Ascent = static_cast<float>(ascent);
    font->m_Descent = static_cast<float>(-descent);
    font->m_LineGap = static_cast<float>(gap);
    // Units per em from the scale stb computes for a 1-pixel em.
    font->m_UnitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&font->m_Info->font, 1.0f);
    return font;
}

const TexturePtr& Font::GetAtlas() const {
    if (!m_Atlas) {
        m_Atlas = std::make_shared<Texture>(ATLAS_SIZE, ATLAS_SIZE, "FontAtlas");
    }
    return m_Atlas;
}

std::shared_ptr<Font> Font::GetDefault() {
    // The static is initialised once, so a failed load is remembered as null and not tried again.
    static std::shared_ptr<Font> font = Load(std::string(QUARN_FONT_DIR) + "/DejaVuSans.ttf");
    return font;
}

float Font::GetAscent(int pixelSize) const {
    // Font units to pixels: an ascent of 1536 with 2048 units per em gives 48 at pixel size 64.
    return m_Ascent * pixelSize / m_UnitsPerEm;
}
float Font::GetDescent(int pixelSize) const {
    return m_Descent * pixelSize / m_UnitsPerEm;
}
float Font::GetLineHeight(int pixelSize) const {
    return (m_Ascent + m_Descent + m_LineGap) * pixelSize / m_UnitsPerEm;
}

void Font::SetFallbacks(std::vector<std::shared_ptr<Font>> fallbacks) {
    if (fallbacks == m_Fallbacks) {
        return;
    }
    m_Fallbacks = std::move(fallbacks);
    // A character two fallbacks share may now be drawn by another one.
    ClearAtlas();
}

bool Font::HasGlyph(char32_t codepoint) const {
    return FindGlyph(codepoint).second != 0;
}

std::pair<const Font*, int> Font::FindGlyph(char32_t codepoint) const {
    if (const int own = stbtt_FindGlyphIndex(&m_Info->font, static_cast<int>(codepoint)); own != 0) {
        return {this, own};
    }
    for (const std::shared_ptr<Font>& fallback : m_Fallbacks) {
        if (const int index = stbtt_FindGlyphIndex(&fallback->m_Info->font, static_cast<int>(codepoint));
            index != 0) {
            return {fallback.get(), index};
        }
    }
    return {this, 0};
}

void Font::ClearAtlas() {
    if (m_Glyphs) {
        m_Glyphs->map.clear();
    }
    // Glyphs fill shelves from the top: only the rows down to the last shelf hold any (a fresh
    // atlas's 4 MB are not written over again).
    if (m_AtlasDrawn) {
        const size_t rows =
            std::min<size_t>(ATLAS_SIZE, static_cast<size_t>(m_ShelfY + m_ShelfHeight + PADDING));
        std::vector<uint8_t>& px = m_Atlas->Pixels();
        std::fill(px.begin(), px.begin() + static_cast<std::ptrdiff_t>(rows * ATLAS_SIZE * 4), 0);
        m_Atlas->MarkChanged();
        m_AtlasDrawn = false;
    }
    m_ShelfX = m_ShelfY = 1;
    m_ShelfHeight = 0;
    ++m_Generation;
}

bool Font::Place(int w, int h, int& x, int& y) {
    if (w + 2 * PADDING > ATLAS_SIZE || h + 2 * PADDING > ATLAS_SIZE) {
        return false;
    }
    if (m_ShelfX + w + PADDING > ATLAS_SIZE) {
        m_ShelfX = 1;
        m_ShelfY += m_ShelfHeight + PADDING;
        m_ShelfHeight = 0;
    }
    if (m_ShelfY + h + PADDING > ATLAS_SIZE) {
        Log::Warning("Font atlas full: clearing it and rasterising glyphs again");
        ClearAtlas();
    }
    x = m_ShelfX;
    y = m_ShelfY;
    m_ShelfX += w + PADDING;
    m_ShelfHeight = std::max(m_ShelfHeight, h);
    return true;
}

const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (!m_Glyphs) {
        m_Glyphs = std::make_unique<GlyphTable>();
    }
    if (auto it = m_Glyphs->map.find(key); it != m_Glyphs->map.end()) {
        return it->second;
    }
    const auto [owner, index] = FindGlyph(codepoint);
    const stbtt_fontinfo* info = &owner->m_Info->font;
    const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixelSize));
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
    g.advance = static_cast<int>(std::lround(advance * scale));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    int ax = 0, ay = 0;
    if (w > 0 && h > 0 && Place(w, h, ax, ay)) {
        std::vector<unsigned char>& bitmap = m_Glyphs->bitmap;
        bitmap.resize(std::max(bitmap.size(), static_cast<size_t>(w) * h));
        stbtt_MakeGlyphBitmap(info, bitmap.data(), w, h, w, scale, scale, index);
        std::vector<uint8_t>& px = GetAtlas()->Pixels();
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                const unsigned char c = bitmap[static_cast<size_t>(row) * w + col];
                uint8_t* p = &px[(static_cast<size_t>(ay + row) * ATLAS_SIZE + ax + col) * 4];
                p[0] = p[1] = p[2] = p[3] = c;
            }
        }
        m_Atlas->MarkChanged();
        m_AtlasDrawn = true;
        g.hasBitmap = true;
        // stb's boxes are y down from the baseline; ours are y up.
        g.boxMin = {static_cast<float>(x0), static_cast<float>(-y1)};
        g.boxMax = {static_cast<float>(x1), static_cast<float>(-y0)};
        // Atlas row 0 is the top; uv v = 0 is the bottom of the image.
        const float s = 1.0f / ATLAS_SIZE;
        g.uvMin = {ax * s, 1.0f - (ay + h) * s};
        g.uvMax = {(ax + w) * s, 1.0f - ay * s};
    }
    return m_Glyphs->map.emplace(key, g).first->second;
}

} // namespace Engine
