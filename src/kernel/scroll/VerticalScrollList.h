#pragma once

#include "kernel/scroll/BaseScrollList.h"

namespace Kernel {

// Spacing of a vertical list: space above the first row, below the last and between rows.
struct VerticalLayoutSettings {
    float paddingTop = 0;
    float paddingBottom = 0;
    float gap = 0;
};

// A scroll list with its rows stacked from the top, at the left edge of the content.
class VerticalScrollList : public Engine::ComponentT<VerticalScrollList, BaseScrollList> {
public:
    // Scrolls so that the row at `index` (clamped to the list) is at the top of the view.
    void ScrollToItem(int index) override;

    VerticalLayoutSettings Layout;

protected:
    void ResizeContent(UpdateData& work) override;
    void Refresh(UpdateData& work) override;
    bool AdjustmentItemSize(ScrollListItemModel& model, const ScrollListItem& item) override;
};

} // namespace Kernel
