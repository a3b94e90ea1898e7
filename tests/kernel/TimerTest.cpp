#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "kernel/events/Event.h"
#include "kernel/timer/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kernel;

namespace {

// Notes the frame of every call of its methods.
struct Probe {
    std::vector<int64_t> frames;
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void Fire() {
        frames.push_back(Engine::Time::GetFrameCount());
        if (journal) {
            journal->push_back(name);
        }
    }
    void FireWith(const Payload& data) {
        Fire();
        if (journal && data.has_value()) {
            journal->push_back(name + std::to_string(std::any_cast<int>(data)));
        }
    }
    Timer::Action Cb() { return Timer::Action::Bind(this, &Probe::Fire); }
    Timer::DataAction DataCb() { return Timer::DataAction::Bind(this, &Probe::FireWith); }
};

class TimerTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        timer = Engine::GameObject::Create("KernelEngine")->AddComponent<Timer>();
    }
    Timer* timer = nullptr;
    std::vector<std::string> journal;
};

TEST_F(TimerTest, OnceFiresWhenItsTimeHasComeThenIsGone) {
    Probe p;
    timer->Once(0.5f, p.Cb());
    Step(1, 0.25f);
    EXPECT_TRUE(p.frames.empty());
    Step(1, 0.25f); // game time 0.5
    EXPECT_EQ(p.frames, (std::vector<int64_t>{2}));
    EXPECT_EQ(timer->ScheduledCount(), 0u);
    Step(4, 0.25f);
    EXPECT_EQ(p.frames.size(), 1u);
}

TEST_F(TimerTest, RepeatKeepsItsPhaseAcrossLongFrames) {
    // Frames of 0.7 s: a period of 1 s started at 0 fires at 1.4, 2.1, 3.5, 4.2 and 5.6.
    Probe p;
    timer->Loop(1.0f, p.Cb());
    Step(8, 0.7f);
    EXPECT_EQ(p.frames, (std::vector<int64_t>{2, 3, 5, 6, 8}));

    // Frames longer than the period: once per frame until the period catches up.
    Probe q;
    timer->Clear(p.Cb());
    timer->Loop(0.25f, q.Cb()); // starts at 5.6
    Step(1, 1.0f);              // 6.6: deadline 5.85, fires once
    Step(3, 0.01f);             // 6.61, 6.62, 6.63: deadlines 6.1, 6.35, 6.6 -- once a frame
    EXPECT_EQ(q.frames, (std::vector<int64_t>{9, 10, 11, 12}));
    Step(1, 0.01f); // 6.64 < 6.85: caught up
    EXPECT_EQ(q.frames.size(), 4u);
}

TEST_F(TimerTest, RescheduledRepeatStaysInDeadlineOrder) {
    // A repeat moved on by one period has less than a full period left; it must still be
    // ahead of a once-timer due later, or that one would hold it back.
    Probe loop, once;
    timer->Loop(1.0f, loop.Cb());
    timer->Once(2.2f, once.Cb());
    Step(4, 0.7f);
    EXPECT_EQ(loop.frames, (std::vector<int64_t>{2, 3}));
    EXPECT_EQ(once.frames, (std::vector<int64_t>{4}));
}

TEST_F(TimerTest, DueTimersFireSoonestFirstAndTiesInSchedulingOrder) {
    Probe a{{}, &journal, "a"}, b{{}, &journal, "b"}, c{{}, &journal, "c"}, d{{}, &journal, "d"};
    timer->Once(0.3f, a.Cb());
    timer->Once(0.1f, b.Cb());
    timer->Once(0.2f, c.Cb());
    timer->Once(0.2f, d.Cb());
    Step(1, 0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "c", "d", "a"}));
}

TEST_F(TimerTest, ClearAndRemoveMatchCallbacksBuiltAnewAndOnlyTheirOwnForms) {
    Probe p{{}, &journal, "p"};
    timer->Once(0.5f, p.Cb());
    timer->Loop(0.5f, p.DataCb(), 1);
    timer->Clear(Timer::Action::Bind(&p, &Probe::Fire)); // a new value, same identity
    Step(1, 0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"p", "p1"})); // only the data form is left
    timer->Clear(p.Cb());                                      // does not touch the data form
    EXPECT_EQ(timer->ScheduledCount(), 1u);
    timer->Remove(p.DataCb());
    EXPECT_EQ(timer->ScheduledCount(), 0u);
}

TEST_F(TimerTest, RestartingACountdownByClearThenOnce) {
    Probe p;
    timer->Once(0.5f, p.Cb());
    Step(1, 0.25f);
    timer->Clear(p.Cb());
    timer->Once(0.5f, p.Cb()); // now due at 0.75
    Step(1, 0.25f);
    EXPECT_TRUE(p.frames.empty());
    Step(1, 0.25f);
    EXPECT_EQ(p.frames, (std::vector<int64_t>{3}));
}

TEST_F(TimerTest, CallbacksThatScheduleOrCancelDuringTheWheel) {
    Probe late{{}, &journal, "late"}, fresh{{}, &journal, "fresh"};
    // The first timer cancels the second (due in the same frame) and schedules a zero
    // delay that takes the cancelled entry from the pool: the second never fires, the new
    // one fires next frame, not this one, and is not lost.
    Timer::Action first = [&] {
        journal.push_back("first");
        timer->Clear(late.Cb());
        timer->Once(0.0f, fresh.Cb());
    };
    timer->Once(0.1f, first);
    timer->Once(0.2f, late.Cb());
    Step(1, 0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    Step(1, 0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "fresh"}));
    EXPECT_EQ(timer->ScheduledCount(), 0u);
}

TEST_F(TimerTest, TicksAndFrameActions) {
    std::vector<float> deltas;
    int lateCalls = 0;
    Timer::Tick tick = [&](float dt) { deltas.push_back(dt); };
    Timer::Tick adder = [&](float) { timer->AddTick(tick); };
    timer->AddTick(tick);
    timer->AddTick(tick);
    EXPECT_EQ(timer->TickCount(), 1u);
    timer->UpdateAction = [&] { journal.push_back("update"); };
    timer->LateUpdateAction = [&] { ++lateCalls; };
    IEventDispatcher* target = nullptr;
    timer->AddListener(Event::TIMER_UPDATE, [&](Event* e) {
        target = e->Target();
        journal.push_back("event");
    });
    Step(1, 0.5f);
    EXPECT_EQ(deltas, (std::vector<float>{0.5f}));
    EXPECT_EQ(journal, (std::vector<std::string>{"event", "update"}));
    EXPECT_EQ(target, timer);
    EXPECT_EQ(lateCalls, 1);

    // Stopped game time: no timer fires, ticks still run with a delta of 0.
    Probe p;
    timer->Once(0.1f, p.Cb());
    Engine::Time::SetTimeScale(0);
    Step(3, 0.5f);
    EXPECT_TRUE(p.frames.empty());
    EXPECT_EQ(deltas.size(), 4u);
    EXPECT_EQ(deltas.back(), 0.0f);
    Engine::Time::SetTimeScale(1);

    timer->RemoveTick(tick);
    timer->AddTick(adder); // adds `tick` back during the tick step: called from next frame
    Step(1, 0.5f);
    EXPECT_EQ(deltas.size(), 4u);
    Step(1, 0.5f);
    EXPECT_EQ(deltas.size(), 5u);
}

} // namespace
