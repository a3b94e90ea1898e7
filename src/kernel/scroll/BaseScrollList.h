#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "kernel/scroll/ScrollListItem.h"
#include "kernel/scroll/ScrollListItemModel.h"
#include "kernel/utils/Callback.h"

#include <memory>
#include <vector>

namespace Engine {
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace Kernel {

class ScrollListAdapter;

// What a refresh keeps in place when the content is resized.
enum class EKeepPaddingType { NONE = 0, START = 1, END = 2 };

// A list of any length on a scroll view that only keeps as many row objects alive as fit in
// the viewport. Rows scrolled out are deactivated and kept for reuse (up to
// recycleCountLimit), and onRenderItem fills a row whenever it is given an element.
//
// Changes only mark the list dirty; once a frame, after every frame update, the list resizes
// its content, places the visible rows and recycles the rest, in one pass.
//
// The component sits beside the scroll view. The viewport's pivot is its top-left corner and
// the content is anchored there, so the content's local y is how far it is scrolled down.
class BaseScrollList : public Engine::Component {
public:
    // Called when a row is given an element; `isfresh` is false for a row taken back with the
    // element it showed last, whose widgets are still filled.
    using RenderItemDelegate = Callback<void(ScrollListItem* item, const Payload& data, bool isfresh)>;
    // Called when a kept row is about to show another element.
    using ItemBeforeReuseDelegate = Callback<void(ScrollListItem* item)>;
    using Action = Callback<void()>;

    BaseScrollList() = default;
    // A copy has the same settings, no data and no rows.
    BaseScrollList(const BaseScrollList& other);
    ~BaseScrollList() override;

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::ObjectRemap& remap) override;
    // Work happens in the adapter's late update.
    bool WantsFrameCalls() const override { return false; }

    // Data. Every change is laid out in the next late update.
    void SetData(const std::vector<Payload>& collection);
    void AddRange(const std::vector<Payload>& collection);
    void Add(Payload data);
    void Insert(int index, Payload data);
    // Removes the first element equal to `data`; false when there is none.
    bool Remove(const Payload& data);
    void RemoveAt(int index);
    void Clear();
    int ItemCount() const { return static_cast<int>(_itemModels.size()); }
    std::vector<Payload> GetDatasCopy() const;

    // View.
    virtual void ScrollToItem(int index) = 0;
    // Scrolls so that `position` (x right, y down from the top-left) is at the viewport's
    // corner, within the content.
    void ScrollToPosition(Engine::Vector2 position);
    // True while a row shows the element at `index`.
    bool CheckItemShowing(int index) const;
    // How far the content can still scroll on each axis.
    Engine::Vector2 GetDistanceToEnd() const;
    float ContentWidth() const;
    float ContentHeight() const;
    // Asks for a refresh (and a resize) in the next late update.
    void MarkDirty(bool isResizeContent, EKeepPaddingType keepPaddingType = EKeepPaddingType::NONE);

    // Callbacks; adding the same callback twice keeps one.
    void AddRenderItemListener(const RenderItemDelegate& callback);
    void RemoveRenderItemListener(const RenderItemDelegate& callback);
    void AddItemBeforeReuseListener(const ItemBeforeReuseDelegate& callback);
    void RemoveItemBeforeReuseListener(const ItemBeforeReuseDelegate& callback);
    void AddRebuildContentListener(const Action& callback);
    void RemoveRebuildContentListener(const Action& callback);
    void AddRefreshListener(const Action& callback);
    void RemoveRefreshListener(const Action& callback);

    // Detaches the list from the scroll view's events and its adapter.
    void Destroy();
    // The once-a-frame pass (run by the adapter).
    void Update() override;

    // The row template, set on the template; deactivated when the list wakes.
    Engine::Ref<Engine::GameObject> itemTemplate;
    // The most inactive rows kept for reuse.
    int recycleCountLimit = 100;

    // Read-outs for tests and tools.
    int GetShowingCount() const { return static_cast<int>(_showingItems.size()); }
    int GetRecycledCount() const { return static_cast<int>(_recycledItems.size()); }
    // Rows ever made from the template.
    int GetCreatedCount() const { return m_CreatedCount; }
    // The row showing `index`, or null.
    ScrollListItem* GetShowingItem(int index) const;
    int GetLastStartIndex() const { return lastStartIndex; }
    bool IsDirty() const { return _updateData.isRefresh || _updateData.isResizeContent; }
    Engine::RectTransform* GetContent() const { return content.Get(); }

protected:
    struct UpdateData {
        bool isResizeContent = false;
        bool isRefresh = false;
        EKeepPaddingType keepPaddingType = EKeepPaddingType::NONE;
        Engine::Rect tempLastContentRect;
    };
    struct ShowingItem {
        ScrollListItemModel* model;
        ScrollListItem* item;
    };

    virtual void ResizeContent(UpdateData& work) = 0;
    virtual void Refresh(UpdateData& work) = 0;
    // The model's size takes the row's real one; true when it changed.
    virtual bool AdjustmentItemSize(ScrollListItemModel& model, const ScrollListItem& item) = 0;

    // The row for `model` at `dataIdx`: the one that shows it already, a kept one, or a new one.
    ScrollListItem* CreateItem(ScrollListItemModel& model, int dataIdx,
                               std::vector<ShowingItem>& lastShowingItems);
    // Keeps `items` for reuse, destroying those beyond the limit.
    void RecycleUselessItems(std::vector<ShowingItem>& items);
    void OnScroll(const Engine::Vector2& value);
    Engine::RectTransform* GetViewportRect() const;

    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::RectTransform> content;
    Engine::Vector2 itemDefaultfSize{0, 0};
    Engine::Vector2 viewportSize{0, 0};
    Engine::Vector2 scrollPos{0, 1};

    std::vector<std::unique_ptr<ScrollListItemModel>> _itemModels;
    std::vector<ShowingItem> _showingItems;
    std::vector<ShowingItem> _previousItems; // reused by every refresh
    std::vector<ScrollListItem*> _recycledItems;
    Engine::Ref<ScrollListAdapter> _proxy;
    UpdateData _updateData;

    float contentRenderStartPos = 0;
    int lastStartIndex = 0;

    std::vector<RenderItemDelegate> onRenderItem;
    std::vector<ItemBeforeReuseDelegate> onItemBeforeReuse;
    std::vector<Action> onRebuildContent;
    std::vector<Action> onRefresh;

private:
    ScrollListItem* NewItem();
    ScrollListItem* TakeRecycled(const ScrollListItemModel& model, int dataIdx);
    void RenderItem(ScrollListItem* item, const Payload& data, bool isfresh);
    void CollectRowsUnderContent();

    int m_ScrollListenerId = 0;
    int m_CreatedCount = 0;
};

} // namespace Kernel
