#include "engine/core/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

using namespace Engine;

namespace {

class TweenTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Tweens left from elsewhere would spoil the tests that expect an active count of 0.
        Tweens::KillAll();
        object = GameObject::Create("Target");
        t = object->GetTransform();
    }
    void TearDown() override {
        // Tweens go before the world and its targets. This also ends tweens whose lambdas refer to
        // locals of the finished test, such as the endless one in the loop test.
        Tweens::KillAll();
        Time::SetTimeScale(1);
        WorldTest::TearDown();
    }
    GameObject* object = nullptr;
    Transform* t = nullptr;
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by value, so it relies on Linear being first and OutElastic last; a curve
    // added after OutElastic wouldn't be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutElastic); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-5);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-5);
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);             // overshoots
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1 / 2.75f), 1, 1e-5); // first bounce touches the end
    EXPECT_LT(Evaluate(Ease::OutBounce, 0.5f), 1.0f);
}

TEST_F(TweenTest, MoveReachesTheEndAtItsDurationAndCompletesOnce) {
    t->SetPosition({0, 0, 0});
    int completed = 0;
    Tweens::Move(t, {10, 0, 0}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    Step(5, 0.1f);
    EXPECT_NEAR(t->GetPosition().x, 5, 1e-4);
    Step(5, 0.1f);
    EXPECT_NEAR(t->GetPosition().x, 10, 1e-4);
    EXPECT_EQ(completed, 1);
    Step(3, 0.1f);
    EXPECT_EQ(completed, 1);
    // A finished tween has to leave the system, not just stop calling back.
    EXPECT_EQ(TweenSystem::Get().GetActiveCount(), 0u);
}

TEST_F(TweenTest, DelayScaledAndUnscaledTime) {
    // The two tweens differ in the clock they follow: this one uses game time, the one below real
    // frame time.
    Tweens::LocalMoveY(t, 4, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.5f);
    float value = 0;
    Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetUnscaled(true);
    Step(5, 0.1f);
    EXPECT_FLOAT_EQ(t->GetLocalPosition().y, 0); // still in its delay
    Time::SetTimeScale(0);
    // With the scale at 0, only the unscaled tween gets these 0.5 s, which completes its full
    // second.
    Step(5, 0.1f);
    EXPECT_FLOAT_EQ(t->GetLocalPosition().y, 0); // paused game time
    EXPECT_NEAR(value, 1, 1e-4);                 // unscaled kept going
    Time::SetTimeScale(2);
    // Two frames of 0.1 s at scale 2 give 0.4 s, and 0.4 of the way to 4 is 1.6.
    Step(2, 0.1f); // 0.4 s of game time past the delay
    EXPECT_NEAR(t->GetLocalPosition().y, 1.6f, 1e-4);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    float a = 0, b = 0;
    int done = 0;
    Tweens::To([&] { return a; }, [&](const float& v) { a = v; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetLoops(2, LoopType::Restart)
        ->OnComplete([&] { ++done; });
    Tweens::To([&] { return b; }, [&](const float& v) { b = v; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, LoopType::Yoyo);
    // After 1.5 s, `a` is halfway through its second loop. It reads 0.5 only because the loop
    // starts again from the stored 0; reading the getter again would start it at 1.
    Step(15, 0.1f);
    EXPECT_NEAR(a, 0.5f, 1e-4);
    EXPECT_NEAR(b, 0.5f, 1e-4); // on its way back
    Step(10, 0.1f);
    EXPECT_NEAR(a, 1, 1e-4);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(b, 0.5f, 1e-4); // forward again, for ever
}

TEST_F(TweenTest, SequenceAppendJoinIntervalAndCallbacksRunInOrder) {
    std::vector<std::string> events;
    t->SetLocalScale({0, 0, 0});
    auto seq = Tweens::NewSequence();
    // Append puts the move at 0 to 0.3 s, Join starts the scale alongside it, and the interval
    // stretches the sequence to 2.0, where "hide" is placed. InsertCallback takes an absolute
    // time, so "early" comes at 0.1 although it is added last.
    seq->Append(Tweens::LocalMoveY(t, 50, 0.3f)->SetEase(Ease::Linear))
        ->Join(Tweens::Scale(t, 1.0f, 0.3f)->SetEase(Ease::OutBounce))
        ->AppendInterval(1.7f)
        ->AppendCallback([&] { events.push_back("hide"); })
        ->InsertCallback(0.1f, [&] { events.push_back("early"); });
    seq->OnComplete([&] { events.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq->GetDuration(), 2.0f);

    Step(1, 0.15f);
    EXPECT_NEAR(t->GetLocalPosition().y, 25, 1e-3);
    EXPECT_THAT(events, testing::ElementsAre("early"));
    Step(1, 0.15f);
    EXPECT_NEAR(t->GetLocalScale().x, 1, 1e-5);
    // Reaches 1.9 s, still short of "hide" at 2.0.
    Step(1, 1.6f);
    EXPECT_EQ(events.size(), 1u);
    // One step passes the end: the last callback must run before the sequence reports completion.
    Step(1, 0.2f);
    EXPECT_THAT(events, testing::ElementsAre("early", "hide", "complete"));
}

TEST_F(TweenTest, SequenceChildrenReadStartValuesWhenReached) {
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::LocalMoveX(t, 10, 1)->SetEase(Ease::Linear));
    seq->Append(Tweens::LocalMoveX(t, 0, 1)->SetEase(Ease::Linear));
    Step(15, 0.1f);
    // If the second move had read its start when it was created, it would run from 0 to 0 and x
    // would be 0 here.
    EXPECT_NEAR(t->GetLocalPosition().x, 5, 1e-3); // second half starts from 10, not from 0
    Step(10, 0.1f);
    EXPECT_NEAR(t->GetLocalPosition().x, 0, 1e-3);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    int completed = 0;
    Tweens::Scale(t, 2.0f, 1)->OnComplete([&] { ++completed; });
    Step(2, 0.1f);
    EXPECT_TRUE(Tweens::IsTweening(t));
    EXPECT_EQ(Tweens::Kill(t), 1);
    // Read after the kill and compared with itself later, since the default easing makes the
    // halfway value hard to state.
    const float frozen = t->GetLocalScale().x;
    Step(5, 0.1f);
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, frozen);
    EXPECT_EQ(completed, 0);

    Tweens::Scale(t, 3.0f, 1)->OnComplete([&] { ++completed; });
    Step();
    // Passing true jumps to the end value and calls OnComplete before Kill returns, with no Step
    // needed.
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTest, TweenOnDestroyedTargetStopsWithoutCallbacks) {
    bool completed = false;
    auto tween = Tweens::Move(t, {1, 1, 1}, 1)->OnComplete([&] { completed = true; });
    Step(2, 0.1f);
    GameObject::Destroy(object);
    // Two seconds is more than the 0.8 s left, so a tween that had lived on would have completed
    // by now.
    Step(20, 0.1f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(TweenSystem::Get().GetActiveCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstStep) {
    bool completed = false;
    Tweens::LocalRotate(t, {-120, 0, 0}, 0)->OnComplete([&] { completed = true; });
    Step();
    EXPECT_TRUE(completed);
    // Compares directions instead of Euler angles, since an x of -120 may be read back as a
    // different set of angles for the same rotation.
    EXPECT_NEAR(Math::Angle(t->GetForward(), Math::FORWARD), 120, 1e-2);
}

} // namespace

// A pop-up's worth of tweens made again and again in play: once the pool holds what one pop-up
// needs, making, running and finishing the next one takes nothing from the heap.
TEST_F(TweenTest, TweensMadeInPlayComeFromThePoolOnceItHoldsEnough) {
    GameObject* label = GameObject::Create("Label");
    Transform* lt = label->GetTransform();
    int hidden = 0;
    auto popUp = [&] {
        Ref<GameObject> self(label);
        Tweens::NewSequence()
            ->Append(Tweens::LocalMoveY(lt, 2.0f, 0.2f))
            ->Join(Tweens::Scale(lt, 1.0f, 0.2f)->SetEase(Ease::OutBounce))
            ->Join(Tweens::LocalRotate(lt, {0, 90, 0}, 0.2f))
            ->AppendInterval(0.1f)
            ->AppendCallback([self, &hidden] { hidden += self ? 1 : 0; });
    };
    popUp();
    Step(10, 0.1f);
    ASSERT_EQ(hidden, 1);
    ASSERT_EQ(TweenSystem::Get().GetActiveCount(), 0u);
    const uint64_t before = AllocationCounter::GetThisThread();
    for (int i = 0; i < 5; ++i) {
        lt->SetLocalPosition({0, 0, 0});
        popUp();
        Step(10, 0.1f);
    }
    EXPECT_EQ(AllocationCounter::GetThisThread() - before, 0u);
    EXPECT_EQ(hidden, 6);
    EXPECT_NEAR(lt->GetLocalPosition().y, 2.0f, 1e-4);
    EXPECT_NEAR(lt->GetLocalEulerAngles().y, 90.0f, 1e-2);
}

TEST(TweenPoolTest, BlocksAreReusedBySizeAndReserveFillsAList) {
    TweenPool& pool = TweenPool::Get();
    pool.Reserve(200, 40);
    const std::size_t free = pool.GetFreeCount(200);
    EXPECT_GE(free, 40u);
    void* a = pool.Allocate(200);
    EXPECT_EQ(pool.GetFreeCount(200), free - 1);
    EXPECT_EQ(pool.GetFreeCount(193), free - 1); // one list per 16 bytes
    pool.Deallocate(a, 200);
    EXPECT_EQ(pool.Allocate(200), a); // the block just given back comes first
    pool.Deallocate(a, 200);
    // Beyond the largest block: the heap's own, given back to it.
    void* big = pool.Allocate(TweenPool::LARGEST + 1);
    ASSERT_NE(big, nullptr);
    pool.Deallocate(big, TweenPool::LARGEST + 1);
}
