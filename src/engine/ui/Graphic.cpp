#include "engine/ui/Graphic.h"

#include "engine/ui/GraphicHash.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::GetRectTransform() const {
    if (!m_RectKnown && GetTransform()) {
        m_Rect = RectTransform::Of(GetTransform());
        m_RectKnown = true;
    }
    return m_Rect;
}

uint64_t Graphic::GetContentHash() const {
    GraphicHash h;
    h.Add(m_Color)
        .Add(m_Tint)
        .Add(GetMainTexture().get())
        .Add(IsAlphaTexture())
        .Add(GetMaterialForRendering().IsGray());
    return h.Value();
}

bool Graphic::HitTest(const Vector2& localPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect && rect->GetRect().Contains(localPoint);
}

} // namespace Engine
