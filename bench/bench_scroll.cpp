// The upgrade form's scroll list over a thousand rows, scrolled by one screen a frame, beside
// the naive list that keeps a row object per element and places and fills every row each
// frame, in the same run. Rows hold a text that the fill sets, as the form's rows do.
#include "../tests/support/ScrollListRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kernel/scroll/ScrollListItem.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int ROWS = 1000;
constexpr float ROW_HEIGHT = 100;
constexpr float GAP = 10;
constexpr float VIEW_HEIGHT = 1000;
constexpr float DT = 1.0f / 60;

void Fill(Engine::GameObject* row, int value) {
    row->GetComponent<Engine::Text>()->SetText(std::to_string(value));
}

// The next scroll position: a screen further, turning round at both ends.
float NextScroll(float y, float& direction, float end) {
    y += direction * (VIEW_HEIGHT + GAP);
    if (y > end || y < 0) {
        direction = -direction;
        y = std::clamp(y, 0.0f, end);
    }
    return y;
}

struct Filler {
    void OnRender(Kernel::ScrollListItem* item, const Kernel::Payload& data, bool) {
        Fill(item->GetGameObject(), std::any_cast<int>(data));
    }
};

void BM_ScrollRecyclingList(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::Runtime::Reset();
    QuarnTest::ScrollListRig rig({400, VIEW_HEIGHT}, {400, ROW_HEIGHT}, {0, 0, GAP});
    rig.row->AddComponent<Engine::Text>();
    Filler filler;
    rig.list->AddRenderItemListener(
        Kernel::BaseScrollList::RenderItemDelegate::Bind(&filler, &Filler::OnRender));
    std::vector<Kernel::Payload> data;
    for (int i = 0; i < ROWS; ++i) {
        data.emplace_back(i);
    }
    rig.list->SetData(data);
    Engine::Runtime::Tick(DT);
    const float end = rig.list->ContentHeight() - VIEW_HEIGHT;
    float y = 0, direction = 1;
    for (auto _ : state) {
        y = NextScroll(y, direction, end);
        rig.list->ScrollToPosition({0, y});
        Engine::Runtime::Tick(DT);
    }
    state.counters["rows"] = static_cast<double>(rig.list->GetCreatedCount());
    Engine::Runtime::Reset();
}
BENCHMARK(BM_ScrollRecyclingList);

void BM_ScrollRebuildingEveryRow(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::Runtime::Reset();
    QuarnTest::ScrollListRig rig({400, VIEW_HEIGHT}, {400, ROW_HEIGHT}, {0, 0, GAP});
    rig.row->AddComponent<Engine::Text>();
    Engine::RectTransform* content = rig.list->GetContent();
    std::vector<Engine::GameObject*> rows;
    for (int i = 0; i < ROWS; ++i) {
        Engine::GameObject* row = Engine::GameObject::Instantiate(rig.row, content);
        row->SetActive(true);
        rows.push_back(row);
    }
    Engine::Runtime::Tick(DT);
    const float end = ROWS * (ROW_HEIGHT + GAP) - GAP - VIEW_HEIGHT;
    float y = 0, direction = 1;
    for (auto _ : state) {
        y = NextScroll(y, direction, end);
        content->SetLocalPosition({0, y, 0});
        for (int i = 0; i < ROWS; ++i) {
            auto* rect = static_cast<Engine::RectTransform*>(rows[static_cast<size_t>(i)]->GetTransform());
            rect->SetAnchoredPosition({0, -i * (ROW_HEIGHT + GAP)});
            Fill(rows[static_cast<size_t>(i)], i);
        }
        Engine::Runtime::Tick(DT);
    }
    state.counters["rows"] = ROWS;
    Engine::Runtime::Reset();
}
BENCHMARK(BM_ScrollRebuildingEveryRow);

} // namespace

BENCHMARK_MAIN();
