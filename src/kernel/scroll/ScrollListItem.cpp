#include "kernel/scroll/ScrollListItem.h"

namespace Kernel {

Engine::RectTransform* ScrollListItem::GetRectTransform() const {
    return Engine::RectTransform::Of(GetTransform());
}

float ScrollListItem::GetWidth() const {
    Engine::RectTransform* rect = GetRectTransform();
    return rect ? rect->GetRect().width : 0;
}

void ScrollListItem::SetWidth(float value) {
    Engine::RectTransform* rect = GetRectTransform();
    // CreateItem sets the size every time it reassigns a row, so an unchanged width skips the
    // resize.
    if (rect && rect->GetRect().width != value) {
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, value);
    }
}

float ScrollListItem::GetHeight() const {
    Engine::RectTransform* rect = GetRectTransform();
    return rect ? rect->GetRect().height : 0;
}

void ScrollListItem::SetHeight(float value) {
    Engine::RectTransform* rect = GetRectTransform();
    if (rect && rect->GetRect().height != value) {
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, value);
    }
}

} // namespace Kernel
