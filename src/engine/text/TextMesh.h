#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/text/Font.h"

#include <string>

namespace Engine {

// A line of text standing in the 3D world (price tags, level signs): one quad per glyph of
// the font atlas, centred on the object, facing -z, drawn unlit and alpha-blended. Needs a
// MeshFilter and a MeshRenderer on the same object; the mesh is rebuilt when the text
// changes or the font atlas is repacked.
class TextMesh : public ComponentT<TextMesh> {
public:
    TextMesh();
    TextMesh(const TextMesh& other);

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);

    void Awake() override { Rebuild(); }
    void LateUpdate() override;

    float characterSize = 0.5f; // height of one em in world units
    Color color{1, 1, 1, 1};    // tint of the glyphs
    FontPtr font;               // the face; DejaVu Sans unless set

    // The mesh last built (null before the first rebuild).
    const MeshPtr& GetMesh() const { return m_Mesh; }

private:
    void Rebuild();

    static constexpr int PIXEL_SIZE = 64; // glyphs are rasterised at this em size

    std::string m_Text;
    std::u32string m_Codepoints; // of m_Text, kept for its room
    MeshPtr m_Mesh;
    MaterialPtr m_Material;
    uint64_t m_BuiltGeneration = 0;
    bool m_Dirty = true;
};

} // namespace Engine
