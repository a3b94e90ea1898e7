// Kernel hot paths beside the naive code they replace, in the same run:
//   event dispatch (1, 10, 100 listeners) vs a vector of std::function,
//   timer scheduling and firing of 10,000 entries vs a vector scanned every frame,
//   pooled New/Delete vs new/delete.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "kernel/events/EventDispatcher.h"
#include "kernel/pool/ObjectPool.h"
#include "kernel/pool/ObjectPoolItem.h"
#include "kernel/timer/Timer.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A listener with next to no work of its own, so the benchmarks measure the calling and not the
// called code.
struct Sink {
    int64_t hits = 0;
    void OnEvent(Kernel::Event*) { ++hits; }
    void OnTimer() { ++hits; }
};

void BM_DispatchPooled(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    // Sized once and never resized: the callbacks keep pointers to the elements, which a
    // reallocation would leave dangling.
    std::vector<Sink> sinks(static_cast<size_t>(listeners));
    Kernel::EventDispatcher dispatcher;
    for (Sink& s : sinks) {
        dispatcher.AddListener(Kernel::Event::CHANGE, Kernel::EventCallback::Bind(&s, &Sink::OnEvent));
    }
    for (auto _ : state) {
        dispatcher.DispatchEvent(Kernel::Event::CHANGE);
    }
    benchmark::DoNotOptimize(sinks.front().hits);
    // Counts listener calls, not dispatches, so the rates for 1, 10 and 100 listeners can be
    // compared: 1,000 dispatches to 100 listeners are 100,000 items.
    state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(BM_DispatchPooled)->Arg(1)->Arg(10)->Arg(100);

void BM_DispatchNaiveFunctions(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<size_t>(listeners));
    std::vector<std::function<void(Kernel::Event*)>> list;
    for (Sink& s : sinks) {
        list.emplace_back([&s](Kernel::Event* e) { s.OnEvent(e); });
    }
    for (auto _ : state) {
        // Taking the event and giving it back happen inside the timed loop, as does the copy of
        // the list, which copies every std::function in it.
        Kernel::Event* e = Kernel::Event::New(Kernel::Event::CHANGE);
        const auto snapshot = list; // what a re-entrant naive dispatcher must copy
        for (const auto& f : snapshot) {
            f(e);
        }
        Kernel::Event::Delete(e);
    }
    benchmark::DoNotOptimize(sinks.front().hits);
    state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(BM_DispatchNaiveFunctions)->Arg(1)->Arg(10)->Arg(100);

constexpr int TIMER_ENTRIES = 10000;
constexpr float FRAME = 1.0f / 60.0f;

// Schedules 10,000 once-timers spread over 5 seconds, then runs frames until all fired.
void BM_TimerSchedule10k(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    // Starts from an empty engine, so the ticks below drive just this one timer object.
    Engine::Runtime::Reset();
    auto* timer = Engine::GameObject::Create("KernelEngine")->AddComponent<Kernel::Timer>();
    Engine::Runtime::Tick(FRAME);
    std::vector<Sink> sinks(TIMER_ENTRIES);
    for (auto _ : state) {
        for (int i = 0; i < TIMER_ENTRIES; ++i) {
            // 7919 shares no factor with 10,000, so the remainder takes each value from 0 to 9,999
            // once, in mixed order. Entry 1 waits 7919 * 0.0005 = 3.96 s and entry 2 waits 5838 *
            // 0.0005 = 2.92 s; the longest wait is just under 5 s. The product stays below 80
            // million and fits an int.
            const float duration = static_cast<float>((i * 7919) % TIMER_ENTRIES) * (5.0f / TIMER_ENTRIES);
            timer->Once(duration,
                        Kernel::Timer::Action::Bind(&sinks[static_cast<size_t>(i)], &Sink::OnTimer));
        }
        // Running until nothing is scheduled, about 300 frames, also means the next pass starts
        // with an empty timer.
        while (timer->ScheduledCount() > 0) {
            Engine::Runtime::Tick(FRAME);
        }
    }
    state.SetItemsProcessed(state.iterations() * TIMER_ENTRIES);
    Engine::Runtime::Reset();
}
BENCHMARK(BM_TimerSchedule10k)->Unit(benchmark::kMillisecond);

// The naive scheduler: append, and scan everything every frame.
void BM_TimerNaiveScan10k(benchmark::State& state) {
    struct Entry {
        float deadline;
        std::function<void()> call;
    };
    std::vector<Sink> sinks(TIMER_ENTRIES);
    for (auto _ : state) {
        std::vector<Entry> entries;
        float now = 0;
        for (int i = 0; i < TIMER_ENTRIES; ++i) {
            // The same spread of delays as in the timer benchmark, so both do equal work.
            const float duration = static_cast<float>((i * 7919) % TIMER_ENTRIES) * (5.0f / TIMER_ENTRIES);
            Sink* s = &sinks[static_cast<size_t>(i)];
            entries.push_back(Entry{now + duration, [s] { s->OnTimer(); }});
        }
        // Each frame visits every entry still waiting. The list shrinks evenly over some 300
        // frames, which comes to about 1.5 million visits a pass.
        while (!entries.empty()) {
            now += FRAME;
            // Survivors move to a new list, so nothing is erased from the one being walked.
            // Entries due in the same frame fire in the order they were added, not by deadline.
            std::vector<Entry> keep;
            for (Entry& e : entries) {
                if (e.deadline <= now) {
                    e.call();
                } else {
                    keep.push_back(std::move(e));
                }
            }
            entries.swap(keep);
        }
    }
    state.SetItemsProcessed(state.iterations() * TIMER_ENTRIES);
}
BENCHMARK(BM_TimerNaiveScan10k)->Unit(benchmark::kMillisecond);

// A small pooled item like the listener entries.
struct Item : Kernel::ObjectPoolItem<Item> {
    int64_t a = 0, b = 0, c = 0;
    // Brings a reused item to the same zeroed state that the member initialisers give a new one.
    void poolInitial() override { a = b = c = 0; }
    void poolRecycle() override {}
};

void BM_PoolNewDelete(benchmark::State& state) {
    for (auto _ : state) {
        Item* item = Kernel::ObjectPool<Item>::New();
        // Makes the pointer count as used, so the compiler can't drop the work around it.
        benchmark::DoNotOptimize(item);
        Kernel::ObjectPool<Item>::Delete(item);
    }
}
BENCHMARK(BM_PoolNewDelete);

void BM_HeapNewDelete(benchmark::State& state) {
    for (auto _ : state) {
        Item* item = new Item();
        // C++ lets a compiler leave out a matching new and delete altogether; this keeps the
        // allocation in place.
        benchmark::DoNotOptimize(item);
        delete item;
    }
}
BENCHMARK(BM_HeapNewDelete);

// 64 items live at once, which is closer to a frame of events and timers.
void BM_PoolNewDelete64(benchmark::State& state) {
    Item* items[64];
    for (auto _ : state) {
        // By reference, so that each pointer is stored in the array for the second loop. Items go
        // back in the order they were taken, not in reverse.
        for (Item*& item : items) {
            item = Kernel::ObjectPool<Item>::New();
        }
        benchmark::DoNotOptimize(items);
        for (Item*& item : items) {
            Kernel::ObjectPool<Item>::Delete(item);
        }
    }
    // Counted per item, so the rate can be set beside the heap version below.
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_PoolNewDelete64);

void BM_HeapNewDelete64(benchmark::State& state) {
    Item* items[64];
    for (auto _ : state) {
        // Takes and frees in the same order as the pooled version, so only the allocator differs.
        for (Item*& item : items) {
            item = new Item();
        }
        benchmark::DoNotOptimize(items);
        for (Item* item : items) {
            delete item;
        }
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_HeapNewDelete64);

} // namespace

BENCHMARK_MAIN();
