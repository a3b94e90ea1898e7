/*
 * Stacks rows of varying height and keeps row objects only for those that meet the view.
 * ResizeContent records the old content rectangle before it sets the new size; Refresh reads that
 * record to hold the view still, so a resize has to come first. Both rely on the models' heights,
 * which AdjustmentItemSize corrects from real rows.
 */
#include "kernel/scroll/VerticalScrollList.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Kernel {

void VerticalScrollList::ResizeContent(UpdateData& work) {
    Engine::RectTransform* c = content.Get();
    work.tempLastContentRect = c->GetRect();
    float total = 0;
    for (const auto& model : _itemModels) {
        total += model->height + Layout.gap;
    }
    // The loop adds a gap after every row, so the last one comes off: heights 50 and 30 with gap
    // 10 sum to 100, then 90.
    total = _itemModels.empty() ? 0 : total - Layout.gap;
    c->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, viewportSize.x);
    c->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical,
                                 total + Layout.paddingTop + Layout.paddingBottom);
}

void VerticalScrollList::Refresh(UpdateData& work) {
    Engine::RectTransform* c = content.Get();
    const float height = c->GetRect().height;
    Engine::Vector3 at = c->GetLocalPosition();
    if (work.keepPaddingType == EKeepPaddingType::END && work.isResizeContent) {
        // Rows came or went above the view: move with them so the view shows the same rows.
        at.y += height - work.tempLastContentRect.height;
        c->SetLocalPosition(at);
    }
    // The inner max keeps the upper bound at 0 when the content is shorter than the view;
    // std::clamp needs ordered bounds.
    contentRenderStartPos = std::clamp(at.y, 0.0f, std::max(0.0f, height - viewportSize.y));

    const int count = ItemCount();
    int first = count;
    float y = Layout.paddingTop;
    for (int i = 0; i < count; ++i) {
        const float h = _itemModels[static_cast<size_t>(i)]->height;
        if (y + h >= contentRenderStartPos) {
            first = i;
            break;
        }
        y += h + Layout.gap;
    }

    // The rows of the last pass are offered to CreateItem below, and RecycleUselessItems gets the
    // list at the end.
    _previousItems.swap(_showingItems);
    _showingItems.clear();
    for (int i = first; i < count && y - contentRenderStartPos < viewportSize.y; ++i) {
        ScrollListItemModel& model = *_itemModels[static_cast<size_t>(i)];
        if (ScrollListItem* item = CreateItem(model, i, _previousItems)) {
            item->GetRectTransform()->SetAnchoredPosition({0, -y});
            _showingItems.push_back({&model, item});
        }
        // The space counts even when no item was made, so later rows keep their places.
        y += model.height + Layout.gap;
    }
    lastStartIndex = first < count ? first : 0;
    RecycleUselessItems(_previousItems);
}

bool VerticalScrollList::AdjustmentItemSize(ScrollListItemModel& model, const ScrollListItem& item) {
    const float real = item.GetHeight();
    if (real == model.height) {
        return false;
    }
    model.height = real;
    return true;
}

void VerticalScrollList::ScrollToItem(int index) {
    if (_itemModels.empty()) {
        return;
    }
    index = std::clamp(index, 0, ItemCount() - 1);
    float y = Layout.paddingTop;
    for (int i = 0; i < index; ++i) {
        y += _itemModels[static_cast<size_t>(i)]->height + Layout.gap;
    }
    ScrollToPosition({0, y});
}

} // namespace Kernel
