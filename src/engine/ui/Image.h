#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

// Draws a sprite (or a plain colour when it has none) into its rectangle.
class Image : public ComponentT<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    const SpritePtr& GetSprite() const { return m_Sprite; }
    void SetSprite(SpritePtr sprite) { m_Sprite = std::move(sprite); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    // Radial fills sweep clockwise when set.
    bool fillClockwise = true;
    // Keeps the sprite's aspect inside the rectangle (simple and filled).
    bool preserveAspect = false;

    float GetFillAmount() const { return m_FillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's pixel size (keeping the anchors).
    void SetNativeSize();

    TexturePtr GetMainTexture() const override { return m_Sprite ? m_Sprite->texture : nullptr; }
    void PopulateMesh(UiMesh& mesh, const Vector4& color, float pixelsPerUnit) override;
    uint64_t GetContentHash() const override;

private:
    void AddSimple(UiMesh& mesh, const Rect& r, const glm::u8vec4& c) const;
    void AddSliced(UiMesh& mesh, const Rect& r, const glm::u8vec4& c) const;
    void AddFilled(UiMesh& mesh, const Rect& r, const glm::u8vec4& c) const;
    void AddRadial(UiMesh& mesh, const Rect& r, const glm::u8vec4& c) const;
    Rect SpriteUv() const;
    Rect DrawRect() const;

    SpritePtr m_Sprite;
    float m_FillAmount = 1;
};

} // namespace Engine
