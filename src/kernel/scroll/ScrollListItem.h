#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "kernel/utils/Payload.h"

namespace Kernel {

// Put on every row of a scroll list: which element the row shows and the row's size.
class ScrollListItem : public Engine::ComponentT<ScrollListItem> {
public:
    bool WantsFrameCalls() const override { return false; }

    // The row's rectangle.
    Engine::RectTransform* GetRectTransform() const;
    // Width and height of the row's rectangle; setting a different value resizes the
    // rectangle along that axis, keeping its anchors.
    float GetWidth() const;
    void SetWidth(float value);
    float GetHeight() const;
    void SetHeight(float value);

    int index = -1; // position of its data in the list
    Payload data;   // the element shown
};

} // namespace Kernel
