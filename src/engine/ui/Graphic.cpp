#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

bool Graphic::HitTest(const Vector2& localPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect && rect->GetRect().Contains(localPoint);
}

} // namespace Engine
