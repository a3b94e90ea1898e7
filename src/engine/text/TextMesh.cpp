#include "engine/text/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shaders.h"
#include "engine/text/Utf8.h"

namespace Engine {

TextMesh::TextMesh() : font(Font::GetDefault()) {}

// A copy draws its own mesh with its own material: it may show another text.
TextMesh::TextMesh(const TextMesh& other)
    : ComponentT(other), characterSize(other.characterSize), color(other.color), font(other.font),
      m_Text(other.m_Text) {}

void TextMesh::SetText(std::string text) {
    if (text != m_Text) {
        m_Text = std::move(text);
        // Set before Rebuild because that returns early without a font; the flag then makes
        // LateUpdate try again until one is there.
        m_Dirty = true;
        Rebuild();
    }
}

void TextMesh::LateUpdate() {
    if (m_Dirty || (font && font->GetAtlasGeneration() != m_BuiltGeneration)) {
        Rebuild();
    }
}

void TextMesh::Rebuild() {
    if (!font) {
        return;
    }
    DecodeUtf8(m_Text, m_Codepoints);
    // Rasterise every glyph first: a repack in the middle would move the uvs of earlier ones.
    float width = 0;
    for (char32_t c : m_Codepoints) {
        width += static_cast<float>(font->GetGlyph(c, PIXEL_SIZE).advance);
    }
    const float scale = characterSize / static_cast<float>(PIXEL_SIZE);
    const float middle = (font->GetAscent(PIXEL_SIZE) - font->GetDescent(PIXEL_SIZE)) * 0.5f;
    if (!m_Mesh) {
        m_Mesh = std::make_shared<Mesh>("TextMesh");
    }
    // Written into the mesh's own lists: a label that changes keeps their room.
    m_Mesh->Rewrite([&](std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices) {
        vertices.clear();
        indices.clear();
        float pen = -width * 0.5f;
        for (char32_t c : m_Codepoints) {
            const Glyph& g = font->GetGlyph(c, PIXEL_SIZE);
            if (g.hasBitmap) {
                const auto base = static_cast<uint32_t>(vertices.size());
                const float x0 = (pen + g.boxMin.x) * scale, x1 = (pen + g.boxMax.x) * scale;
                const float y0 = (g.boxMin.y - middle) * scale, y1 = (g.boxMax.y - middle) * scale;
                vertices.push_back({{x0, y0, 0}, {0, 0, -1}, {g.uvMin.x, g.uvMin.y}});
                vertices.push_back({{x1, y0, 0}, {0, 0, -1}, {g.uvMax.x, g.uvMin.y}});
                vertices.push_back({{x1, y1, 0}, {0, 0, -1}, {g.uvMax.x, g.uvMax.y}});
                vertices.push_back({{x0, y1, 0}, {0, 0, -1}, {g.uvMin.x, g.uvMax.y}});
                indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
            }
            pen += static_cast<float>(g.advance);
        }
    });
    m_BuiltGeneration = font->GetAtlasGeneration();
    m_Dirty = false;
    if (!m_Material) {
        m_Material = MakeMaterial(Shaders::UNLIT_TRANSPARENT, color, font->GetAtlas(), "TextMesh");
        m_Material->SetRenderQueue(RenderQueue::TRANSPARENT);
    }
    m_Material->SetMainColor(color);
    m_Material->SetMainTexture(font->GetAtlas());
    if (auto* filter = GetGameObject()->GetComponent<MeshFilter>()) {
        filter->SetMesh(m_Mesh);
    }
    if (auto* renderer = GetGameObject()->GetComponent<MeshRenderer>()) {
        renderer->SetSharedMaterial(m_Material);
        renderer->castShadows = false;
    }
}

} // namespace Engine
