#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

class RectTransform;

// Base of everything the UI draws (images, texts). A graphic fills its rectangle with
// triangles each frame in the UI pass; it is drawn when its object is active, it is enabled
// and its alpha (own colour times the canvas groups above) is above zero.
class Graphic : public Component {
public:
    Graphic() = default;
    // A copy draws alike but finds its own rectangle.
    Graphic(const Graphic& other)
        : Component(other), raycastTarget(other.raycastTarget), material(other.material),
          m_Color(other.m_Color), m_Tint(other.m_Tint) {}
    bool WantsFrameCalls() const override { return false; }
    bool IsGraphic() const override { return true; }

    const Vector4& GetColor() const { return m_Color; }
    void SetColor(const Vector4& color) { m_Color = color; }
    // A colour multiplied in on top of the colour (buttons tint their graphic with it).
    const Vector4& GetTint() const { return m_Tint; }
    void SetTint(const Vector4& tint) { m_Tint = tint; }
    // Whether the pointer can hit this graphic.
    bool raycastTarget = true;
    // Shader switches ("_Gray").
    UiMaterial material;

    // The material used for drawing; derived graphics may adjust it.
    virtual const UiMaterial& GetMaterialForRendering() const { return material; }
    // The texture drawn (null: plain white).
    virtual TexturePtr GetMainTexture() const { return nullptr; }
    // True when the texture's red channel is coverage (font atlases).
    virtual bool IsAlphaTexture() const { return false; }
    // Fills `mesh` (in local rectangle space) with `color` already including alpha and tint.
    // `pixelsPerUnit` is screen pixels per local unit, for crisp text.
    virtual void PopulateMesh(UiMesh& mesh, const Vector4& color, float pixelsPerUnit) = 0;
    // A hash of everything the graphic's triangles depend on besides its rectangle and its
    // transform (colours, texture, flags; subclasses add their own). The UI pass rebuilds a
    // graphic's triangles only when it changes.
    virtual uint64_t GetContentHash() const;
    // True when the local point lies on the graphic (inside its rectangle by default).
    virtual bool HitTest(const Vector2& localPoint) const;

    // The object's rectangle; null when it has a plain transform. Looked up once: an object
    // keeps the transform it was made with.
    RectTransform* GetRectTransform() const;

private:
    mutable RectTransform* m_Rect = nullptr;
    mutable bool m_RectKnown = false;
    Vector4 m_Color{1, 1, 1, 1};
    Vector4 m_Tint{1, 1, 1, 1};
};

} // namespace Engine
