#include "kernel/scroll/BaseScrollList.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "kernel/scroll/ScrollListAdapter.h"

#include <algorithm>
#include <string>

namespace Kernel {

namespace {

// Empty callbacks are dropped here, because InvokeAll calls each entry without checking it.
template <class C> void AddOnce(std::vector<C>& list, const C& callback) {
    if (callback && std::find(list.begin(), list.end(), callback) == list.end()) {
        list.push_back(callback);
    }
}

template <class C> void RemoveFrom(std::vector<C>& list, const C& callback) {
    std::erase(list, callback);
}

// Calls every callback by index, so one may remove itself while the list runs.
template <class C, class... Args> void InvokeAll(const std::vector<C>& list, Args&&... args) {
    for (size_t i = 0; i < list.size(); ++i) {
        // The copy keeps the callback alive during the call, even if the call erases its entry or
        // makes the vector reallocate.
        const C callback = list[i];
        callback(args...);
    }
}

} // namespace

// Members not listed take their default initialisers, so listeners and pending work are not copied
// either, and the copy's own Awake looks up its scroll view and content.
BaseScrollList::BaseScrollList(const BaseScrollList& other)
    : Engine::Component(other), itemTemplate(other.itemTemplate), recycleCountLimit(other.recycleCountLimit) {
}

BaseScrollList::~BaseScrollList() = default;

// Only the template needs remapping: it is the one object reference the copy constructor carries
// over.
void BaseScrollList::RemapReferences(const Engine::ObjectRemap& remap) {
    remap.Apply(itemTemplate);
}

void BaseScrollList::Awake() {
    Engine::ScrollRect* scroll = GetComponent<Engine::ScrollRect>();
    scrollRect = scroll;
    content = scroll ? scroll->content.Get() : nullptr;
    if (Engine::RectTransform* c = content.Get()) {
        c->SetLocalPosition({0, 0, 0});
    }
    if (Engine::GameObject* row = itemTemplate.Get()) {
        if (auto* rect = Engine::RectTransform::Of(row->GetTransform())) {
            itemDefaultfSize = rect->GetSize();
        }
        row->SetActive(false);
    }
    scrollPos = {0, 1};
    ScrollListAdapter* adapter = GetGameObject()->GetOrAddComponent<ScrollListAdapter>();
    adapter->onUpdate = [this] { Update(); };
    _proxy = adapter;
    if (scroll) {
        m_ScrollListenerId =
            scroll->onValueChanged.AddListener([this](Engine::Vector2 value) { OnScroll(value); });
    }
}

void BaseScrollList::OnDestroy() {
    Destroy();
}

// May be called more than once: the zeroed id and the cleared callback leave a second call nothing
// to do. Each reference is checked first, as the scroll view or adapter may already be gone.
void BaseScrollList::Destroy() {
    if (Engine::ScrollRect* scroll = scrollRect.Get(); scroll && m_ScrollListenerId != 0) {
        scroll->onValueChanged.RemoveListener(m_ScrollListenerId);
    }
    m_ScrollListenerId = 0;
    if (ScrollListAdapter* adapter = _proxy.Get()) {
        adapter->onUpdate = nullptr;
    }
}

void BaseScrollList::SetData(const std::vector<Payload>& collection) {
    Clear();
    AddRange(collection);
}

void BaseScrollList::AddRange(const std::vector<Payload>& collection) {
    for (const Payload& data : collection) {
        Add(data);
    }
}

void BaseScrollList::Add(Payload data) {
    // Each model has its own allocation, so its address stays the same when the vector grows or
    // shifts; _showingItems relies on that.
    _itemModels.push_back(std::make_unique<ScrollListItemModel>(
        ScrollListItemModel{std::move(data), itemDefaultfSize.x, itemDefaultfSize.y}));
    MarkDirty(true);
}

void BaseScrollList::Insert(int index, Payload data) {
    // Out-of-range positions are pulled in: with 5 elements, -3 inserts at the front and 12
    // appends.
    index = std::clamp(index, 0, ItemCount());
    _itemModels.insert(_itemModels.begin() + index,
                       std::make_unique<ScrollListItemModel>(
                           ScrollListItemModel{std::move(data), itemDefaultfSize.x, itemDefaultfSize.y}));
    // An insert at or before the first shown element asks the resize to keep the end padding. With
    // lastStartIndex 4, index 4 gives END and index 5 gives NONE.
    MarkDirty(true, index <= lastStartIndex ? EKeepPaddingType::END : EKeepPaddingType::NONE);
}

bool BaseScrollList::Remove(const Payload& data) {
    for (int i = 0; i < ItemCount(); ++i) {
        if (ScrollListDataEquals(_itemModels[static_cast<size_t>(i)]->data, data)) {
            RemoveAt(i);
            return true;
        }
    }
    return false;
}

void BaseScrollList::RemoveAt(int index) {
    if (index < 0 || index >= ItemCount()) {
        return;
    }
    ScrollListItemModel* model = _itemModels[static_cast<size_t>(index)].get();
    // A row still pointing at the model is set aside now; the next refresh places the rest.
    for (auto it = _showingItems.begin(); it != _showingItems.end(); ++it) {
        // The row has to leave _showingItems before the model is erased below, because Update
        // dereferences the model of every showing entry. The entry is copied out first, and the
        // loop stops because erasing invalidates the iterator.
        if (it->model == model) {
            std::vector<ShowingItem> gone{*it};
            _showingItems.erase(it);
            RecycleUselessItems(gone);
            break;
        }
    }
    _itemModels.erase(_itemModels.begin() + index);
    MarkDirty(true, index <= lastStartIndex ? EKeepPaddingType::END : EKeepPaddingType::NONE);
}

// Entries are dropped before the models they point at. Rows are then gathered again from the
// content's children, which covers both showing and kept rows without listing one twice. They
// retain their index and data, so SetData with equal elements can take them back through
// TakeRecycled.
void BaseScrollList::Clear() {
    _updateData = UpdateData{};
    _recycledItems.clear();
    _showingItems.clear();
    _itemModels.clear();
    CollectRowsUnderContent();
    MarkDirty(true);
}

void BaseScrollList::CollectRowsUnderContent() {
    Engine::RectTransform* c = content.Get();
    if (!c) {
        return;
    }
    for (size_t i = 0; i < c->GetChildCount(); ++i) {
        Engine::GameObject* child = c->GetChild(i)->GetGameObject();
        if (auto* row = child->GetComponent<ScrollListItem>()) {
            child->SetActive(false);
            _recycledItems.push_back(row);
        }
    }
}

std::vector<Payload> BaseScrollList::GetDatasCopy() const {
    std::vector<Payload> copy;
    copy.reserve(_itemModels.size());
    for (const auto& model : _itemModels) {
        copy.push_back(model->data);
    }
    return copy;
}

// Requests add up until the next Update. A later NONE does not cancel an earlier choice: Insert at
// the front followed by Add in the same frame still resizes with END.
void BaseScrollList::MarkDirty(bool isResizeContent, EKeepPaddingType keepPaddingType) {
    _updateData.isRefresh = true;
    _updateData.isResizeContent = _updateData.isResizeContent || isResizeContent;
    if (keepPaddingType != EKeepPaddingType::NONE) {
        _updateData.keepPaddingType = keepPaddingType;
    }
}

// Scrolling changes which rows are visible but not the content's size, so no resize is requested.
void BaseScrollList::OnScroll(const Engine::Vector2& value) {
    scrollPos = value;
    _updateData.isRefresh = true;
}

Engine::RectTransform* BaseScrollList::GetViewportRect() const {
    Engine::ScrollRect* scroll = scrollRect.Get();
    return scroll ? scroll->GetViewport() : nullptr;
}

void BaseScrollList::Update() {
    // The flags are taken and reset before any work, so a change made by a listener during this
    // pass is kept for the next frame instead of being wiped at the end.
    UpdateData work = _updateData;
    _updateData = UpdateData{};
    Engine::RectTransform* viewport = GetViewportRect();
    viewportSize = viewport ? viewport->GetSize() : Engine::Vector2(0, 0);
    if (viewportSize.x <= 0 || viewportSize.y <= 0 || !content) {
        // Not laid out yet: keep the work for the next frame.
        _updateData = work;
        // Even a plain refresh is upgraded to a resize here, so the content is measured again once
        // the viewport has a size.
        if (work.isRefresh || work.isResizeContent) {
            MarkDirty(true);
        }
        return;
    }
    if (work.isResizeContent) {
        ResizeContent(work);
        InvokeAll(onRebuildContent);
    }
    if (work.isRefresh) {
        Refresh(work);
        InvokeAll(onRefresh);
    }
    bool resized = false;
    for (const ShowingItem& showing : _showingItems) {
        // The call stands left of `||` so that it runs for every row; the other way round, the
        // first changed row would short-circuit the rest. Any change schedules another resize for
        // the next frame.
        resized = AdjustmentItemSize(*showing.model, *showing.item) || resized;
    }
    if (resized) {
        MarkDirty(true);
    }
}

ScrollListItem* BaseScrollList::NewItem() {
    Engine::GameObject* row = Engine::GameObject::Instantiate(itemTemplate.Get(), content.Get());
    if (!row) {
        return nullptr;
    }
    // Awake deactivated the template, and its clones start out inactive too.
    row->SetActive(true);
    auto* item = row->GetOrAddComponent<ScrollListItem>();
    if (Engine::RectTransform* rect = item->GetRectTransform()) {
        // Anchors and pivot at the top-left make row positions count from the content's top-left
        // corner.
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
    }
    ++m_CreatedCount;
    return item;
}

// Searches from the most recently kept row backwards. Both index and data must match, since equal
// data can occur at several positions.
ScrollListItem* BaseScrollList::TakeRecycled(const ScrollListItemModel& model, int dataIdx) {
    for (size_t i = _recycledItems.size(); i-- > 0;) {
        ScrollListItem* row = _recycledItems[i];
        if (row->index == dataIdx && ScrollListDataEquals(row->data, model.data)) {
            _recycledItems.erase(_recycledItems.begin() + static_cast<std::ptrdiff_t>(i));
            return row;
        }
    }
    return nullptr;
}

ScrollListItem* BaseScrollList::CreateItem(ScrollListItemModel& model, int dataIdx,
                                           std::vector<ShowingItem>& lastShowingItems) {
    for (auto it = lastShowingItems.begin(); it != lastShowingItems.end(); ++it) {
        // An element that has shifted does not match: after an insert at 0, the model from
        // position 3 is at 4 while its row still says 3, so it goes through the reuse path and is
        // rendered again.
        if (it->model == &model && it->item->index == dataIdx) {
            ScrollListItem* same = it->item;
            // Claimed rows leave the list, so what remains in it is free to be recycled.
            lastShowingItems.erase(it);
            return same;
        }
    }
    ScrollListItem* item = nullptr;
    if (_recycledItems.empty()) {
        item = NewItem();
        if (!item) {
            return nullptr;
        }
    } else {
        if (ScrollListItem* kept = TakeRecycled(model, dataIdx)) {
            kept->GetGameObject()->SetActive(true);
            RenderItem(kept, model.data, false);
            return kept;
        }
        // The front holds the row kept longest; newer ones stay available for TakeRecycled.
        item = _recycledItems.front();
        _recycledItems.erase(_recycledItems.begin());
        InvokeAll(onItemBeforeReuse, item);
    }
    // Index, data and size are set before rendering, so listeners can read them from the row.
    item->GetGameObject()->SetName("item_" + std::to_string(dataIdx));
    item->index = dataIdx;
    item->data = model.data;
    item->SetWidth(model.width);
    item->SetHeight(model.height);
    item->GetGameObject()->SetActive(true);
    RenderItem(item, model.data, true);
    return item;
}

void BaseScrollList::RenderItem(ScrollListItem* item, const Payload& data, bool isfresh) {
    InvokeAll(onRenderItem, item, data, isfresh);
}

// The limit is tested per row: with a limit of 100 and 98 already kept, five more rows mean two
// kept and three destroyed. `items` is left empty.
void BaseScrollList::RecycleUselessItems(std::vector<ShowingItem>& items) {
    for (const ShowingItem& showing : items) {
        if (static_cast<int>(_recycledItems.size()) < recycleCountLimit) {
            showing.item->GetGameObject()->SetActive(false);
            _recycledItems.push_back(showing.item);
        } else {
            Engine::GameObject::Destroy(showing.item->GetGameObject());
        }
    }
    items.clear();
}

void BaseScrollList::ScrollToPosition(Engine::Vector2 position) {
    Engine::RectTransform* c = content.Get();
    Engine::RectTransform* viewport = GetViewportRect();
    if (!c || !viewport) {
        return;
    }
    const Engine::Vector2 view = viewport->GetSize();
    // Within the content, and never before its start.
    const float x = std::max(0.0f, std::min(position.x, ContentWidth() - view.x));
    // With content 1000 high and a view of 300, a request for 900 ends at 700; content of 200
    // would give -100, which becomes 0.
    const float y = std::max(0.0f, std::min(position.y, ContentHeight() - view.y));
    // Scrolling right moves the content left, hence the negated x, while scrolling down moves it
    // up, which is positive y.
    c->SetLocalPosition({-x, y, c->GetLocalPosition().z});
    if (Engine::ScrollRect* scroll = scrollRect.Get()) {
        // Otherwise leftover scroll momentum would carry the content away from the new position.
        scroll->StopMovement();
    }
    MarkDirty(false);
}

bool BaseScrollList::CheckItemShowing(int index) const {
    return GetShowingItem(index) != nullptr;
}

// Compares the index stored in the row, which is updated only when CreateItem assigns it; between
// an Insert and the next pass it can still be the old position.
ScrollListItem* BaseScrollList::GetShowingItem(int index) const {
    for (const ShowingItem& showing : _showingItems) {
        if (showing.item->index == index) {
            return showing.item;
        }
    }
    return nullptr;
}

// With height 1000, viewport 300 and y at 200, 500 remain. Overscroll is clamped: y at -50 counts
// as 0 and gives 700, and y at 750 gives 0. The viewport size is the one read by the last Update.
Engine::Vector2 BaseScrollList::GetDistanceToEnd() const {
    const Engine::RectTransform* c = content.Get();
    if (!c) {
        return {0, 0};
    }
    const Engine::Vector3 at = c->GetLocalPosition();
    return {std::max(0.0f, ContentWidth() - viewportSize.x + std::min(at.x, 0.0f)),
            std::max(0.0f, ContentHeight() - viewportSize.y - std::max(at.y, 0.0f))};
}

float BaseScrollList::ContentWidth() const {
    const Engine::RectTransform* c = content.Get();
    return c ? c->GetRect().width : 0;
}

float BaseScrollList::ContentHeight() const {
    const Engine::RectTransform* c = content.Get();
    return c ? c->GetRect().height : 0;
}

void BaseScrollList::AddRenderItemListener(const RenderItemDelegate& callback) {
    AddOnce(onRenderItem, callback);
}
void BaseScrollList::RemoveRenderItemListener(const RenderItemDelegate& callback) {
    RemoveFrom(onRenderItem, callback);
}
void BaseScrollList::AddItemBeforeReuseListener(const ItemBeforeReuseDelegate& callback) {
    AddOnce(onItemBeforeReuse, callback);
}
void BaseScrollList::RemoveItemBeforeReuseListener(const ItemBeforeReuseDelegate& callback) {
    RemoveFrom(onItemBeforeReuse, callback);
}
void BaseScrollList::AddRebuildContentListener(const Action& callback) {
    AddOnce(onRebuildContent, callback);
}
void BaseScrollList::RemoveRebuildContentListener(const Action& callback) {
    RemoveFrom(onRebuildContent, callback);
}
// Refresh listeners run after the rows are placed and after any rebuild listeners of the same
// pass, but before changed row sizes are picked up.
void BaseScrollList::AddRefreshListener(const Action& callback) {
    AddOnce(onRefresh, callback);
}
void BaseScrollList::RemoveRefreshListener(const Action& callback) {
    RemoveFrom(onRefresh, callback);
}

} // namespace Kernel
