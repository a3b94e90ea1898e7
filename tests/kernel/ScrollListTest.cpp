#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "kernel/scroll/ScrollListItem.h"
#include "kernel/scroll/VerticalScrollList.h"
#include "support/ScrollListRig.h"
#include "support/TestWorld.h"

#include <map>
#include <vector>

using Kernel::Payload;
using Kernel::ScrollListItem;

namespace {

std::vector<Payload> Numbers(int count, int from = 0) {
    std::vector<Payload> data;
    for (int i = 0; i < count; ++i) {
        data.emplace_back(from + i);
    }
    return data;
}

// Counts what the list asks of its rows.
struct RenderLog {
    std::map<int, int> fresh;   // renders with isfresh per element
    std::map<int, int> retaken; // renders of rows taken back with their old element
    int reused = 0;
    int refreshes = 0;
    void OnRender(ScrollListItem* item, const Payload& data, bool isfresh) {
        EXPECT_EQ(std::any_cast<int>(item->data), std::any_cast<int>(data));
        ++(isfresh ? fresh : retaken)[std::any_cast<int>(data)];
    }
    void OnReuse(ScrollListItem*) { ++reused; }
    void OnRefresh() { ++refreshes; }
    void Reset() { *this = RenderLog{}; }
};

class ScrollListTest : public QuarnTest::WorldTest {
protected:
    // A 400x1000 view over rows of 400x100 with a gap of 10: ten rows are in view at once.
    void Build(Kernel::VerticalLayoutSettings layout = {0, 0, 10}) {
        rig = std::make_unique<QuarnTest::ScrollListRig>(Engine::Vector2(400, 1000),
                                                         Engine::Vector2(400, 100), layout);
        list = rig->list;
        list->AddRenderItemListener(
            Kernel::BaseScrollList::RenderItemDelegate::Bind(&log, &RenderLog::OnRender));
        list->AddItemBeforeReuseListener(
            Kernel::BaseScrollList::ItemBeforeReuseDelegate::Bind(&log, &RenderLog::OnReuse));
        list->AddRefreshListener(Kernel::BaseScrollList::Action::Bind(&log, &RenderLog::OnRefresh));
    }
    // Indexes of the rows in view, top to bottom by position.
    std::vector<int> Showing() const {
        std::map<float, int> byY;
        for (int i = 0; i < list->ItemCount(); ++i) {
            if (ScrollListItem* item = list->GetShowingItem(i)) {
                byY[-item->GetRectTransform()->GetAnchoredPosition().y] = i;
            }
        }
        std::vector<int> out;
        for (const auto& [y, i] : byY) {
            out.push_back(i);
        }
        return out;
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> out;
        for (int i = first; i <= last; ++i) {
            out.push_back(i);
        }
        return out;
    }

    std::unique_ptr<QuarnTest::ScrollListRig> rig;
    Kernel::VerticalScrollList* list = nullptr;
    RenderLog log;
};

TEST_F(ScrollListTest, AThousandRowsKeepOnlyTheVisibleOnesAndFillEachWhenShown) {
    Build();
    list->SetData(Numbers(1000));
    Step();
    EXPECT_FLOAT_EQ(list->ContentHeight(), 1000 * 110 - 10);
    EXPECT_EQ(Showing(), Range(0, 9));
    EXPECT_EQ(list->GetCreatedCount(), 10);
    EXPECT_EQ(log.fresh.size(), 10u);

    // Down a screen at a time, and back up: rows are only moved between elements.
    for (int screen : {1, 2, 3, 50, 89, 2, 1, 0}) {
        log.Reset();
        const std::vector<int> before = Showing();
        list->ScrollToPosition({0, screen * 1100.0f});
        Step();
        const std::vector<int> now = Showing();
        ASSERT_FALSE(now.empty());
        EXPECT_EQ(now.front(), std::min(screen * 10, 1000 - 10)) << "screen " << screen;
        EXPECT_LE(now.size(), 11u);
        // Every element that came into view was filled exactly once; those that stayed, never.
        for (int i : now) {
            const bool stayed = std::find(before.begin(), before.end(), i) != before.end();
            EXPECT_EQ(log.fresh[i] + log.retaken[i], stayed ? 0 : 1) << "row " << i;
        }
        size_t stayed = 0, renders = 0;
        for (int i : now) {
            stayed += static_cast<size_t>(std::count(before.begin(), before.end(), i));
        }
        for (const auto& [i, n] : log.fresh) {
            renders += static_cast<size_t>(n);
        }
        for (const auto& [i, n] : log.retaken) {
            renders += static_cast<size_t>(n);
        }
        EXPECT_EQ(renders, now.size() - stayed); // and no row out of view was filled
    }
    // Row by row down and back up: no new rows.
    const int created = list->GetCreatedCount();
    for (int step : {1, 1, 1, -1, -1, -1, -1}) {
        const float y = list->GetContent()->GetLocalPosition().y;
        list->ScrollToPosition({0, y + step * 110.0f});
        Step();
    }
    EXPECT_EQ(list->GetCreatedCount(), created);
    int activeRows = 0;
    for (size_t i = 0; i < list->GetContent()->GetChildCount(); ++i) {
        activeRows += list->GetContent()->GetChild(i)->GetGameObject()->IsActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(activeRows, list->GetShowingCount());
}

TEST_F(ScrollListTest, ChangesMarkTheListDirtyForOneUpdateInThatFrame) {
    Build();
    list->SetData(Numbers(30));
    EXPECT_TRUE(list->IsDirty());
    EXPECT_TRUE(log.fresh.empty()); // nothing is laid out before the frame's late update
    Step();
    EXPECT_FALSE(list->IsDirty());
    EXPECT_EQ(log.refreshes, 1);
    EXPECT_EQ(log.fresh.size(), 10u);

    list->Add(30);
    list->Add(31);
    list->MarkDirty(false);
    EXPECT_TRUE(list->IsDirty());
    Step();
    EXPECT_FALSE(list->IsDirty());
    EXPECT_EQ(log.refreshes, 2); // three changes, one pass
    EXPECT_FLOAT_EQ(list->ContentHeight(), 32 * 110 - 10);
    Step(3);
    EXPECT_EQ(log.refreshes, 2); // a clean list does no work
}

TEST_F(ScrollListTest, ContentHeightCountsRowsGapsAndPaddings) {
    Build({20, 30, 10});
    list->SetData(Numbers(7));
    Step();
    EXPECT_FLOAT_EQ(list->ContentHeight(), 810);
    EXPECT_FLOAT_EQ(list->ContentWidth(), 400);
    EXPECT_FLOAT_EQ(list->GetShowingItem(0)->GetRectTransform()->GetAnchoredPosition().y, -20);
    EXPECT_FLOAT_EQ(list->GetShowingItem(6)->GetRectTransform()->GetAnchoredPosition().y, -(20 + 6 * 110));
    list->Clear();
    Step();
    EXPECT_FLOAT_EQ(list->ContentHeight(), 50);
}

TEST_F(ScrollListTest, RowsComeBackFromTheKeptOnes) {
    Build();
    list->SetData(Numbers(30));
    Step();
    // Cleared and filled again: the old rows are reused, prepared for reuse and filled afresh.
    log.Reset();
    list->SetData(Numbers(30, 100));
    Step();
    EXPECT_EQ(list->GetCreatedCount(), 10);
    EXPECT_EQ(log.reused, 10);
    EXPECT_EQ(log.fresh.size(), 10u);
    EXPECT_EQ(log.fresh.count(100), 1u);
    EXPECT_TRUE(log.retaken.empty());

    // One row down and straight back: the row that just left shows the same element again
    // and is not filled afresh.
    list->ScrollToPosition({0, 110});
    Step();
    EXPECT_FALSE(list->CheckItemShowing(0));
    log.Reset();
    list->ScrollToPosition({0, 0});
    Step();
    EXPECT_TRUE(list->CheckItemShowing(0));
    EXPECT_EQ(log.retaken[100], 1);
    EXPECT_TRUE(log.fresh.empty());
}

TEST_F(ScrollListTest, InsertingAboveTheViewKeepsTheVisibleRowsInPlace) {
    Build();
    list->SetData(Numbers(100));
    Step();
    list->ScrollToItem(20);
    Step();
    ASSERT_EQ(Showing().front(), 20);
    const float y = list->GetContent()->GetLocalPosition().y;
    list->Insert(0, -1);
    Step();
    EXPECT_FLOAT_EQ(list->GetContent()->GetLocalPosition().y, y + 110);
    ScrollListItem* top = list->GetShowingItem(Showing().front());
    EXPECT_EQ(std::any_cast<int>(top->data), 20); // the same element, one index further down
    EXPECT_EQ(top->index, 21);
    ASSERT_TRUE(list->Remove(-1));
    Step();
    EXPECT_FLOAT_EQ(list->GetContent()->GetLocalPosition().y, y);
    EXPECT_FALSE(list->Remove(-1));
}

TEST_F(ScrollListTest, WaitsUntilTheViewportHasASize) {
    Build();
    auto* viewRect = static_cast<Engine::RectTransform*>(rig->view->GetTransform());
    viewRect->SetSizeDelta({400, 0});
    list->SetData(Numbers(30));
    Step(3);
    EXPECT_EQ(list->GetShowingCount(), 0);
    EXPECT_TRUE(list->IsDirty());
    viewRect->SetSizeDelta({400, 1000});
    Step();
    EXPECT_EQ(list->GetShowingCount(), 10);
    EXPECT_FALSE(list->IsDirty());
}

TEST_F(ScrollListTest, RowsTallerThanTheirModelResizeTheContentNextFrame) {
    Build();
    // Element 3 turns out 150 high when filled.
    list->AddRenderItemListener([](ScrollListItem* item, const Payload& data, bool) {
        item->SetHeight(std::any_cast<int>(data) == 3 ? 150 : 100);
    });
    list->SetData(Numbers(20));
    Step();
    EXPECT_TRUE(list->IsDirty());
    Step();
    EXPECT_FLOAT_EQ(list->ContentHeight(), 20 * 110 - 10 + 50);
    EXPECT_FLOAT_EQ(list->GetShowingItem(4)->GetRectTransform()->GetAnchoredPosition().y, -(4 * 110 + 50));
}

TEST_F(ScrollListTest, ScrollTargetsAreClamped) {
    Build();
    list->SetData(Numbers(30));
    Step();
    list->ScrollToItem(500);
    Step();
    EXPECT_FLOAT_EQ(list->GetContent()->GetLocalPosition().y, 30 * 110 - 10 - 1000);
    EXPECT_FLOAT_EQ(list->GetDistanceToEnd().y, 0);
    EXPECT_TRUE(list->CheckItemShowing(29));
    list->ScrollToItem(-4);
    Step();
    EXPECT_FLOAT_EQ(list->GetContent()->GetLocalPosition().y, 0);
    EXPECT_FLOAT_EQ(list->GetDistanceToEnd().y, 30 * 110 - 10 - 1000);
}

TEST_F(ScrollListTest, KeepsNoMoreRowsThanItsLimit) {
    Build();
    list->recycleCountLimit = 4;
    list->SetData(Numbers(100));
    Step();
    // A jump of a whole screen needs ten new rows before the old ten are set aside; only
    // four of those are kept, the rest are destroyed.
    list->ScrollToPosition({0, 5 * 1100});
    Step(2);
    EXPECT_EQ(list->GetShowingCount(), 10);
    EXPECT_EQ(list->GetRecycledCount(), 4);
    EXPECT_EQ(list->GetContent()->GetChildCount(), 1u + 10 + 4); // the template, shown, kept
}

} // namespace
